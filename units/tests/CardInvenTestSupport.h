// Shared by the card inventory and unit picker tests: a fresh engine with the popups, the unit
// classes, owned units made to measure, main decks, and the scene "CardInvenScene" opened.
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/sound/SoundManager.h"
#include "app/tests/popup/PopupTestFixture.h"
#include "data/UserDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Scenes.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/UISprite.h"
#include "units/UnitClasses.h"
#include "units/UnitDataManager.h"
#include "units/cardinven/CardInvenServices.h"

namespace cardinven_test {

class CardInvenFixture : public PopupFixture {
  protected:
    void SetUp() override {
        PopupFixture::SetUp();
        RegisterUnitClasses();
        // The sound manager takes the scene manager's sound hook when it is made: record after it.
        SoundManager::Instance();
        sm->hooks.playSfx = [this](int id, float) { sounds.push_back(id); };
        CardInvenServices::Ins() = CardInvenServices();
        units = UnitDataManager::Ins();
        units->tables = &tables;
        units->p_Unit_List.clear();
        units->player_MainDeckList.clear();
        UserDataManager::Ins()->userData.emplace();
        for (const char* key :
             {"Current_deck_no", "Deck0", "Deck1", "TopSortcardinvendeck", "BottomSortcardinvendeck",
              "TopSortstorydeck", "BottomSortstorydeck", "TopSortsupply", "BottomSortsupply"})
            engine::PlayerPrefs::DeleteKey(key);
    }
    void TearDown() override {
        CardInvenServices::Ins() = CardInvenServices();
        PopupFixture::TearDown();
    }

    // An owned unit: earth and the first branch unless a case says otherwise.
    p_unit& Own(int uid, int level = 10, int rare = 3, UnitAttribute attribute = UnitAttribute::EARTH,
                int branch = 130201) {
        p_unit unit;
        unit.unit_uid = uid;
        unit.unit_id = 111000 + uid % 1000;
        unit.origin_id = unit.unit_id;
        unit.name = "Unit" + std::to_string(uid);
        unit.unit_level = level;
        unit.rare_type = rare;
        unit.attribute = attribute;
        unit.branch = branch;
        unit.attack = 150;
        unit.defence = 120;
        unit.hp = 1800;
        unit.get_date = engine::DateTime(2024, 1, 1).AddMinutes(uid);
        units->p_Unit_List.push_back(unit);
        return units->p_Unit_List.back();
    }
    // Tier 1, rarity 1 equipment options whose main value counts whole at every enhancement level.
    void WholeOptions(std::initializer_list<int> codes) {
        for (int code : codes) {
            r_equip_option row;
            row.option_id = code;
            row.tier = 1;
            row.rare = 1;
            row.basic_option_lvs.fill(1.0f);
            tables.data_r_equip_option_list.push_back(row);
        }
    }
    // Main decks numbered from 1, as the server's deck reply hands them (so they are the confirmed ones).
    void MainDecks(const std::vector<std::array<int, 5>>& slots) {
        nlohmann::json rows = nlohmann::json::array();
        for (size_t i = 0; i < slots.size(); ++i) {
            nlohmann::json row = {{"player_uid", 7}, {"deck_no", i + 1}, {"deck_type", 1}, {"deck_power", 0},
                                  {"d_etc1", 0},     {"d_etc2", 0},      {"d_etc3", 0}};
            for (size_t s = 0; s < 4; ++s)
                row["slot" + std::to_string(s + 1)] = slots[i][s];
            rows.push_back(row);
        }
        ASSERT_TRUE(units->CopyAllDeckInfo({{"deck", rows}}));
    }
    // The first four slots of a main deck.
    std::array<int, 4> Slots(size_t deck) const {
        const auto& s = units->player_MainDeckList.at(deck).slot;
        return {s[0], s[1], s[2], s[3]};
    }
    // The message popups shown so far, as their text keys.
    std::string PopupMessage() {
        if (!pm || !pm->popupObject)
            return {};
        return TextAt(pm->popupObject.get(), "common_popup/lb_message");
    }
    void ClosePopup() {
        if (pm && pm->popupObject) {
            engine::Destroy(pm->popupObject.get());
            pm->popupObject = nullptr;
        }
        Step();
    }
    // Closes the message popup and the network popup a request may have left.
    void ClearPopups() {
        ClosePopup();
        if (pm->popupObject2) {
            engine::Destroy(pm->popupObject2.get());
            pm->popupObject2 = nullptr;
        }
        sm->popups().networkPopupOpen = false;
    }
    static std::string SpriteName(engine::GameObject* root, std::string_view path) {
        engine::GameObject* go = PartAt(root, path);
        auto* s = go ? go->GetComponent<engine::UISprite>() : nullptr;
        return s ? s->spriteName() : std::string("<none>");
    }
    void OpenScene() {
        sm->s_currentScene = SceneManager::S_CARDINVEN_SCENE;
        std::string error;
        ASSERT_TRUE(engine().scenes().LoadSceneNow("CardInvenScene", &error)) << error;
        Step(2);
    }

    MasterTables tables;
    UnitDataManager* units = nullptr;
};

}  // namespace cardinven_test
