// The result screen on the virtual clock: the player's bar counts up through its rank-ups and waits
// for each, the unit slots count on a copy of their unit, the continue buttons follow the battle,
// and the restart buttons run their checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/popup/PopUpManager.h"
#include "app/popup/RewardPopupCtr.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "battle/data/BattleResultServices.h"
#include "battle/data/BattleResult_RankUp_Ctr.h"
#include "battle/result/BattleResultContentsOpenCtr.h"
#include "battle/result/BattleResultCtr.h"
#include "battle/result/BattleResultUnitSlotCtr.h"
#include "battle/result/RepeatBattleCtr.h"
#include "battle/scene/BattleSceneManager.h"
#include "battle/scene/BattleSceneServices.h"
#include "battle/tests/BattleFixture.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteAnimation.h"

namespace {

// Drives the result screen and the widgets inside it on the fixture's stepped clock. SetUp fills
// the account, the account levels and the unit levels before it creates the screen, and tests then
// set the battle data and either initialise the whole screen or work on one widget directly. They
// step until a condition holds and read labels, scales and positions from the object tree. Tests
// that go through several full results create a new screen for each, so that nothing shown earlier
// remains. Scene services are shared state: they are copied in SetUp and put back in TearDown.
class BattleResultScreenTest : public battletest::BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        // A copy by value, so that a test may replace single services and TearDown can restore
        // them all.
        services_ = BattleSceneServices::Ins();
        SceneManager::Ins();
        PrefabManager::Ins()->LoadCommonPrefab();
        PopUpManager::Instance();
        // Account levels 1 to 5 with their capsule maxima.
        const int exps[] = {0, 100, 250, 450, 700};
        // Level 1 begins at 0 experience with 102 capsules, level 5 at 700 with 110. The
        // experience array is indexed by level - 1.
        for (int level = 1; level <= 5; ++level) {
            ref_user_data row;
            row.user_level = level;
            row.user_experience = exps[level - 1];
            row.max_powerCapsule = 100 + level * 2;
            tables().data_ref_user_data_list.push_back(row);
        }
        // Has to match the last row of the table above; TearDown sets this static value back to 0.
        UserDataManager::USER_MAX_LEVEL = 5;
        // Unit levels: level n begins at 10 * (n - 1) * n experience.
        for (int level = 1; level <= 111; ++level) {
            // The rows go to 111, one past the highest cap of 110, so that level 110 also has a
            // following row to count towards.
            r_unit_need_exp row;
            row.unit_level = level;
            row.need_exp = 10 * (level - 1) * level;
            tables().data_r_unit_need_exp.push_back(row);
        }
        UserData account;
        // The restart and repeat tests calculate with these 25 capsules.
        account.power_capsule = 25;
        UserDataManager::Ins()->userData = account;
        root_ = engine::GameObject::Create("AnchorCenter");
        screen_ = BattleResultCtr::Create(root_->transform());
        // A failed assertion here ends SetUp, and the test body is then not run with a null
        // screen.
        ASSERT_NE(screen_, nullptr);
    }
    void TearDown() override {
        BattleSceneServices::Ins() = services_;
        UserDataManager::USER_MAX_LEVEL = 0;
        BattleFixture::TearDown();
    }

    // Gives access to the live account, so a test has to change it before InitBattleResult for the
    // screen to start from the new values.
    UserData& account() { return *UserDataManager::Ins()->userData; }
    engine::GameObject* Find(const char* path) { return PartAt(screen_->gameObject(), path); }
    std::string Label(const char* path) { return TextAt(screen_->gameObject(), path); }
    // Hidden parents count as well, and a path that finds nothing counts as not shown.
    bool Shown(const char* path) {
        engine::GameObject* go = Find(path);
        return go && go->activeInHierarchy();
    }
    bool Press(const char* path) { return PressAt(screen_->gameObject(), path); }
    // Joins the non-empty labels of the current popup with "|" and gives an empty string without a
    // popup. Tests therefore search it for a key and do not compare the whole text.
    std::string PopupText() {
        engine::GameObject* popup = PopUpManager::Instance()->popupObject.get();
        if (!popup)
            return "";
        std::string joined;
        for (engine::UILabel* label : popup->GetComponentsInChildren<engine::UILabel>(true))
            if (!label->text().empty())
                joined += (joined.empty() ? "" : "|") + label->text();
        return joined;
    }
    // Calls the click handler of the background directly, so the touch does not depend on a camera
    // or on the widget's place.
    void TouchRankUpBackground() {
        engine::GameObject* black = engine::kit::Child(screen_->rankUp()->gameObject(), "Black_Spr");
        engine::UIEventListener::Get(black)->onClick(black);
    }

    engine::GameObject* root_ = nullptr;
    BattleResultCtr* screen_ = nullptr;

  private:
    BattleSceneServices services_;
};

