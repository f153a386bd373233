// The quick-move bar: which button a scene lights, when the MyRoom badge shows, and that the menu
// button opens one menu at a time.
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/lobby/OptionManagerScript.h"
#include "app/lobby/QuickMoveSet_Ctr.h"
#include "app/lobby/pf_Menu_Popup_Ctr.h"
#include "app/prefab/PrefabManager.h"
#include "app/tests/popup/PopupTestFixture.h"
#include "data/InitGameManager.h"
#include "data/UserDataManager.h"

namespace {

// Asks the bar directly for its lit button and its badge, and goes through touches for the menu
// popup. One bar serves a whole test and keeps its look between cases, so each case also shows
// that the state left by the one before is replaced. Flags and product rows are given as text
// values, in the form of server rows, and must be set before the bar is told to refresh.
class QuickMoveBarTest : public PopupFixture {
  protected:
    void SetUp() override {
        // The bar is part of the scene manager's screen root, made with the manager.
        RegisterQuickMoveClasses();
        RegisterMenuClasses();
        RegisterOptionClasses();
        // Makes the screen root with the bar in it, so the classes must be registered by now, and
        // the lookup of the bar below works only afterwards.
        PopupFixture::SetUp();
        users = UserDataManager::Ins();
        bar = QuickMoveSet_Ctr::Get();
        ASSERT_NE(bar, nullptr);
        engine::GameObject::Create("UI Root");
        SetMyRoom(1);
    }
    // Opens every content in the list and leaves my_room to the caller, so a badge that stays off
    // can be put down to the room's flag alone.
    void SetMyRoom(int flag) {
        nlohmann::json row = {{"player_uid", "7"}};
        for (const char* key : {"hard",           "very_hard",       "continent",      "character_inhence",
                                "equipment",      "equipment_gacha", "supply",         "produce",
                                "star_reward",    "shelter",         "simulator_room", "character_story",
                                "explore",        "limit_break",     "incubate",       "lost_library",
                                "skill_level_up", "guild",           "guild_explore",  "pvp",
                                "dungeon",        "soul_link",       "tower",          "raid",
                                "gacha",          "dungeon_new"}) {
            row[key] = "1";
        }
        row["my_room"] = std::to_string(flag);
        nlohmann::json reply = {{"p_content_open", nlohmann::json::array({row})}};
        users->GetContentOpenCall({}).copy(reply);
    }
    // Gives the sprite name of a holder's plate, which tells lit from unlit. The holder must exist
    // and have a plate, as the lookup is not checked.
    std::string Plate(const char* holder) {
        auto* s = PartAt(bar->gameObject(), std::string(holder) + "/Plate")->GetComponent<engine::UISprite>();
        return s->spriteName();
    }

