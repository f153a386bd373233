// ServicesFixture: a fresh engine (EngineFixture) with fresh local platform services on its loop.
//
//   class LoginTest : public engine::testing::ServicesFixture {};
//   TEST_F(LoginTest, Cancelled) { services().signIn->QueueOutcome(engine::TaskStatus::Canceled); ... Step();
//   }
//
// Completions handed to the main thread run in the next Step's services phase; chat and room
// clients are serviced there too. Everything is reset again after the test.
#pragma once

#include "engine/services/LocalAnalytics.h"
#include "engine/services/LocalChat.h"
#include "engine/services/LocalDevice.h"
#include "engine/services/LocalPushService.h"
#include "engine/services/LocalRooms.h"
#include "engine/services/LocalSignInService.h"
#include "engine/services/LocalStoreService.h"
#include "engine/services/Services.h"
#include "engine/testing/EngineFixture.h"

namespace engine::testing {

class ServicesFixture : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        locals_ = &Services::Reset();
        Services::Attach(engine());
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Services::Reset();
    }
    // The local services with their test controls.
    const LocalServices& services() const { return *locals_; }

  private:
    const LocalServices* locals_ = nullptr;
};

}  // namespace engine::testing
