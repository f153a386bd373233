// The main menu popup: which buttons open locked and which badges show, what a tap on a closed
// content says, and that the room and the lobby get their touches back however the menu closes.
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/lobby/LobbyServices.h"
#include "app/lobby/OptionManagerScript.h"
#include "app/lobby/pf_Menu_Popup_Ctr.h"
#include "app/prefab/PrefabManager.h"
#include "app/tests/popup/PopupTestFixture.h"
#include "data/InitGameManager.h"
#include "data/UserDataManager.h"
#include "engine/platform/PlayerPrefs.h"

namespace {

// Opens the menu popup from its prefab against state the fixture holds itself: the content flags,
// the daily record and the room's input pause. A test sets that state first and then calls
// OpenMenu, which keeps the popup in `menu`; touches on named parts follow, and Shown and Message
// read back the result. ClosePopup takes a while to play out, so Settle comes before a check that
// the menu is gone. Hooks and services are shared by the whole process, so SetUp replaces them and
// TearDown puts them back.
constexpr const char* kFlags[] = {
    "player_uid",      "hard",    "very_hard",     "continent",   "character_inhence", "equipment",
    "equipment_gacha", "supply",  "produce",       "star_reward", "shelter",           "simulator_room",
    "character_story", "my_room", "explore",       "limit_break", "incubate",          "lost_library",
    "skill_level_up",  "guild",   "guild_explore", "pvp",         "dungeon",           "soul_link",
    "tower",           "raid",    "gacha",         "dungeon_new"};

class MenuPopupTest : public PopupFixture {
  protected:
    void SetUp() override {
        PopupFixture::SetUp();
        RegisterMenuClasses();
        RegisterOptionClasses();
        // Marks kept in the prefs, such as the story book's new mark, would otherwise carry over
        // from an earlier test and light a badge that the first test expects to be off.
        engine::PlayerPrefs::Store().DeleteAll();
        // The copy has to be taken before dailyQuest is replaced below, because TearDown restores
        // the services from it.
        services_ = lobby::Services();
        MenuPopupHooks::Ins() = {};
        OptionPageHooks::Ins() = {};
        users = UserDataManager::Ins();
        users->player_uid = 7;
        InitGameManager* master = InitGameManager::Ins();
        // Only the two quests with a daily count are kept, each with 3 as its unit_id. Against
        // that 3, a simulator count of 2 still shows the badge and a count of 3 hides it.
        master->data_r_quest_list.clear();
        for (int id : {pf_Menu_Popup_Ctr::kSimulatorQuest, pf_Menu_Popup_Ctr::kLibraryQuest}) {
            r_quest row;
            row.quest_id = id;
            row.unit_id = 3;
            master->data_r_quest_list.push_back(row);
        }
        // The lambda reads `daily` at the time of the call, so a test may fill or change the
        // record after SetUp. An empty optional stands for a record that is not held.
        lobby::Services().dailyQuest = [this] { return daily; };
        OptionPageHooks::Ins().myRoomPauseInput = [this] { return roomPaused; };
        OptionPageHooks::Ins().setMyRoomPauseInput = [this](bool on) { roomPaused = on; };
        engine::GameObject::Create("UI Root");
        SetFlags({});
    }
    // The lambdas set in SetUp capture this fixture, so they must be gone before it is destroyed;
    // otherwise the next user of the hooks would call into a dead object.
    void TearDown() override {
        lobby::Services() = services_;
        MenuPopupHooks::Ins() = {};
        OptionPageHooks::Ins() = {};
        PopupFixture::TearDown();
    }
    // Builds a full row in which a flag missing from `changed` is "1": {} opens everything, and
    // {{"pvp", 0}} closes the arena alone. The loop runs over kFlags, so a name that is not in
    // that list has no effect.
    void SetFlags(const std::map<std::string, int>& changed) {
        nlohmann::json row = nlohmann::json::object();
        for (const char* flag : kFlags) {
            const auto it = changed.find(flag);
            row[flag] = std::to_string(it == changed.end() ? 1 : it->second);
        }
        nlohmann::json reply = {{"p_content_open", nlohmann::json::array({row})}};
        users->GetContentOpenCall({}).copy(reply);
    }
    // A gtest ASSERT can't be used in a function that returns a value, so a missing template is
    // recorded with EXPECT and answered with nullptr. Callers therefore assert on the result
    // before they use `menu`.
    engine::GameObject* OpenMenu() {
        PrefabRef tpl = PrefabManager::LoadTemplate("Prefab/PopUp/pf_Menu_Popup");
        EXPECT_NE(tpl, nullptr);
        if (!tpl)
            return nullptr;
        engine::GameObject* go = engine::Instantiate(*tpl, engine::GameObject::Find("UI Root")->transform());
        // Gives the popup time to start and its routines time to finish, so that locks and badges
        // are final when a test reads them.
        RunSeconds(0.2);
        menu = go->GetComponent<pf_Menu_Popup_Ctr>();
        return go;
    }
    // A part that doesn't exist counts as hidden. Only the part's own active flag is read, so a
    // shown part under a hidden parent still gives true.
    bool Shown(std::string_view path) {
        engine::GameObject* go = PartAt(menu->gameObject(), path);
        return go && go->activeSelf();
    }
    std::string Message() {
        return pm->popupObject ? TextAt(pm->popupObject, "common_popup/lb_message") : "<none>";
    }