// Experience across two account levels shows two rank-ups, one after the other, each waiting for the
// player's touch; the screen goes on only once the shown level is the account's.
TEST_F(BattleResultScreenTest, PlayerBarCountsThroughEachRankUpAndWaitsForIt) {
    // The account holds the state after the battle: 300 experience minus the 220 gained gives the
    // 80 it starts from. The count passes 100 and 250, the starts of levels 2 and 3, hence two
    // rank-ups.
    account().player_level = 3;
    account().player_exp = 300;
    battleData().SetExpFromThisBattle(0, 220);  // from 80 exp at level 1
    // The first tutorial battle fights without a deck: the slots are empty, not read.
    battleData().battleMainDeck.reset();
    screen_->InitBattleResult(AddArea(1201, AreaType::STORY_HARD), 2);
    EXPECT_EQ(Label("Panel/CharacterPanel/EXP/Rank/RankLabel2"), "1");

    BattleResult_RankUp_Ctr* rankUp = screen_->rankUp();
    // The counter and the widget's arrival are awaited one after the other, so the texts are read
    // when the announcement is really in view.
    ASSERT_TRUE(StepUntil([&] { return screen_->rankUpsShown == 1; }));
    ASSERT_TRUE(StepUntil([&] { return !rankUp->Parked(); }));
    EXPECT_EQ(rankUp->Text("OutPanel/Rank/Previous_Label"), "1");
    EXPECT_EQ(rankUp->Text("OutPanel/Rank/After_Labe"), "2");
    // The maxima come from the account level table: 100 + 1 * 2 and 100 + 2 * 2.
    EXPECT_EQ(rankUp->Text("OutPanel/InPanel/Food/Previous_Label"), "102");
    EXPECT_EQ(rankUp->Text("OutPanel/InPanel/Food/After_Label"), "104");
    // The grant, not the difference of the maxima (which read "2" here).
    EXPECT_EQ(rankUp->Text("OutPanel/InPanel/AddFood/Label"), "30");
    // Nothing goes on while the announcement waits for its touch.
    RunSeconds(5);
    // Five seconds without a touch must neither bring the second rank-up nor clear the pending
    // flag.
    EXPECT_EQ(screen_->rankUpsShown, 1);
    EXPECT_TRUE(screen_->levelUpPending);
    TouchRankUpBackground();
    // One widget serves both announcements, so the wait needs the new count as well as the widget
    // back in view.
    ASSERT_TRUE(StepUntil([&] { return screen_->rankUpsShown == 2 && !rankUp->Parked(); }));
    EXPECT_EQ(rankUp->Text("OutPanel/Rank/Previous_Label"), "2");
    TouchRankUpBackground();
    ASSERT_TRUE(StepUntil([&] { return !screen_->levelUpPending; }));
    EXPECT_EQ(screen_->shownLevel, 3);
    EXPECT_EQ(Label("Panel/CharacterPanel/EXP/Rank/RankLabel2"), "3");
    // No rewards: the confirm button at once, and no other button.
    ASSERT_TRUE(StepUntil([&] { return Shown("Panel/ConfirmButton"); }));
    // The count ends exactly at the account's experience, 80 + 220.
    EXPECT_EQ(screen_->shownExp, 300);
    EXPECT_FALSE(Shown("Panel/ConfirmReStart"));
    EXPECT_EQ(screen_->rankUpsShown, 2);
    // Without a deck there is no unit to show, so the slots stay inactive.
    for (BattleResultUnitSlotCtr* slot : screen_->unitSlots())
        EXPECT_FALSE(slot->gameObject()->activeSelf());
}

TEST_F(BattleResultScreenTest, StarsShowOnlyWhereTheAreaAndTheWayInAllowThem) {
    // Nothing in this test touches an announcement, so no rank-up may come up and hold the screen.
    account().player_level = 1;
    // slotShown is about the star panel itself and filled about the stars lit in it; a row can
    // show the panel with no star lit.
    struct Row {
        const char* name;
        AreaType type;
        int stars;
        const char* before;
        bool slotShown;
        int filled;
    };
    // Three stars earned are still three different outcomes here: very hard story and the lobby
    // show the panel with none filled, and a daily that was not entered from the dungeon scene
    // hides it.
    const Row rows[] = {
        {"hard story", AreaType::STORY_HARD, 2, "MainStoryScene", true, 2},
        {"very hard story: title only", AreaType::STORY_VERY_HARD, 3, "MainStoryScene", true, 0},
        {"no stars", AreaType::DUNGEON, 0, "RealDungeonScene", false, 0},
        {"daily not from the dungeon scene", AreaType::DAILY, 3, "MainStoryScene", false, 0},
        {"from the lobby", AreaType::STORY_HARD, 3, "MainScene", true, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The scene the player came from decides about the stars, so it is set before the screen
        // is initialised.
        SceneManager::Ins()->s_beforeScene = row.before;
        BattleResultCtr* screen = BattleResultCtr::Create(root_->transform());
        screen->InitBattleResult(AddArea(1300 + static_cast<int>(row.type), row.type), row.stars);
        engine::GameObject* slot =
            engine::kit::Child(screen->gameObject(), "Panel/GetStarPanel/Logo/StarSlot");
        // The stars are lit over time; the number is final once the result has finished.
        ASSERT_TRUE(StepUntil([&] { return screen->resultFinished; }));
        EXPECT_EQ(slot->activeSelf(), row.slotShown);
        EXPECT_EQ(screen->starsFilled, row.filled);
    }
}

// The last battle of a series ends it: the reward popup then waits for the player.
TEST_F(BattleResultScreenTest, TheLastBattleOfASeriesWaitsForThePlayer) {
    account().player_level = 1;
    // The current count equals the maximum, 3 of 3, which makes this battle the last of its
    // series.
    battleData().isRepeat = true;
    battleData().curRepeatCount = 3;
    battleData().maxRepeatCount = 3;
    npc_reward reward;
    reward.npc_num = 2;
    reward.npc_reward_id = 310001;
    reward.npc_reward_count = 2;
    // This reward carries only npc_num and no item id, so it has to drop out of the list.
    npc_reward none;
    none.npc_num = 1;
    battleData().battle_npc_reward_List = {reward, none};
    SceneManager::Ins()->s_currentScene = "BattleScene";
    screen_->InitBattleResult(AddArea(1201, AreaType::STORY_HARD), 1);
    // Read without a step in between: the series is ended by InitBattleResult itself.
    EXPECT_FALSE(battleData().isRepeat);
    ASSERT_NE(screen_->rewardPopup(), nullptr);
    ASSERT_TRUE(StepUntil([&] { return screen_->rewardPopup()->gameObject()->activeSelf(); }));
    ASSERT_EQ(screen_->rewardList.size(), 1u) << "a reward without an item is not listed";
    ASSERT_EQ(screen_->rewardPopup()->rewardList.size(), 1u);
    EXPECT_EQ(screen_->rewardPopup()->rewardList[0], RewardItemInfo(310001, 2, false));
    // Six seconds without input must leave the popup open, and the confirm button waits behind it.
    RunSeconds(6);
    EXPECT_TRUE(screen_->rewardPopup()->gameObject()->activeSelf());
    EXPECT_FALSE(Shown("Panel/ConfirmButton"));
}

// A guild boss battle shows its damage and the season rank instead of the rest; a tap on the
// background leaves it, and does nothing on an ordinary result.
TEST_F(BattleResultScreenTest, GuildBossSummaryShowsDamageAndRankAndLeavesOnTheBackground) {
    SceneManager* sm = SceneManager::Ins();
    // This is the scene that the tap on the background has to lead back to.
    sm->s_beforeScene = "GuildScene";
    auto tapBackground = [](BattleResultCtr* screen) {
        engine::GameObject* bg = engine::kit::Child(screen->gameObject(), "Panel/BlackBG");
        engine::UIEventListener::Get(bg)->onClick(bg);
    };
    const std::string before = sm->requestedScene;
    // The screen from SetUp has not been given a guild boss area, so its background must not
    // request a scene.
    tapBackground(screen_);
    EXPECT_EQ(sm->requestedScene, before);

    engine::GameObject* battle = engine::GameObject::Create("BattleScene");
    // The screen takes the damage from this manager. It is disabled and its coroutines are
    // stopped, so no battle runs beside the test.
    BattleSceneManager* manager = battle->AddComponent<BattleSceneManager>();
    manager->SetEnabled(false);
    manager->StopAllCoroutines();
    // The fraction is dropped in both uses: the label reads 12,345, and the stored total becomes
    // 10000 + 12345 = 22345.
    manager->gve_damage = 12345.7f;
    UserDataManager::Ins()->player_uid = 42;
    // Player 42 starts second with 10000. The new total of 22345 passes 20000, so the mark shows
    // rank 1 and one place gained.
    std::vector<battle_result::GuildBossAttackRow> stored = {{7, 20000}, {42, 10000}};
    auto& services = BattleResultServices::Ins();
    // Both functions work on the local vector by reference, so what the screen writes back can be
    // checked in stored.
    services.guildBossSeasonRows = [&] { return stored; };
    services.setGuildBossSeasonRows = [&](const std::vector<battle_result::GuildBossAttackRow>& rows) {
        stored = rows;
    };
    BattleResultCtr* screen = BattleResultCtr::Create(root_->transform());
    screen->InitBattleResult(AddArea(1101, AreaType::GUILDBOSS), 3);
    ASSERT_TRUE(StepUntil([&] { return screen->resultFinished; }));
    auto label = [&](const char* path) { return TextAt(screen->gameObject(), path); };
    EXPECT_TRUE(engine::kit::Child(screen->gameObject(), "Panel/GvECompletePanel")->activeSelf());
    EXPECT_EQ(label("Panel/GvECompletePanel/labelDamage"), "12,345");
    EXPECT_EQ(label("Panel/GvECompletePanel/Ranking/Label"), "1(1\u25b2)");
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored.back().attack_value_all, 22345);
    tapBackground(screen);
    // The request may still be waiting or may already have become the next scene, so either field
    // counts.
    EXPECT_TRUE(sm->requestedScene == "GuildScene" || sm->s_nextScene == "GuildScene");
    // The service object outlives this test while the functions refer to its local vector, so they
    // are removed before that vector goes away. TearDown restores only the scene services.
    services.guildBossSeasonRows = nullptr;
    services.setGuildBossSeasonRows = nullptr;
}

