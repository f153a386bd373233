// Shared by the facility tests: the world's fixture (sample master data, popups, the development
// server on demand), the server clock set to the machine's now (the fixtures' times are relative to
// it), the calls that ended counted by path, and a way to run one routine to its end.
#pragma once

#include <map>
#include <string>

#include "engine/platform/DateTime.h"
#include "world/tests/WorldTestSupport.h"

namespace facility_test {

class FacilityFixture : public world_test::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        sm->server_Time = engine::DateTime::UtcNow();
        ServerCallHooks::Ins().ended = [this](const ServerCall& call, const ServerCallResult&) {
            ++ended[call.path];
        };
    }
    // Runs `routine` on a host object of the test's own and steps until it has ended. The host is held
    // weakly: a scene the test loads takes it down, and the next run makes another.
    bool RunToEnd(engine::Routine routine, int seconds = 10) {
        if (!host_)
            host_ = engine::GameObject::Create("TestHost")->AddComponent<Host>();
        engine::Coroutine running = host_->StartCoroutine(std::move(routine));
        return StepUntil([&] { return running.IsDone(); }, seconds);
    }

    struct Host : engine::Component {};
    engine::Ref<Host> host_;
    std::map<std::string, int> ended;
};

}  // namespace facility_test
