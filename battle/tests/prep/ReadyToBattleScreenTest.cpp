// The ready-to-battle screen on its template: the deck each kind of stage opens with and stores,
// the enemy list it draws, and where its start button hands the battle.
#include <any>
#include <string>
#include <vector>

#include "battle/prep/DungeonEventManager.h"
#include "battle/prep/PF_EnemyInfo_PopupCtr.h"
#include "battle/prep/ReadyToBattleEnemyListCtr.h"
#include "battle/prep/ReadyToBattleUnitSlotCtr.h"
#include "battle/result/RepeatBattleCtr.h"
#include "battle/tests/prep/PrepFixture.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/UIGrid.h"

namespace {

using AreaType = r_area::AreaType;

// Opens the ready-to-battle screen from its template for different stages and dungeons, and checks
// what it shows, what it stores and where the start sends the battle. One screen object serves a
// whole test and is opened again for each case, so a case also proves that opening replaces the
// state left before. The deck number travels through PlayerPrefs under a key chosen by the stage
// kind, while deck edits go back into the player's deck list. Starts reach their target through
// the dungeon event bus or the PrepServices hooks, which the tests listen on.
class ReadyToBattleScreenTest : public preptest::PrepFixture {
  protected:
    void SetUp() override {
        PrepFixture::SetUp();
        AddMasterUnit(110001, 100, 50, 1000, 120);
        AddMasterUnit(110002, 100, 50, 1000, 110);
        OwnUnit(110001, 11, 7);
        OwnUnit(110002, 12, 9);
        // Each deck is different so that tests can tell them apart: deck 1 holds unit 11, deck 2
        // unit 12, deck 3 both, and deck 4 is empty.
        MainDecks({{11, 0, 0, 0, 0}, {12, 0, 0, 0, 0}, {11, 12, 0, 0, 0}, {0, 0, 0, 0, 0}});
        screenObject = Make("Prefab/Common/PF_ReadyToBattle");
        ASSERT_NE(screenObject, nullptr);
    }
    ReadyToBattleCtr* OpenStage(const r_area& stage) { return ReadyToBattleCtr::Open(screenObject, stage); }
    int StoredOr(const char* key, int fallback) { return engine::PlayerPrefs::GetInt(key, fallback); }