TEST_F(BattleResultScreenTest, PlayerAtTheMaximumLevelSeesAFullBarAndNoCount) {
    // Level 5 is the maximum set in SetUp, so no further level exists for the bar to count
    // towards.
    account().player_level = 5;
    account().player_exp = 900;
    battleData().SetExpFromThisBattle(0, 50);
    screen_->InitBattleResult(AddArea(1201, AreaType::STORY_HARD), 2);
    ASSERT_TRUE(StepUntil([&] { return Shown("Panel/ConfirmButton"); }));
    EXPECT_EQ(screen_->rankUpsShown, 0);
    EXPECT_FLOAT_EQ(screen_->PlayerBarValue(), 1.0f);
    // The count never starts, so the shown value stays at 900 - 50.
    EXPECT_EQ(screen_->shownExp, 850);
}

// The slot counts on a copy: the owned record keeps its level and experience after the battle.
TEST_F(BattleResultScreenTest, UnitSlotCountsLevelByLevelOnACopy) {
    // The starting experience is exp - gained. In the first row 205 - 140 = 65 lies in level 3,
    // and the count passes 120 and 200 to end 5 points into level 5, which is 100 wide. A gain of
    // 500 on 30 experience starts from 0, passes 20 and ends 10 points into level 2, which is 40
    // wide.
    struct Row {
        const char* name;
        int rare;
        int level;  // the owned record's, after the battle
        int exp;
        int gained;
        // The level that the copy shows right after Init, before any time has passed.
        int startLevel;
        int levelUps;
        std::string lastText;
    };
    // Level 3 begins at 60, 4 at 120, 5 at 200.
    const Row rows[] = {
        {"two level-ups", 3, 5, 205, 140, 3, 2, "[FFFE00]5[FFFFFF] / 100"},
        {"a gain above the unit's experience counts from 0", 3, 2, 30, 500, 1, 1, "[FFFE00]10[FFFFFF] / 40"},
        {"a gain of exactly the unit's experience counts from 0", 3, 2, 30, 30, 1, 1,
         "[FFFE00]10[FFFFFF] / 40"},
        {"no gain keeps the starting colours", 3, 3, 70, 0, 3, 0, "[fff157]10[fffde7] / 60"},
        {"at the cap of rarity 4", 4, 80, 63300, 400, 80, 0, "MAX LEVEL"},
        {"level 90 of rarity 5 still counts", 5, 90, 80200, 10, 90, 0, "[FFFE00]100[FFFFFF] / 1800"},
    };
    Find("Panel/CharacterPanel")->SetActive(true);  // the screen shows it before the slots start
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        p_unit owned;
        owned.unit_uid = 77;
        owned.rare_type = row.rare;
        owned.unit_level = row.level;
        owned.unit_exp = row.exp;
        units().p_Unit_List = {owned};
        // The same slot is used for all rows, so Init must also clear the level-ups and the text
        // of the row before.
        BattleResultUnitSlotCtr* slot = screen_->unitSlots()[0];
        slot->gameObject()->SetActive(true);
        slot->Init(units().p_Unit_List[0], row.gained, false, 0);
        // A unit at its rarity's cap is not wound back: 63300 - 400 = 62900 lies below the 63200
        // at which level 80 begins, yet the slot starts at level 80.
        EXPECT_EQ(slot->shownUnit()->unit_level, row.startLevel);
        ASSERT_TRUE(StepUntil([&] { return !slot->counting; }));
        EXPECT_EQ(slot->levelUps, row.levelUps);
        EXPECT_EQ(slot->ExpText(), row.lastText);
        // The count never passes the owned record's experience, also when the stated gain is
        // larger than it.
        EXPECT_LE(slot->shownExp, row.exp);
        // The slot was given a reference into the owned list, so a count on the record itself
        // would show here.
        EXPECT_EQ(units().p_Unit_List[0].unit_level, row.level);
        EXPECT_EQ(units().p_Unit_List[0].unit_exp, row.exp);
    }
}

