// The lobby tutorials: which one the player's tutorial step starts, and what the lobby start-up does
// with it (popups, notices, the opening battle, the music and the start-up popups).
#include <optional>
#include <string>
#include <vector>

#include "app/lobby/LobbyTutorials.h"
#include "app/sound/SoundManager.h"
#include "app/tests/lobby/LobbyTestSupport.h"

namespace {

TEST(LobbyTutorials, ChoiceByStepAndContentFlag) {
    // runs is the entry name of the chosen tutorial. music is checked apart from it, because a
    // closed or empty tutorial still allows the lobby music, while the opening battle and a
    // missing master row do not.
    struct Case {
        const char* name;
        int tutorial;
        bool rowExists;
        const char* flag;  // set to `value` on an otherwise open record
        int value;
        const char* runs;  // entry name, or "" for nothing
        bool music;
    };
    const Case cases[] = {
        {"opening battle, no music", 891001, true, nullptr, 0, "TutorialAdvBattle", false},
        {"gacha popup", 891002, true, nullptr, 0, "TutorialGacha", true},
        {"equipment wear shares the enhance notice", 891007, true, nullptr, 0, "TutorialCharacterEnhance",
         true},
        {"supply open", 891100, true, "supply", 1, "TutorialSupply", true},
        {"supply closed: music, nothing runs", 891100, true, "supply", 0, "", true},
        {"a flag of 2 is not exactly 1", 891112, true, "pvp", 2, "", true},
        {"dungeon_new open", 891118, true, "dungeon_new", 1, "TutorialDungeonNew", true},
        {"character story starts nothing", 891104, true, nullptr, 0, "", true},
        {"no master row: nothing at all", 891002, false, nullptr, 0, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh record for each case, in which just the named flag is changed. The value must be
        // exactly 1 to open a tutorial: pvp with 2 starts nothing.
        p_content_open open;
        if (c.flag) {
            // Through the record's own field table.
            if (std::string(c.flag) == "supply")
                open.supply = c.value;
            if (std::string(c.flag) == "pvp")
                open.pvp = c.value;
            if (std::string(c.flag) == "dungeon_new")
                open.dungeon_new = c.value;
        }
        const lobby::TutorialChoice choice = lobby::ChooseLobbyTutorial(c.tutorial, c.rowExists, open);
        // The choice holds a null pointer when nothing runs, which is compared here as an empty
        // name.
        EXPECT_EQ(std::string(choice.tutorial ? choice.tutorial->entry : ""), c.runs);
        EXPECT_EQ(choice.lobbyMusic, c.music);
    }
    // Type resumes at the record's sub-step; the battle paths start where their popups begin.
    EXPECT_EQ(lobby::FindLobbyTutorial(891003)->startStep, -1);
    // A start step of -1 marks a tutorial that takes its step from the player's record, while any
    // other number is used as it stands.
    EXPECT_EQ(lobby::FindLobbyTutorial(891009)->startStep, 4);
    EXPECT_EQ(std::string(lobby::FindLobbyTutorial(891105)->scene), "MyRoom");
}

// Opens the real lobby scene with the tutorial and reward services replaced by recorders, so a
// test sees what start-up asked for without the popups or the battle running.
class LobbyTutorialStartTest : public LobbySceneFixture {
  protected:
    void SetUp() override {
        LobbySceneFixture::SetUp();
        // Start-up runs a tutorial only when its id has a master row, so each id used in the cases
        // below needs one here.
        for (int id : {891001, 891002, 891003, 891104, 891112}) {
            r_tutorial row;
            row.tutorial_id = id;
            master->RefTutorials.push_back(row);
        }
        // Entry and step are joined into one string, such as "PF_Tutorial_Gacha 2", so a single
        // comparison covers both. Returning true reports the popup as opened.
        lobby::Services().tutorialPopup = [this](const std::string& entry, int step) {
            popups.push_back(entry + " " + std::to_string(step));
            return true;
        };
        lobby::Services().tutorialAdvBattle = [this] { ++battles; };
        lobby::Services().attendanceGetReward = [this] { ++rewardRequests; };
        users->p_attendance_data.emplace();
        // With 0 the day's attendance reward is still to be fetched, so a start-up that gets as
        // far as its popups sends exactly one request.
        users->p_attendance_data->receiveGoods = 0;
    }
    std::vector<std::string> popups;
    int battles = 0;
    int rewardRequests = 0;
};

TEST_F(LobbyTutorialStartTest, TheStartUpRunsTheStepsTutorialOrTheGreetingAndPopups) {
    struct Case {
        const char* name;
        int tutorial;
        int tutorial2;
        std::vector<std::string> popups;
        int battles;
        bool running;
        bool notice;
        int bgm;
    };
    // 891003 takes its step 4 from tutorial2, while 891002 begins at 2 with tutorial2 at 0. 891104
    // has a master row but starts nothing, so it ends like the case without a tutorial: music and
    // one reward request.
    const Case cases[] = {
        {"no tutorial: lobby music and the attendance request", 0, 0, {}, 0, false, false, 921002},
        {"gacha popup from step 2", 891002, 0, {"PF_Tutorial_Gacha 2"}, 0, true, false, 921002},
        {"type resumes at its sub-step", 891003, 4, {"PF_Tutorial_Type 4"}, 0, true, false, 921002},
        {"opening battle: no lobby music", 891001, 0, {}, 1, true, false, NONE_BGM},
        {"character story: nothing runs, the popups follow", 891104, 0, {}, 0, false, false, 921002},
        {"arena notice", 891112, 0, {}, 0, true, true, 921002},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        popups.clear();
        battles = 0;
        rewardRequests = 0;
        // The sound manager outlives the lobby page, so the music is reset; otherwise a case could
        // pass on what the one before it had started.
        SoundManager::Instance()->currentPlayBGM = NONE_BGM;
        users->userData->tutorial = c.tutorial;
        users->userData->tutorial2 = c.tutorial2;
        csLoadMainPage* page = OpenLobby();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(popups, c.popups);
        EXPECT_EQ(battles, c.battles);
        EXPECT_EQ(page->tutorialRunning, c.running);
        // The start-up popups wait while a tutorial runs.
        EXPECT_EQ(rewardRequests, c.running ? 0 : 1);
        // The flag stays set while a tutorial holds the start-up popups back, and is cleared once
        // they have had their turn.
        EXPECT_EQ(page->isTodayFirst, c.running);
        EXPECT_EQ(SoundManager::Instance()->currentPlayBGM, c.bgm);
        // The arena case shows a common notice through the popup manager and not through the
        // tutorial service, which is why its popups list is empty although a tutorial runs.
        EXPECT_EQ(static_cast<bool>(pm->popupObject), c.notice);
        if (c.notice) {
            EXPECT_EQ(TextAt(pm->popupObject, "common_popup/lb_message"), "TUTORIAL_INFO_TEXT");
            TouchAt(pm->popupObject);
            Step();
            // The scene change is requested by the touch on the notice, so it is checked only
            // after the touch and one more frame.
            EXPECT_EQ(sm->requestedScene, "ArenaScene");
        }
        if (c.battles) {
            EXPECT_TRUE(Shown("AnchorCenter/DialogueSubPanel"));
        }
        // Lets what this case started run on for a second before the next case loads the scene
        // again.
        RunSeconds(1.0);
    }
}

}  // namespace