    engine::GameObject* screenObject = nullptr;
};

TEST_F(ReadyToBattleScreenTest, TheStoredDeckOfTheStageKindOpensUnlessTheFirstTutorialStepsPinDeckOne) {
    struct Case {
        const char* name;
        int tutorial;
        int storedStory;
        int openedDeck;
        int storedAfter;
    };
    // A stored value of -1 means that no key is written. The last row also expects -1 afterwards:
    // opening with the default deck 1 does not store it, whereas the pinned steps overwrite a
    // stored 3 with 1.
    const Case cases[] = {
        {"a finished player keeps their last deck", 0, 3, 3, 3},
        {"a player past the first steps keeps it", 891103, 2, 2, 2},
        {"the first steps pin deck 1 and store it", 891005, 3, 1, 1},
        {"nothing stored yet gives deck 1", 0, -1, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The stored settings outlast a case, so they are emptied before each one; a deck number
        // left over would decide which deck opens.
        engine::PlayerPrefs::Store().DeleteAll();
        if (c.storedStory > 0)
            engine::PlayerPrefs::SetInt("LastDeck_Story", c.storedStory);
        UserDataManager::Ins()->userData->tutorial = c.tutorial;
        r_area stage;
        stage.area_id = 1001;
        stage.area_type = AreaType::STORY_NORMAL;
        ReadyToBattleCtr* screen = OpenStage(stage);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->deckNumber, c.openedDeck);
        EXPECT_EQ(screen->selectedDeck.deck_no, c.openedDeck);
        EXPECT_EQ(StoredOr("LastDeck_Story", -1), c.storedAfter);
        // Looks at all four tabs, so a tab that stayed lit from the case before is caught as well
        // as a missing one.
        for (int n = 1; n <= 4; ++n) {
            EXPECT_EQ(SpriteName(screenObject, "DeckInfo/SelectedDeck_" + std::to_string(n)),
                      n == c.openedDeck ? "deck_tab" : "deck_tab_b");
        }
        EXPECT_EQ(TextAt(screenObject, "DeckInfo/DeckNameTxt"),
                  "QUICK_MOVE_DECK" + std::to_string(c.openedDeck));
    }
}

TEST_F(ReadyToBattleScreenTest, StartingStoresTheDeckOnlyUnderARealKey) {
    struct Case {
        const char* name;
        bool dungeon;
        AreaType type;
        int questId;
        const char* key;  // where the deck is stored; none: nothing stored
    };
    // HIDDEN_SPACE appears twice on purpose: opened as a dungeon with quest 322103 it stores under
    // the Explore key, opened as a stage it has no key and stores nothing.
    const Case cases[] = {
        {"story stage", false, AreaType::STORY_HARD, 0, "LastDeck_Story"},
        {"exploration dungeon", true, AreaType::HIDDEN_SPACE, 322103, "LastDeck_Explore"},
        {"station dungeon", true, AreaType::DUNGEON, 0, "LastDeck_Dungeon"},
        {"hidden space stage: deck 1, nothing stored", false, AreaType::HIDDEN_SPACE, 0, nullptr},
        {"tutorial stage: nothing stored", false, AreaType::TUTORIAL, 0, nullptr},
    };
    // All the keys are read after each start, so a deck written under another stage's key fails
    // the case too.
    const std::vector<std::string> keys = {"LastDeck_Story", "LastDeck_Explore", "LastDeck_Dungeon",
                                           "LastDeck_Simul", "LastDeck_Library", "LastDeck_CharStory"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::PlayerPrefs::Store().DeleteAll();
        ReadyToBattleCtr* screen = nullptr;
        if (c.dungeon) {
            r_dungeon row;
            row.dungeon_id = 3001;
            // The row carries the stage type as a plain number, so the enum is cast here.
            row.dungeon_type = static_cast<int>(c.type);
            row.quest_id = c.questId;
            screen = ReadyToBattleCtr::OpenDungeon(screenObject, row);
        } else {
            r_area stage;
            stage.area_id = 1001;
            stage.area_type = c.type;
            screen = OpenStage(stage);
        }
        ASSERT_NE(screen, nullptr);
        // The arrow to the third deck, then the start.
        TouchAt(screenObject, "DeckInfo/Arrow_R");
        TouchAt(screenObject, "DeckInfo/Arrow_R");
        // With the settings emptied the screen opened on deck 1, and two arrow taps lead to 3.
        // This number is stored by the arrows, before any start.
        EXPECT_EQ(StoredOr("Current_deck_no", 0), 3);
        screen->TutorialBattleStart();
        for (const std::string& key : keys) {
            // The null test comes first because a case without a key has nothing to compare; every
            // key is then expected to be unset.
            EXPECT_EQ(StoredOr(key.c_str(), -1), c.key && key == c.key ? 3 : -1) << key;
        }
    }
}

TEST_F(ReadyToBattleScreenTest, TheEnemyListDrawsEveryEntryAndAlignsLeftFromSeven) {
    AddMasterUnit(199001, 80, 40, 500, 100, 0, 0, 0, /*isBoss=*/1);
    AddMasterUnit(199002, 80, 40, 500, 100, 0, 0, 0, /*isBoss=*/2);
    for (int i = 0; i < 6; ++i)
        AddMasterUnit(190001 + i, 80, 40, 500, 100);
    AddArea(7001, AreaType::STORY_NORMAL);
    // Over the two waves 190001 stands at levels 3 and 8 and is drawn once at 8. With 190002,
    // 190003 and the two boss rows that makes five entries.
    AddField(7001, 1, {{190001, 3}, {190002, 4}, {190003, 5}});
    AddField(7001, 2, {{199002, 20}, {190001, 8}, {199001, 30}});
    ReadyToBattleCtr* screen = OpenStage(*Area(7001));
    ASSERT_EQ(screen->enemyCount, 5);
    const std::string grid = "StageInfo/EnemyList/Scroll View/Grid/";
    // The boss rows come first in the order of the wave: 199002 at level 20, then 199001. Entry 2
    // is therefore 190001, the first of the others.
    EXPECT_EQ(TextAt(screenObject, grid + "Enemy_0/lvTxt"), "Lv.20");
    EXPECT_FALSE(Shown(screenObject, grid + "Enemy_0/bossIcon")) << "boss level 2 is listed first, unmarked";
    EXPECT_TRUE(Shown(screenObject, grid + "Enemy_1/bossIcon"));
    EXPECT_EQ(TextAt(screenObject, grid + "Enemy_2/lvTxt"), "Lv.8");
    EXPECT_TRUE(Shown(screenObject, grid + "Enemy_4"));
    // Entry 5 is the first one past the list and must be hidden; the template's spare entries are
    // switched off.
    EXPECT_FALSE(Shown(screenObject, grid + "Enemy_5"));
    auto* layout =
        PartAt(screenObject, "StageInfo/EnemyList/Scroll View/Grid")->GetComponent<engine::UIGrid>();
    EXPECT_EQ(layout->pivot, engine::Pivot::Center);

    // Two new enemies raise the count from 5 to 7, where the grid changes from centred to
    // left-aligned and moves to a fixed position.
    AddField(7001, 3, {{190004, 1}, {190005, 1}});
    OpenStage(*Area(7001));
    // The pointer from the first opening is still used here, which holds because opening again
    // works on the component already on the object.
    EXPECT_EQ(screen->enemyCount, 7);
    EXPECT_EQ(layout->pivot, engine::Pivot::Left);
    EXPECT_EQ(PartAt(screenObject, "StageInfo/EnemyList/Scroll View/Grid")->transform()->localPosition(),
              (engine::Vector3{-385, -10, 0}));
}

TEST_F(ReadyToBattleScreenTest, TheSlotsShowTheDeckAndItsPowerAndAnEditIsSavedIntoTheList) {
    ReadyToBattleCtr* screen = OpenStage([] {
        r_area a;
        a.area_id = 1;
        a.area_type = AreaType::STORY_NORMAL;
        return a;
    }());
    // The screen shows four slots although a deck's array has five places, so the fifth has no
    // slot of its own.
    ASSERT_EQ(screen->slots().size(), 4u);
    EXPECT_EQ(screen->slots()[0]->Get_Slot_Unit().unit_uid, 11);
    // The bracketed codes are colour markup inside the label text; TextAt returns them unparsed,
    // so they belong to the expected string.
    EXPECT_EQ(TextAt(screenObject, "DeckPanel/UnitSlot/Slot1/Unit_Info/Level_Spr/Label"),
              "[fff0ec]Lv [ffcc00]7");
    EXPECT_FALSE(Shown(screenObject, "DeckPanel/UnitSlot/Slot2/Unit_Info"));
    // Keeps the power of unit 11 alone, to compare with once the edits have left the same unit
    // alone in another slot.
    const int onePower = screen->deckPower;
    EXPECT_GT(onePower, 0);

    // The picker puts unit 12 into the third slot; then unit 11 into the third slot swaps the two.
    screen->Set_targetUnitArray(&units().p_Unit_List[1], 2);
    // The second argument is a slot index from zero, so 2 is the third slot. Placing a unit leaves
    // the other slots as they were.
    EXPECT_EQ(screen->selectedDeck.slot, (std::array<int, 5>{11, 0, 12, 0, 0}));
    screen->Set_targetUnitArray(&units().p_Unit_List[0], 2);
    // Unit 11 was already in slot 0, so putting it into slot 2 sends 12 back to slot 0. A plain
    // overwrite would have listed 11 twice and lost 12.
    EXPECT_EQ(screen->selectedDeck.slot, (std::array<int, 5>{12, 0, 11, 0, 0}));
    EXPECT_EQ(units().player_MainDeckList[0].slot, screen->selectedDeck.slot)
        << "written back into the deck list";
    // A null unit empties the slot. Unit 11 then remains alone in slot 2 and the power equals
    // onePower, so the position does not change it.
    screen->Set_targetUnitArray(nullptr, 0);
    EXPECT_EQ(screen->selectedDeck.slot, (std::array<int, 5>{0, 0, 11, 0, 0}));
    EXPECT_EQ(screen->deckPower, onePower);
}

TEST_F(ReadyToBattleScreenTest, InADungeonSceneTheStartButtonPostsTheStageAndDeckOnTheDungeonBus) {
    // The current scene decides where a start goes, so it is set before the screen opens and the
    // button is pressed.
    SceneManager::Ins()->s_currentScene = SceneManager::S_DUNGEON_SCENE;
    std::vector<std::pair<int, std::array<int, 5>>> posted;
    DungeonEventManager::Ins()->AddListener(
        DungeonEventType::BATTLE_START,
        [&](DungeonEventType, engine::Component*, const DungeonEventArgs& args) {
            // any_cast needs the exact type, so the event must carry an r_area first and a p_deck
            // second, both by value; anything else throws. The values are copied out here because
            // the arguments belong to the event.
            posted.emplace_back(std::any_cast<r_area>(args.at(0)).area_id,
                                std::any_cast<p_deck>(args.at(1)).slot);
        });
    r_dungeon row;
    row.dungeon_id = 3001;
    row.dungeon_type = 4;
    row.need_capsule = 6;
    ReadyToBattleCtr* screen = ReadyToBattleCtr::OpenDungeon(screenObject, row);
    EXPECT_TRUE(Shown(screenObject, "BattleStartButton_l"));
    EXPECT_EQ(TextAt(screenObject, "BattleStartButton_l/NeedResSpr/NeedResTxt"), "6");
    TouchAt(screenObject, "BattleStartButton_l");
    ASSERT_EQ(posted.size(), 1u);
    // The stage that is posted was made from the dungeon row, so its area_id is the row's
    // dungeon_id.
    EXPECT_EQ(posted[0].first, 3001);
    EXPECT_EQ(posted[0].second, (std::array<int, 5>{11, 0, 0, 0, 0}));

    // A full equipment bag asks first and hands nothing over.
    BattleSceneServices::Ins().checkNormalEquipSlot = [](int) { return false; };
    screen->TutorialBattleStart();
    // The count stays at 1 from the first press: the check for bag space runs before the
    // hand-over, and a popup opens in its place.
    EXPECT_EQ(posted.size(), 1u);
    EXPECT_NE(PopUpManager::Instance()->popupObject, nullptr);
}

TEST_F(ReadyToBattleScreenTest, AnEnemyTapOpensItsInformationPopupThatTheBackKeyClosesOnce) {
    r_skill skill;
    skill.skill_id = 211001;
    tables().data_r_skill.push_back(skill);
    // The three skills cover the three outcomes: 211001 has a row and is shown, 0 is no skill, and
    // 299999 has no row. The last two hide their icons.
    AddMasterUnit(193001, 80, 40, 500, 100, /*skill1=*/211001, /*skill2=*/0, /*skill3=*/299999, /*isBoss=*/1);
    AddArea(7001, AreaType::STORY_NORMAL);
    AddField(7001, 1, {{193001, 20}});
    OpenStage(*Area(7001));
    TouchAt(screenObject, "StageInfo/EnemyList/Scroll View/Grid/Enemy_0");
    // Passing true includes inactive children, so the later search for nullptr proves that the
    // popup is gone and not just hidden.
    auto* popup = screenObject->GetComponentInChildren<PF_EnemyInfo_PopupCtr>(true);
    ASSERT_NE(popup, nullptr);
    engine::GameObject* root = popup->gameObject();
    EXPECT_EQ(TextAt(root, "unitLvTxt"), "Lv.20");
    EXPECT_TRUE(Shown(root, "skillSpr_1"));
    EXPECT_FALSE(Shown(root, "skillSpr_2")) << "no skill";
    EXPECT_FALSE(Shown(root, "skillSpr_3")) << "no skill row";
    EXPECT_TRUE(Shown(root, "spineUnitCtr")) << "without a picture the figure stands in";
    EXPECT_EQ(popup->unit().unit_id, 193001);

    SceneManager* sm = SceneManager::Ins();
    const size_t before = sm->BackButtonList.size();
    ASSERT_GE(before, 1u);
    // The callback is copied out of the list before it runs, because closing removes its entry and
    // would destroy the function while it is being called.
    auto close = sm->BackButtonList.back().run;
    close(nullptr);
    // The popup's removal is checked after two frames, and the back list must be shorter by
    // exactly the one entry the popup had added.
    Step(2);
    EXPECT_EQ(screenObject->GetComponentInChildren<PF_EnemyInfo_PopupCtr>(true), nullptr);
    EXPECT_EQ(sm->BackButtonList.size(), before - 1);
}

TEST_F(ReadyToBattleScreenTest,
       AStageWithNoEntriesLeftTodayRefusesTheStartAndTheRepeatSwitchTurnsASeriesOff) {
    r_quest quest;
    quest.quest_id = 352101;
    quest.unit_id = 3;
    tables().data_r_quest_list.push_back(quest);
    p_daily_quest daily;
    daily.quest_id[0] = 352101;
    daily.quest_count[0] = 3;
    // The hook reads the local daily by reference, so changing its count later in the test changes
    // what the next start sees.
    BattleSceneServices::Ins().dailyQuest = [&daily]() -> std::optional<p_daily_quest> { return daily; };
    int handed = 0;
    // With the explore page open the start goes to exploreBattleStart, whose counter shows whether
    // a battle was handed over.
    PrepServices::Ins().explorePageOpen = [] { return true; };
    PrepServices::Ins().exploreBattleStart = [&](const r_area&, const p_deck&) { ++handed; };
    // Cleared once: the repeat switch shows.
    BattleSceneServices::Ins().playerAreaList = [] {
        p_area cleared;
        cleared.area_id = 5001;
        cleared.mission1 = 1;
        return std::vector<p_area>{cleared};
    };
    r_area stage;
    stage.area_id = 5001;
    stage.area_type = AreaType::DAILY;
    stage.quest_id = 352101;
    ReadyToBattleCtr* screen = ReadyToBattleCtr::Open(screenObject, stage, true, 0);
    // The stage's quest is in the first daily slot, which selects the Simul key.
    EXPECT_EQ(screen->lastDeckKey, "LastDeck_Simul");
    EXPECT_TRUE(Shown(screenObject, "Ticket"));
    screen->TutorialBattleStart();
    EXPECT_EQ(PopupMessage(), "POPUP_TODAY_USE_ALL_TIMES");
    EXPECT_EQ(handed, 0);
    // A refused start must leave no trace: all 3 of 3 entries are used, so neither the battle is
    // handed over nor the deck stored.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("LastDeck_Simul"));
    TouchAt(PopUpManager::Instance()->popupObject.get());
    RunSeconds(0.5);
    // Now 2 of 3 entries are used and one is left, so the same start goes through and stores deck
    // 1.
    daily.quest_count[0] = 2;
    screen->TutorialBattleStart();
    EXPECT_EQ(handed, 1);
    EXPECT_EQ(StoredOr("LastDeck_Simul", -1), 1);

    EXPECT_TRUE(Shown(screenObject, "RepeatBattle"));
    // Puts a running series in place directly, at 2 of 5 battles. The tap must then clear the flag
    // and both counters, not just the flag.
    battleData().isRepeat = true;
    battleData().curRepeatCount = 2;
    battleData().maxRepeatCount = 5;
    TouchAt(screenObject, "RepeatBattle");
    EXPECT_FALSE(battleData().isRepeat);
    EXPECT_EQ(battleData().curRepeatCount, 0);
    EXPECT_EQ(battleData().maxRepeatCount, 0);
    EXPECT_FALSE(Shown(screenObject, "RepeatCount"));
}

// A series turned on for one stage used to run the next stage opened as a series too.
TEST_F(ReadyToBattleScreenTest, TheRepeatSwitchBelongsToTheStageItWasTurnedOnFor) {
    BattleSceneServices::Ins().playerAreaList = [] {
        // Both stages are marked as cleared, so the switch is available on each and the second
        // cannot lose its series for want of a clear.
        std::vector<p_area> cleared(2);
        cleared[0].area_id = 5101;
        cleared[1].area_id = 5102;
        cleared[0].mission1 = cleared[1].mission1 = 1;
        return cleared;
    };
    r_area first;
    first.area_id = 5101;
    first.area_type = AreaType::STORY_NORMAL;
    r_area second = first;
    second.area_id = 5102;
    ReadyToBattleCtr* screen = ReadyToBattleCtr::Open(screenObject, first, true, 0);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(Shown(screenObject, "RepeatBattle"));
    // With no series running the tap leads to the settings instead of switching off; confirming
    // there is what sets isRepeat.
    TouchAt(screenObject, "RepeatBattle");
    RepeatBattleCtr* settings = screenObject->GetComponentInChildren<RepeatBattleCtr>(true);
    ASSERT_NE(settings, nullptr);
    settings->OnClickSetting(nullptr);
    ASSERT_TRUE(battleData().isRepeat);
    EXPECT_TRUE(Shown(screenObject, "RepeatCount"));

    // The second stage differs from the first in area_id alone, so that change by itself must end
    // the series, in the battle data as well as on the screen.
    ReadyToBattleCtr::Open(screenObject, second, true, 0);
    EXPECT_FALSE(battleData().isRepeat);
    EXPECT_EQ(battleData().maxRepeatCount, 0);
    EXPECT_FALSE(Shown(screenObject, "RepeatCount")) << "the switch shows what holds";
}

// The digit is id / 1000 % 10: 193001 gives 3 and Char_3, 112001 gives 2 and Char_2. The digits 0,
// 1 and 5 in the table all give Char_1, so a digit without a figure of its own falls back to the
// first.
TEST(EnemyInfoPopup, TheSideFiguresSkinFollowsTheThousandsDigit) {
    for (auto [id, skin] :
         {std::pair{193001, "Char_3"}, std::pair{194001, "Char_4"}, std::pair{112001, "Char_2"},
          std::pair{190001, "Char_1"}, std::pair{111001, "Char_1"}, std::pair{195001, "Char_1"}}) {
        EXPECT_EQ(PF_EnemyInfo_PopupCtr::SkinFor(id), skin) << id;
    }
}

}  // namespace