// A level table that ends below the rarity's cap (the sample's ends at 60) holds no experience for the
// level after its top: the top is as far as a unit goes, so it reads "MAX LEVEL" with a full bar there.
TEST_F(BattleResultScreenTest, UnitSlotAtTheLevelTablesTopReadsMaxLevel) {
    auto& levels = tables().data_r_unit_need_exp;
    // remove_if only moves the kept rows to the front; erase then cuts off what is left behind
    // them.
    levels.erase(std::remove_if(levels.begin(), levels.end(),
                                [](const r_unit_need_exp& r) { return r.unit_level > 60; }),
                 levels.end());
    // A unit below its rarity's cap is wound back even when it stands on the table's top: 35500 -
    // 1500 = 34000 lies in level 58, so it climbs two levels. In the last row 34300 - 34220 = 80
    // of 35400 - 34220 = 1180 points are shown. Rarity 1 at level 50 is at its own cap and starts
    // there without counting.
    struct Row {
        const char* name;
        int rare;
        int level;  // the owned record's, after the battle
        int exp;
        int gained;
        int startLevel;
        int levelUps;
        std::string lastText;
    };
    // Level 58 begins at 33060, 59 at 34220, 60 at 35400.
    const Row rows[] = {
        {"at the top, past its first point", 5, 60, 37600, 500, 60, 0, "MAX LEVEL"},
        {"at the top of a rarity whose cap is below it", 1, 50, 24500, 100, 50, 0, "MAX LEVEL"},
        {"climbing onto the top", 5, 60, 35500, 1500, 58, 2, "MAX LEVEL"},
        {"below the top still counts", 5, 59, 34300, 50, 59, 0, "[FFFE00]80[FFFFFF] / 1180"},
    };
    Find("Panel/CharacterPanel")->SetActive(true);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        p_unit owned;
        owned.unit_uid = 78;
        owned.rare_type = row.rare;
        owned.unit_level = row.level;
        owned.unit_exp = row.exp;
        units().p_Unit_List = {owned};
        BattleResultUnitSlotCtr* slot = screen_->unitSlots()[0];
        slot->gameObject()->SetActive(true);
        slot->Init(units().p_Unit_List[0], row.gained, false, 0);
        EXPECT_EQ(slot->shownUnit()->unit_level, row.startLevel);
        ASSERT_TRUE(StepUntil([&] { return !slot->counting; }));
        EXPECT_EQ(slot->levelUps, row.levelUps);
        EXPECT_EQ(slot->ExpText(), row.lastText);
        // No row starts above its owned level, so this asks the copy to end at the owned level.
        EXPECT_EQ(slot->shownUnit()->unit_level, std::max(row.startLevel, row.level));
    }
}

