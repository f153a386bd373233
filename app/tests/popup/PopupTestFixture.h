// A fresh engine with the scene manager's screen root and the popup manager, sounds recorded.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "app/popup/PopUpManager.h"
#include "app/popup/PopupClasses.h"
#include "app/scene/SceneManager.h"
#include "boot/Define.h"
#include "engine/core/Time.h"
#include "engine/services/LocalDevice.h"
#include "engine/services/Services.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIToggle.h"

class PopupFixture : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterPopupClasses();
        sm = SceneManager::Ins();
        ASSERT_NE(sm, nullptr);
        // The hook keeps the ids in the order they are played and drops the second argument; a
        // test clears the vector before the step whose sounds it checks.
        sm->hooks.playSfx = [this](int id, float) { sounds.push_back(id); };
        pm = PopUpManager::Instance();
        ASSERT_NE(pm, nullptr);
    }
    void TearDown() override {
        // Goes before the engine's own teardown, in the reverse of SetUp, where the engine comes
        // up first.
        Define::shutdown();
        EngineFixture::TearDown();
    }

    // The popup must exist and carry a UIPanel on its own object; neither is checked here.
    static int Depth(engine::GameObject* popup) { return popup->GetComponent<engine::UIPanel>()->depth(); }

    int QuitCount() {
        // The cast gives null for another kind of device, and -1 then cannot be taken for a count
        // of zero quits.
        auto* device = dynamic_cast<engine::LocalDevice*>(&engine::Services::Device());
        return device ? device->QuitCount() : -1;
    }
    // Lets the close effect play out and the destruction take effect.
    void Settle() { RunSeconds(0.4); }

    SceneManager* sm = nullptr;
    PopUpManager* pm = nullptr;
    std::vector<int> sounds;
};
