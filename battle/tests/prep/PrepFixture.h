// A fresh engine with the battle's and battle preparation's classes, the popups, a fresh stored
// settings folder and empty hooks; helpers to read labels and the open message popup.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "app/popup/PopUpManager.h"
#include "app/popup/PopupClasses.h"
#include "app/scene/SceneManager.h"
#include "app/scene/SharedComponents.h"
#include "battle/prep/PrepBattleEntry.h"
#include "battle/prep/PrepServices.h"
#include "battle/prep/ReadyToBattleCtr.h"
#include "battle/scene/BattleSceneServices.h"
#include "battle/tests/BattleFixture.h"
#include "battle/tests/ScreenTestPrefs.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

namespace preptest {

class PrepFixture : public battletest::BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        RegisterPopupClasses();
        RegisterSceneClasses();
        RegisterPrepClasses();
        battle_test::OpenFreshPrefs("Prep");
        PrepServices::Ins() = PrepServices();
        BattleSceneServices::Ins() = BattleSceneServices();
        entryCalls_ = prep_entry::Calls::Ins();
        UserDataManager::Ins()->userData.emplace();
        SceneManager::Ins()->hooks.playSfx = [this](int id, float) { sounds.push_back(id); };
    }
    void TearDown() override {
        prep_entry::Calls::Ins() = entryCalls_;
        PrepServices::Ins() = PrepServices();
        BattleSceneServices::Ins() = BattleSceneServices();
        BattleFixture::TearDown();
    }

    static std::string SpriteName(engine::GameObject* root, std::string_view path) {
        engine::GameObject* go = PartAt(root, path);
        auto* s = go ? go->GetComponent<engine::UISprite>() : nullptr;
        return s ? s->spriteName() : std::string("<none>");
    }
    static bool Shown(engine::GameObject* root, std::string_view path) {
        engine::GameObject* go = PartAt(root, path);
        return go && go->activeSelf();
    }

    // The text key of the open message popup (texts read as their keys here); empty when none.
    std::string PopupMessage() {
        PopUpManager* pm = PopUpManager::Instance();
        if (!pm || !pm->popupObject)
            return {};
        return TextAt(pm->popupObject.get(), "common_popup/lb_message");
    }
    // An instance of a built-in template.
    engine::GameObject* Make(std::string_view path) {
        PrefabRef t = PrefabManager::LoadTemplate(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? engine::Instantiate(*t) : nullptr;
    }
    // Four main decks of deck_type 1, numbered 1 to 4, with these first slots.
    void MainDecks(std::vector<std::array<int, 5>> slots) {
        units().player_MainDeckList.clear();
        for (size_t i = 0; i < slots.size(); ++i) {
            p_deck d;
            d.deck_no = static_cast<int>(i) + 1;
            d.deck_type = 1;
            d.slot = slots[i];
            units().player_MainDeckList.push_back(d);
        }
    }

    std::vector<int> sounds;

  private:
    prep_entry::Calls entryCalls_;
};

}  // namespace preptest