TEST_F(BattleResultScreenTest, RestartButtonsStopAtTheFirstFailedCheck) {
    p_daily_quest today;
    // Three plays are used, and the quest below allows three a day, so the daily limit is reached
    // exactly.
    today.quest_id[0] = 351101;
    today.quest_count[0] = 3;
    // The function keeps its own copy of the record. It replaces a shared service, which TearDown
    // puts back.
    BattleSceneServices::Ins().dailyQuest = [today] { return std::optional<p_daily_quest>(today); };
    r_quest quest;
    quest.quest_id = 351101;
    quest.unit_id = 3;
    tables().data_r_quest_list = {quest};
    struct Row {
        const char* name;
        AreaType type;
        int quest;
        int capsules;
        const char* popup;  // nullptr: the retry panel opens
    };
    const Row rows[] = {
        {"daily limit reached", AreaType::DAILY, 351101, 0, "POPUP_TODAY_USE_ALL_TIMES"},
        {"too little food", AreaType::STORY_NORMAL, 0, 30, "MAIN_FOOD_EMPTY_POPUP"},
        {"fine", AreaType::STORY_NORMAL, 0, 5, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        r_area area;
        area.area_id = 4100;
        area.area_type = row.type;
        area.quest_id = row.quest;
        area.need_capsule = row.capsules;
        // The area is set directly, since the buttons read it when pressed and no full result has
        // to run first.
        screen_->resultArea = area;
        // The button is switched on by hand because the step that shows the continue buttons is
        // not run here.
        Find("Panel/ConfirmReStart")->SetActive(true);
        ASSERT_TRUE(Press("Panel/ConfirmReStart"));
        Step();
        if (row.popup) {
            EXPECT_NE(PopupText().find(row.popup), std::string::npos) << PopupText();
            EXPECT_FALSE(Shown("BattleReTry"));
            // The retry button of an open panel runs the same checks.
            Find("BattleReTry")->SetActive(true);
            // The first popup has to be gone before the next press, or its text would still be
            // found and the second check would prove nothing. Two frames let the destruction
            // finish.
            engine::Object::Destroy(PopUpManager::Instance()->popupObject.get());
            Step(2);
            ASSERT_TRUE(Press("BattleReTry/buttonRetry"));
            Step();
            EXPECT_NE(PopupText().find(row.popup), std::string::npos) << PopupText();
            // The rows share one screen, so the popup and the retry panel are cleared before the
            // next one.
            engine::Object::Destroy(PopUpManager::Instance()->popupObject.get());
            Find("BattleReTry")->SetActive(false);
            Step(2);
        } else {
            EXPECT_EQ(PopupText(), "");
            EXPECT_TRUE(Shown("BattleReTry"));
        }
    }
}

// The repeat switch of the result: 25 capsules at 6 a battle give at most 4; confirming starts the
// series in the battle data; the button does nothing while a series runs.
TEST_F(BattleResultScreenTest, RepeatSettingsStartASeriesOfAtMostTheFoodAllows) {
    r_area area;
    area.area_id = 4100;
    area.area_type = AreaType::STORY_NORMAL;
    area.need_capsule = 6;
    screen_->resultArea = area;
    RepeatBattleCtr* repeat = screen_->repeatSetting();
    int started = 0;
    // The callback counts how often the settings are confirmed.
    repeat->init(area, [&] { ++started; });
    EXPECT_EQ(repeat->maximum, 4);
    EXPECT_EQ(repeat->count, 1);
    // The count is already at its lower end and must stay at 1.
    repeat->OnClickDown(nullptr);
    EXPECT_EQ(repeat->count, 1);
    repeat->OnClickMax(nullptr);
    EXPECT_EQ(repeat->Text("RepeatCount/labelRepeatCount"), "4");
    // Four battles at 6 capsules use 24 of the 25.
    EXPECT_EQ(repeat->Text("FoodCheck/labelAfterFood"), "1");
    // This story stage has no limit on its plays, so there is no number to show.
    EXPECT_EQ(repeat->Text("ChallengeCheck/labelCurChallenge"), "-");
    // Confirming calls the callback once and writes the series into the battle data. The current
    // count starts at 0 because no battle of the series has been fought yet.
    repeat->OnClickSetting(nullptr);
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(battleData().isRepeat);
    EXPECT_EQ(battleData().maxRepeatCount, 4);
    EXPECT_EQ(battleData().curRepeatCount, 0);
    // A running series ignores the repeat button.
    Find("BattleReTry")->SetActive(true);
    // The press itself succeeds; that the panel stays open shows that nothing followed from it.
    ASSERT_TRUE(Press("BattleReTry/buttonRepeat"));
    EXPECT_TRUE(Shown("BattleReTry"));
}

// Gacha and supply opened by one battle: two pages in check order, each leading on with "COMMON_OK",
// the gacha guide started for the player's tutorial, and the last page moving to the supply's scene.
TEST_F(BattleResultScreenTest, OpenedContentsShowOnePageEachAndMoveToTheLast) {
    // This table is shared and separate from the fixture's tables, so it is emptied before the
    // rows are added.
    BattleResultContentsOpenCtr::ContentOpenTable() = {};
    for (auto [content, area] : {std::pair<const char*, int>{"gacha", 1010103}, {"supply", 1010201}}) {
        r_content_open row;
        row.content = content;
        row.area_id = area;
        BattleResultContentsOpenCtr::ContentOpenTable().push_back(row);
    }
    // tutorial_condition holds the id of the area that opens the content, which ties a tutorial to
    // its row in the open table. The second reward has id 0 and must not be shown.
    auto tutorial = [](int id, r_tutorial::TutorialKind kind, int area, int rewardId) {
        r_tutorial t;
        t.tutorial_id = id;
        t.tutorial_kind = kind;
        t.tutorial_condition = area;
        t.rewards = {{rewardId, 5, 0}, {0, 0, 0}};
        return t;
    };
    tables().RefTutorials = {tutorial(891002, r_tutorial::TutorialKind::GACHA, 1010103, 0),
                             tutorial(891100, r_tutorial::TutorialKind::SUPPLY, 1010201, 310001)};
    // The account stands at the gacha tutorial, so that guide starts and the one for supply does
    // not.
    account().tutorial = 891002;
    std::vector<int> guides;
    BattleResultServices::Ins().openContentGuide = [&](int guide, const r_tutorial&) {
        guides.push_back(guide);
    };

    // Gacha and supply are closed before the battle; the comparison with the state after it makes
    // exactly these two newly opened.
    p_content_open before;
    before.gacha = 0;
    before.supply = 0;
    const p_content_open after;  // everything open
    BattleResultContentsOpenCtr* notice = screen_->GetContentsOpen();
    std::optional<bool> closed;
    notice->InitContentsOpen(r_area{}, before, after, [&](bool opened) { closed = opened; });
    // The list, the order and the guide are ready when InitContentsOpen returns, while the
    // callback waits until the last page is closed.
    ASSERT_EQ(notice->openedContents.size(), 2u);
    EXPECT_EQ(notice->openedContents[0].first, "GACHA");
    EXPECT_EQ(notice->openedContents[1].first, "SUPPLY_NAME");
    EXPECT_EQ(guides, std::vector<int>{1});
    EXPECT_FALSE(closed.has_value());

    auto* move = engine::kit::Widget<engine::UIButton>(notice->gameObject(), "Panel/Buttons/Move");
    // The page number changes before the button appears, so both are awaited; a click on a button
    // not yet shown would not count as the player's.
    ASSERT_TRUE(StepUntil([&] { return notice->pageShown == 1 && move->gameObject()->activeInHierarchy(); }));
    EXPECT_EQ(notice->MoveLabel(), "COMMON_OK");
    EXPECT_EQ(engine::kit::Child(notice->gameObject(), "Panel/Reward/Gird")->transform()->childCount(), 0)
        << "a reward with id 0 shows no item";
    ASSERT_TRUE(move->Click());
    ASSERT_TRUE(StepUntil([&] { return notice->pageShown == 2 && move->gameObject()->activeInHierarchy(); }));
    EXPECT_EQ(notice->MoveLabel(), "COMMON_OK");
    // Supply has one real reward and one with id 0, so a single item is created.
    EXPECT_EQ(engine::kit::Child(notice->gameObject(), "Panel/Reward/Gird")->transform()->childCount(), 1);
    ASSERT_TRUE(move->Click());
    ASSERT_TRUE(StepUntil([&] { return closed.has_value(); }));
    // The callback's value tells whether anything was opened; here it is true, in the test below
    // false.
    EXPECT_TRUE(*closed);
    SceneManager* sm = SceneManager::Ins();
    EXPECT_TRUE(sm->requestedScene == "MainScene" || sm->s_nextScene == "MainScene");
}

TEST_F(BattleResultScreenTest, NothingNewlyOpenedClosesTheNoticeAtOnce) {
    BattleResultContentsOpenCtr* notice = screen_->GetContentsOpen();
    // The same object serves as the state before and after, so no content can differ.
    const p_content_open same;
    for (bool withArea : {true, false}) {
        std::optional<bool> closed;
        notice->InitContentsOpen(withArea ? std::optional<r_area>(r_area{}) : std::nullopt, same, same,
                                 [&](bool opened) { closed = opened; });
        // No step is run before this check: with nothing to show, the callback must be called
        // within InitContentsOpen.
        ASSERT_TRUE(closed.has_value());
        EXPECT_FALSE(*closed);
        EXPECT_FALSE(notice->gameObject()->activeSelf());
    }
}

// A page unfolds: the backdrop grows from a flat line in 0.3 s and is waited for, then the title grows
// in 0.2 s beside the beam, and the move button comes only after the 0.5 s pause and the rewards.
TEST_F(BattleResultScreenTest, AnOpenedContentsPageGrowsItsBackdropThenItsTitle) {
    // One content is enough here, since the test follows the timing of a single page.
    r_content_open where;
    where.content = "supply";
    where.area_id = 1010201;
    BattleResultContentsOpenCtr::ContentOpenTable() = {where};
    r_tutorial supply;
    supply.tutorial_id = 891100;
    supply.tutorial_kind = r_tutorial::TutorialKind::SUPPLY;
    supply.tutorial_condition = 1010201;
    supply.rewards = {{310001, 5, 0}};
    tables().RefTutorials = {supply};
    p_content_open before;
    before.supply = 0;
    BattleResultContentsOpenCtr* notice = screen_->GetContentsOpen();
    auto* title = engine::kit::Widget<engine::UISprite>(notice->gameObject(), "Panel/TitleGrid/Sprite");
    // The atlas is set before the page opens, so that the title finds the image named after its
    // tutorial and can take its width of 212.
    title->SetAtlas(engine::UIAtlas::FromJson(
        {{"name", "ContentTitles"},
         {"sprites", {{{"name", "text_891100"}, {"width", 212}, {"height", 58}}}}}));
    notice->InitContentsOpen(r_area{}, before, p_content_open{}, [](bool) {});
    engine::GameObject* root = notice->gameObject();
    EXPECT_EQ(title->spriteName(), "text_891100");
    EXPECT_EQ(title->width(), 212) << "sized to its image";
    auto scaleY = [&](const char* path) {
        return engine::kit::Child(root, path)->transform()->localScale().y;
    };
    auto shown = [&](const char* path) { return engine::kit::Child(root, path)->activeInHierarchy(); };

    // These values are read before any frame has run, so the flat starting state has to be set by
    // InitContentsOpen and would otherwise flash up at full size.
    ASSERT_EQ(notice->pageShown, 1);
    EXPECT_EQ(scaleY("Panel/PanelBG"), 0.0f);
    EXPECT_EQ(scaleY("Panel/TitleGrid"), 0.0f);
    // Only the height grows; the width is complete from the start.
    EXPECT_EQ(engine::kit::Child(root, "Panel/PanelBG")->transform()->localScale().x, 1.0f);
    EXPECT_FALSE(shown("Panel/beam"));
    EXPECT_FALSE(shown("Panel/Buttons/Move"));
    // Half way through the backdrop's growth (the default ease, out-quad: 0.75 at half time).
    RunSeconds(0.15);
    EXPECT_NEAR(scaleY("Panel/PanelBG"), 0.75f, 0.06f);
    EXPECT_EQ(scaleY("Panel/TitleGrid"), 0.0f) << "the title waits for the backdrop";
    EXPECT_FALSE(shown("Panel/beam"));

    // The beam marks the moment when the backdrop is done and the title begins, so the times below
    // count from here.
    ASSERT_TRUE(RunUntil([&] { return shown("Panel/beam"); }, 0.3));
    EXPECT_EQ(scaleY("Panel/PanelBG"), 1.0f);
    // Half of the title's 0.2 s, so the same ease again stands at 0.75. The wider tolerance allows
    // for the frame in which the beam was noticed.
    RunSeconds(0.1);
    EXPECT_NEAR(scaleY("Panel/TitleGrid"), 0.75f, 0.1f);
    RunSeconds(0.15);
    EXPECT_EQ(scaleY("Panel/TitleGrid"), 1.0f);
    EXPECT_FALSE(shown("Panel/Buttons/Move")) << "still within the half-second pause";
    // The item already exists during the pause and is only inactive, which lets the test hold on
    // to it and see it appear later.
    engine::GameObject* reward =
        engine::kit::Child(root, "Panel/Reward/Gird")->transform()->GetChild(0)->gameObject();
    EXPECT_FALSE(reward->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return shown("Panel/Buttons/Move"); }, 0.5));
    EXPECT_TRUE(reward->activeSelf());
    EXPECT_EQ(engine::kit::Child(root, "Panel/TitleGrid")->transform()->localScale(),
              (engine::Vector3{1, 1, 1}));
}