    UserDataManager* users = nullptr;
    QuickMoveSet_Ctr* bar = nullptr;
};

TEST_F(QuickMoveBarTest, ASceneLightsItsOwnButtonOnly) {
    struct Case {
        const char* scene;
        const char* lit;  // nullptr: none
    };
    const Case cases[] = {{"MainScene", "Home_Button_Obj"},   {"CardInvenScene", "Deck_Button_Obj"},
                          {"MyRoom", "MyRoom_Button_Obj"},    {"ProduceScene", "Equ_Gacha_Button_Obj"},
                          {"GuildScene", "Guild_Button_Obj"}, {"ShopScene", "Shop_Button_Obj"},
                          {"MainStoryScene", nullptr},        {"BattleScene", nullptr}};
    const char* holders[] = {"Home_Button_Obj",      "Deck_Button_Obj",  "MyRoom_Button_Obj",
                             "Equ_Gacha_Button_Obj", "Guild_Button_Obj", "Shop_Button_Obj"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // The bar is not reset between cases, so lighting the deck button must also put out the
        // home button from the case before. The last two scenes must leave all six unlit.
        bar->ButtonImageControl(c.scene);
        for (const char* holder : holders) {
            // The null test has to come first, because a std::string can't be made from a null
            // pointer.
            const bool lit = c.lit && std::string(c.lit) == holder;
            EXPECT_EQ(Plate(holder), lit ? "bottom_panel_2" : "bottom_panel_2_b") << holder;
        }
    }
    // The last case left nothing lit, so the home scene is set again to check the icons: they
    // change together with the plates, and the unlit one ends in "_b".
    bar->ButtonImageControl("MainScene");
    EXPECT_EQ(PartAt(bar->gameObject(), "Home_Button_Obj/Home_Button")
                  ->GetComponent<engine::UISprite>()
                  ->spriteName(),
              "menu_home");
    EXPECT_EQ(PartAt(bar->gameObject(), "Shop_Button_Obj/Shop_Button")
                  ->GetComponent<engine::UISprite>()
                  ->spriteName(),
              "menu_shop_b");
}

TEST_F(QuickMoveBarTest, TheMyRoomBadgeShowsForAPlacedProductWithStock) {
    InitGameManager* master = InitGameManager::Ins();
    master->RefMyRoomProductLevel.clear();
    r_myroom_product_level level;
    level.product_id = 51010201;
    level.product_level = 1;
    // One reward of 2 falls due every 30 minutes, and only full periods count: 59 minutes hold one
    // period and give 2, 29 minutes hold none and give 0.
    level.time = 30;
    level.reward_amount = 2;
    master->RefMyRoomProductLevel.push_back(level);
    const engine::DateTime now = *engine::DateTime::Parse("2026-12-30 12:00:00");
    // A fixed server time makes the elapsed minutes depend on get_time alone, not on the clock of
    // the machine.
    sm->server_Time = now;
    auto product = [](int placed, const char* got) {
        return nlohmann::json{{"product_id", "51010201"},
                              {"product_level", "1"},
                              {"is_location", std::to_string(placed)},
                              {"get_time", got}};
    };
    struct Case {
        const char* name;
        int myRoom;
        int placed;
        const char* got;
        bool badge;
    };
    // The last two rows have waited two hours, more than enough for stock, so the badge stays off
    // only because the product isn't placed or the room isn't open.
    const Case cases[] = {
        {"59 minutes: stock 2", 1, 1, "2026-12-30 11:01:00", true},
        {"29 minutes: no stock", 1, 1, "2026-12-30 11:31:00", false},
        {"owned but not placed", 1, 0, "2026-12-30 10:00:00", false},
        {"room not opened", 0, 1, "2026-12-30 10:00:00", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetMyRoom(c.myRoom);
        users->p_myRoom_Product_list = {product(c.placed, c.got)};
        bar->MyRoom_Check_Icon();
        EXPECT_EQ(bar->myRoomBadge->activeSelf(), c.badge);
    }
}

TEST_F(QuickMoveBarTest, TheMenuButtonOpensOneMenuAtATime) {
    PrefabManager::Ins()->UnLoadBattlePrefab();  // the lobby set, with the menu popup
    sm->quickMoveSetPanel->SetActive(true);
    engine::GameObject* plate = PartAt(bar->gameObject(), "Menu_Button_Obj/Plate");
    TouchAt(plate);
    Step();
    pf_Menu_Popup_Ctr* first = bar->GetMenuPopupCtr();
    ASSERT_NE(first, nullptr);
    TouchAt(plate);
    Step();
    // A second tap must leave the open menu as it is. The same pointer, a single child under the
    // root and a single back entry together rule out a hidden second popup.
    EXPECT_EQ(bar->GetMenuPopupCtr(), first);
    EXPECT_EQ(engine::GameObject::Find("UI Root")->transform()->childCount(), 1);
    EXPECT_EQ(sm->BackButtonList.size(), 1u);
    first->ClosePopup(nullptr);
    Settle();
    // Once the menu has closed the bar must no longer hold it, or the next tap would be taken for
    // a tap with a menu still open and nothing would appear.
    EXPECT_EQ(bar->GetMenuPopupCtr(), nullptr);
    TouchAt(plate);
    Step();
    EXPECT_NE(bar->GetMenuPopupCtr(), nullptr);
}

}  // namespace