    UserDataManager* users = nullptr;
    // The reference turns false once the popup's object is destroyed, which is how the tests see
    // that the menu has closed.
    engine::Ref<pf_Menu_Popup_Ctr> menu;
    std::optional<p_daily_quest> daily;
    bool roomPaused = false;
    lobby::LobbyServices services_;
};

TEST_F(MenuPopupTest, ClosedContentsOpenLockedAndTheBadgesCountTheEntriesLeft) {
    struct Case {
        const char* name;
        std::map<std::string, int> flags;
        int simulatorCount;
        std::vector<std::string> locked;
        bool simulatorBadge;
    };
    // The simulator badge needs both an open room and entries left, so a count of 0 in a closed
    // room shows none. The lab locks only when produce and incubate are both 0. A value of 2
    // separates two rules: the arena takes it as open, the supply button as closed.
    const Case cases[] = {
        {"all open, entries left", {}, 2, {}, true},
        {"daily entries used up", {}, 3, {}, false},
        {"simulator room closed", {{"simulator_room", 0}}, 0, {"Simulator_Btn"}, false},
        {"incubation alone opens the lab", {{"produce", 0}}, 0, {}, true},
        {"lab closed", {{"produce", 0}, {"incubate", 0}}, 0, {"Lab_Btn"}, true},
        {"arena above 1 is open, supply other than 1 is not",
         {{"pvp", 2}, {"supply", 2}, {"dungeon", 0}, {"dungeon_new", 0}},
         0,
         {"Supply_Btn", "Search_Btn", "Dungeon_Btn"},
         true},
    };
    const char* contents[] = {"Story_Btn", "Simulator_Btn", "Library_Btn", "Dungeon_Btn",   "Search_Btn",
                              "Arena_Btn", "Supply_Btn",    "Lab_Btn",     "StoryBook_Btn", "Dictionary_Btn"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetFlags(c.flags);
        daily.emplace();
        daily->quest_count[0] = c.simulatorCount;
        ASSERT_NE(OpenMenu(), nullptr);
        // All ten buttons are looked at in each case, so a lock that shouldn't be there fails just
        // as a missing one does.
        for (const char* button : contents) {
            const bool expected = std::find(c.locked.begin(), c.locked.end(), button) != c.locked.end();
            EXPECT_EQ(Shown(std::string("Back_Spr/Contents/") + button + "/Lock"), expected) << button;
        }
        EXPECT_EQ(Shown("Back_Spr/Contents/Simulator_Btn/Check_Icon"), c.simulatorBadge);
        EXPECT_TRUE(Shown("Back_Spr/Contents/Library_Btn/Check_Icon"));
        EXPECT_FALSE(Shown("Back_Spr/Contents/StoryBook_Btn/Check_Icon"));
        menu->ClosePopup(nullptr);
        Settle();
        EXPECT_FALSE(menu);
    }
}

TEST_F(MenuPopupTest, AClosedContentSaysWhatOpensItAndTheMenuStays) {
    struct Case {
        const char* name;
        std::map<std::string, int> flags;
        int serverSimulator;
        const char* button;
        int condition;  // 0: "POPUP_TO_READY"
    };
    // The lab row differs from the lock test: with produce at 0 and incubate at 1 the button
    // carries no lock, yet a tap still answers with condition 19. The first two rows tell the
    // account's flag from the server's switch: the first names condition 2, the second says only
    // that the content is not ready.
    const Case cases[] = {
        {"simulator room not opened yet", {{"simulator_room", 0}}, 1, "Contents/Simulator_Btn", 2},
        {"simulator room off on the server", {}, 0, "Contents/Simulator_Btn", 0},
        {"lab by production alone", {{"produce", 0}}, 1, "Contents/Lab_Btn", 19},
        {"arena", {{"pvp", 0}}, 1, "Contents/Arena_Btn", 20},
        {"supply", {{"supply", 0}}, 1, "Contents/Supply_Btn", 12},
        {"notices", {}, 1, "Others/Notice_Btn", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetFlags(c.flags);
        sm->content_open_state.simulator_room = c.serverSimulator;
        ASSERT_NE(OpenMenu(), nullptr);
        TouchAt(menu->gameObject(), std::string("Back_Spr/") + c.button);
        EXPECT_EQ(Message(), c.condition ? sm->GetContentsConditionTxt(c.condition) : "POPUP_TO_READY");
        EXPECT_TRUE(menu);
        ASSERT_FALSE(sm->BackButtonList.empty());
        // The message goes before the menu, so that Message() in the next case can't read this
        // case's text.
        pm->DestroyPopup();
        Settle();
        menu->ClosePopup(nullptr);
        Settle();
    }
}

TEST_F(MenuPopupTest, TheRoomGetsItsInputBackHoweverTheMenuCloses) {
    enum class Way { Background, BackKey, Options };
    struct Case {
        const char* name;
        Way way;
    };
    const Case cases[] = {{"a tap on the background", Way::Background},
                          {"the back key", Way::BackKey},
                          {"the options page, once it closes", Way::Options}};
    PrefabManager::Ins()->UnLoadBattlePrefab();  // the lobby set, with the options page
    // With the room as the current scene, opening the menu has to pause the room's input, and the
    // close has to release it.
    sm->s_currentScene = SceneManager::S_MYROOM_SCENE;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        roomPaused = false;
        ASSERT_NE(OpenMenu(), nullptr);
        EXPECT_TRUE(roomPaused);
        if (c.way == Way::Background) {
            TouchAt(menu->gameObject(), "BlackBG");
        } else if (c.way == Way::BackKey) {
            // The last entry in the list belongs to what was opened last; running it does what the
            // back key would.
            sm->BackButtonList.back().run(nullptr);
        } else {
            // Here the menu closes but the pause is handed on: the options page holds it until its
            // own back entry, the last one in the list by then, has run.
            TouchAt(menu->gameObject(), "Back_Spr/Others/Option_Btn");
            Settle();
            EXPECT_TRUE(roomPaused) << "the options page keeps the room paused";
            ASSERT_FALSE(sm->BackButtonList.empty());
            sm->BackButtonList.back().run(nullptr);
        }
        Settle();
        EXPECT_FALSE(menu);
        EXPECT_FALSE(roomPaused);
        EXPECT_TRUE(sm->BackButtonList.empty());
    }
}

TEST_F(MenuPopupTest, TheDailyRecordIsAskedForOnlyWhileItIsNotHeld) {
    int teamCalls = 0, dailyCalls = 0;
    MenuPopupHooks::Ins().refreshTeams = [&teamCalls]() -> engine::Routine {
        ++teamCalls;
        co_return;
    };
    MenuPopupHooks::Ins().getDailyQuest = [this, &dailyCalls]() -> engine::Routine {
        ++dailyCalls;
        daily.emplace();
        daily->quest_count[0] = 3;
        co_return;
    };
    for (int opening = 0; opening < 2; ++opening) {
        ASSERT_NE(OpenMenu(), nullptr);
        EXPECT_FALSE(Shown("Back_Spr/Contents/Simulator_Btn/Check_Icon"));
        menu->ClosePopup(nullptr);
        Settle();
    }
    EXPECT_EQ(teamCalls, 2);
    EXPECT_EQ(dailyCalls, 1);
}

TEST_F(MenuPopupTest, TheStoryBookButtonClearsTheAreasAndTheNewMark) {
    bool cleared = false;
    sm->hooks.clearPlayedAreas = [&cleared] { cleared = true; };
    engine::PlayerPrefs::SetInt(SceneManager::Character_StoryBook_NewOpen, 1);
    ASSERT_NE(OpenMenu(), nullptr);
    // Drops what was heard while the menu opened, so that the first sound left is the one for the
    // tap.
    sounds.clear();
    TouchAt(menu->gameObject(), "Back_Spr/Contents/StoryBook_Btn");
    Step();
    EXPECT_FALSE(menu);
    EXPECT_TRUE(cleared);
    // The default of 1 makes a deleted key fail as well: the mark must really be stored as 0.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(SceneManager::Character_StoryBook_NewOpen, 1), 0);
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.front(), 922001);
    // After one step the scene change may still be waiting as a request or may already have become
    // the next scene, so whichever is set is compared.
    EXPECT_EQ(sm->requestedScene.empty() ? sm->s_nextScene : sm->requestedScene,
              SceneManager::S_STORYBOOK_SCENE);
}

}  // namespace