// The victory title: after the white flash its frames play once (15 frames at 30 a second), then the
// still title shows; a title without frames goes straight to the still one.
TEST_F(BattleResultScreenTest, TheVictoryTitlePlaysItsFramesOnceThenStandsStill) {
    account().player_level = 1;
    nlohmann::json atlas = {{"name", "VictoryFrames"}, {"sprites", nlohmann::json::array()}};
    // The numbers are padded to two digits, so the names sort as text in the order of the frames:
    // victory_02 comes before victory_10.
    for (int i = 1; i <= 15; ++i)
        atlas["sprites"].push_back({{"name", "victory_" + std::string(i < 10 ? "0" : "") + std::to_string(i)},
                                    {"width", 300},
                                    {"height", 120}});
    std::shared_ptr<engine::UIAtlas> frames = engine::UIAtlas::FromJson(atlas);
    ASSERT_NE(frames, nullptr);
    for (bool withFrames : {true, false}) {
        SCOPED_TRACE(withFrames ? "15 frames" : "no frames");
        // A new screen for each round, since the title plays once and then stays still.
        BattleResultCtr* screen = BattleResultCtr::Create(root_->transform());
        engine::GameObject* title =
            engine::kit::Child(screen->gameObject(), "Panel/GetStarPanel/Victory/VictoryAnimation");
        auto* still =
            engine::kit::Widget<engine::UISprite>(screen->gameObject(), "Panel/GetStarPanel/Victory/Victory");
        ASSERT_NE(title, nullptr);
        auto* sprite = title->GetComponent<engine::UISprite>();
        auto* animation = title->GetComponent<engine::UISpriteAnimation>();
        ASSERT_NE(animation, nullptr);
        if (withFrames)
            sprite->SetAtlas(frames);
        screen->InitBattleResult(AddArea(withFrames ? 1401 : 1402, AreaType::STORY_HARD), 2);
        // The title object stays inactive until the white flash is over.
        EXPECT_FALSE(title->activeSelf());
        ASSERT_TRUE(RunUntil([&] { return title->activeSelf(); }, 3.0));
        EXPECT_EQ(still->alpha(), 0.0f);
        if (withFrames) {
            EXPECT_TRUE(animation->isPlaying());
            EXPECT_EQ(sprite->spriteName(), "victory_01");
            // 0.25 s at 30 frames a second is 7.5 frames, so the index may be 7 with one frame
            // either way.
            RunSeconds(0.25);
            EXPECT_TRUE(title->activeSelf());
            EXPECT_NEAR(animation->frameIndex(), 7, 1) << "half way through the frames";
            EXPECT_EQ(still->alpha(), 0.0f);
            // After 0.4 s in total 12 of the 15 frames have passed, so the title must still be
            // there.
            RunSeconds(0.15);
            EXPECT_TRUE(title->activeSelf()) << "0.4 s in, frames still to show";
        }
        // The 15 frames last 0.5 s, which leaves 0.1 s and some room. Without frames the title
        // object has to go almost at once.
        ASSERT_TRUE(RunUntil([&] { return !title->activeSelf(); }, withFrames ? 0.2 : 0.05));
        EXPECT_EQ(still->alpha(), 1.0f);
        if (withFrames) {
            EXPECT_EQ(sprite->spriteName(), "victory_15") << "stops on its last frame";
        }
    }
}

// The continue row: three buttons after a story stage with a next stage; restart and confirm moved side
// by side through their anchor offsets where the next button is hidden; the confirm button alone
// keeps its place.
TEST_F(BattleResultScreenTest, TheContinueButtonsStandSideBySideThroughTheirAnchors) {
    // Area 1502 is there to give 1501 a next stage; the daily and the character story have none.
    AddArea(1501, AreaType::STORY_NORMAL);
    AddArea(1502, AreaType::STORY_NORMAL);
    AddArea(1601, AreaType::DAILY);
    AddArea(1701, AreaType::CHARACTER_STORY);
    // The centre is the middle of the two offsets and the width their difference: 159 and 437 give
    // 298 and 278.
    struct Button {
        bool shown;
        float x;          // centre
        int left, right;  // anchor offsets
    };
    struct Row {
        const char* what;
        int area;
        Button confirm, restart, next;
    };
    // Without the next button, restart and confirm each move 139, half a button's width, towards
    // the middle, which leaves 40 between them. Hidden buttons are listed with the places they
    // keep, so moving one by mistake would also be noticed.
    const Row rows[] = {
        {"story with a next stage",
         1501,
         {true, 298, 159, 437},
         {true, -298, -437, -159},
         {true, 0, -139, 139}},
        {"daily: two side by side",
         1601,
         {true, 159, 20, 298},
         {true, -159, -298, -20},
         {false, 0, -139, 139}},
        {"character story: confirm alone",
         1701,
         {true, 298, 159, 437},
         {false, -298, -437, -159},
         {false, 0, -139, 139}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        BattleResultCtr* screen = BattleResultCtr::Create(root_->transform());
        Step();
        // The area must have been added above, since the lookup's result is dereferenced without a
        // check.
        screen->resultArea = *Area(row.area);
        screen->ShowContinueButtons();
        Step(3);  // the anchors hold frame after frame
        for (auto [path, b] :
             {std::pair{"Panel/ConfirmButton", row.confirm}, std::pair{"Panel/ConfirmReStart", row.restart},
              std::pair{"Panel/ConfirmNext", row.next}}) {
            SCOPED_TRACE(path);
            engine::GameObject* go = engine::kit::Child(screen->gameObject(), path);
            auto* w = go->GetComponent<engine::UIWidget>();
            EXPECT_EQ(go->activeSelf(), b.shown);
            // Offsets and position are checked together: a position changed without its offsets
            // would be undone when the anchors are applied again.
            EXPECT_EQ(w->leftAnchor.absolute, b.left);
            EXPECT_EQ(w->rightAnchor.absolute, b.right);
            EXPECT_EQ(go->transform()->localPosition().x, b.x);
            EXPECT_EQ(w->width(), b.right - b.left);
            EXPECT_EQ(go->transform()->localPosition().y, -520.0f);
        }
    }
}

// Wraps the effect so that its end can be observed: the flag is set only after the awaited effect
// has returned. Both pointers are used after the first suspension, so what they point to has to
// live until the coroutine ends.
engine::Routine RunRankUpEffect(BattleResult_RankUp_Ctr* rankUp, bool* ended) {
    co_await rankUp->Start_Effect();
    *ended = true;
}

// The rank-up entrance on a fine clock: the background fades to 0.6 while the values unfold, the
// title flashes white and settles, then the seven labels fade in one by one over 1.3 s; a touch during
// the reveal parks the widget at once and the effect ends with the reveal, back at rest.
TEST_F(BattleResultScreenTest, TheRankUpEntranceFadesInTurnAndATouchEndsItAfterTheReveal) {
    BattleResult_RankUp_Ctr* rankUp = screen_->rankUp();
    engine::GameObject* root = rankUp->gameObject();
    root->SetActive(true);
    rankUp->Init_BattleResult_RankUp(1);
    auto alpha = [&](const char* path) { return engine::kit::Widget<engine::UIWidget>(root, path)->alpha(); };
    auto unfolded = [&] { return engine::kit::Child(root, "OutPanel")->transform()->localScale().y; };
    auto shown = [&](const char* path) { return engine::kit::Child(root, path)->activeSelf(); };
    // Listed in the order in which they fade in, which the checks by index below rely on.
    const char* labels[] = {"OutPanel/Rank/Previous_Label",      "OutPanel/Rank/After_Labe",
                            "OutPanel/InPanel/Food/Label_Title", "OutPanel/InPanel/Food/Previous_Label",
                            "OutPanel/InPanel/Food/After_Label", "OutPanel/InPanel/AddFood/Label_Title",
                            "OutPanel/InPanel/AddFood/Label"};
    // Steps of 1/1200 s keep the error of a frame far below the tolerances used for these short
    // fades.
    const double dt = 1.0 / 1200;
    double now = 0;
    // Advances to a moment counted from the last reset of now, so the times passed to it have to
    // rise.
    auto at = [&](double t) {
        RunSeconds(t - now, dt);
        now = t;
    };
    bool ended = false;
    rankUp->StartCoroutine(RunRankUpEffect(rankUp, &ended));
    // The widget comes into view as soon as the effect starts, before a frame has run.
    EXPECT_FALSE(rankUp->Parked());

    at(0.15);  // out-quad half way: 0.75; the background 0.3 of its way
    EXPECT_NEAR(unfolded(), 0.75f, 0.02f);
    // At 0.3 of its way the ease has covered 1 - 0.7 * 0.7 = 0.51 of the fade to 0.6.
    EXPECT_NEAR(alpha("Black_Spr"), 0.6f * 0.51f, 0.02f);
    EXPECT_FALSE(shown("Rankup_Title/beam"));
    ASSERT_TRUE(RunUntil([&] { return shown("Rankup_Title/beam"); }, 0.3, dt));
    EXPECT_EQ(unfolded(), 1.0f);
    EXPECT_TRUE(shown("Rankup_Title/star"));
    EXPECT_TRUE(shown("FireCracker"));
    EXPECT_EQ(alpha("Rankup_Title/Title/Title_w"), 1.0f);
    now = 0;  // from here on, times count from the title's flash
    at(0.05);
    // Half of a 0.1 s fade, which the ease shows as 0.75.
    EXPECT_NEAR(alpha("Rankup_Title/Title"), 0.75f, 0.03f);
    EXPECT_EQ(alpha("Rankup_Title/Title/Title_w"), 1.0f) << "the white waits 0.1 s";
    at(0.25);
    // The white began to fade at 0.1 s and is half way through 0.3 s, so a quarter of it is left.
    EXPECT_NEAR(alpha("Rankup_Title/Title/Title_w"), 0.25f, 0.03f);
    at(0.45);
    EXPECT_EQ(alpha("Rankup_Title/Title/Title_w"), 0.0f);
    EXPECT_EQ(alpha("Rankup_Title/Title"), 1.0f);
    EXPECT_NEAR(alpha("Black_Spr"), 0.6f, 1e-4);
    for (const char* label : labels)
        EXPECT_EQ(alpha(label), 0.0f) << label;
    at(0.6);
    // The first label is half way through its fade while the second has not started, so the labels
    // do not overlap here.
    EXPECT_NEAR(alpha(labels[0]), 0.75f, 0.03f);
    EXPECT_NEAR(alpha(labels[1]), 0.0f, 0.02f) << "about to begin";
    at(0.85);  // the second group began after a pause
    EXPECT_EQ(alpha(labels[1]), 1.0f);
    // A quarter of the way gives 1 - 0.75 * 0.75 = 0.4375.
    EXPECT_NEAR(alpha(labels[2]), 0.4375f, 0.03f);
    EXPECT_EQ(alpha(labels[3]), 0.0f);
    at(1.0);
    root->transform()->SetLocalPosition({10000, 10000, 0});  // what a touch on the background does
    // Parked is true without a step, so it follows from the position alone.
    EXPECT_TRUE(rankUp->Parked());
    at(1.75);
    // The reveal began about 0.5 s after the flash and lasts 1.3 s, so it ends near 1.8, between
    // this check and the one at 1.85. The touch at 1.0 does not shorten it.
    EXPECT_FALSE(ended) << "the reveal runs its 1.3 s";
    EXPECT_EQ(alpha(labels[6]), 1.0f);
    at(1.85);
    EXPECT_TRUE(ended);
    // The effect puts its parts back into their starting state, so the widget can be shown again
    // for the next rank-up.
    EXPECT_EQ(unfolded(), 0.0f);
    EXPECT_EQ(alpha("Black_Spr"), 0.0f);
    EXPECT_FALSE(shown("Rankup_Title/beam"));
    for (const char* label : labels)
        EXPECT_EQ(alpha(label), 0.0f) << label;
}

}  // namespace
