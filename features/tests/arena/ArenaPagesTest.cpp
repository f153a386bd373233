// The battle-log detail, the damage report, the ranking and the hall of fame as the scene file
// builds them, filled from records set here (the pages' fetches answer at once).
#include <memory>
#include <string>
#include <vector>

#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "engine/core/Debug.h"
#include "engine/core/Template.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "features/arena/ArenaBattlelogPages.h"
#include "features/arena/ArenaClasses.h"
#include "features/arena/ArenaRankingPages.h"
#include "features/arena/ArenaWidgets.h"
#include "features/tests/arena/ArenaFixture.h"
#include "units/UnitClasses.h"

namespace {

using arena_test::ArenaFixture;
using engine::GameObject;

// The uid the fixture gives the signed-in player. Log() puts it on the attacking or defending
// side, and the pages find the player's own side by it, so the two values must stay equal.
constexpr int kMe = 1042;

// Loads the real arena scene for each test and drives its pages through the controller's page
// pointers. A test fills records, hands them to a page or puts them in the arena's data, opens the
// page, then reads sprites, labels and active flags back by their path in the object tree. The
// paths are therefore part of what is tested: renaming a node in the scene breaks the checks that
// name it.
class ArenaPagesTest : public ArenaFixture {
  protected:
    // The base set-up comes first because it creates the engine and the managers used here. The
    // two Register calls precede the scene load, so the component classes are known when the
    // scene's objects are built.
    void SetUp() override {
        ArenaFixture::SetUp();
        RegisterArenaClasses();
        RegisterUnitClasses();
        // Replaces the master unit table with just the ids Log() uses, four per side. The detail
        // test relies on 999999 being absent, and the report test on the "U" + id names.
        auto& units = InitGameManager::Ins()->data_r_unit_list;
        units.clear();
        for (int id : {111001, 111002, 111003, 111004, 121001, 121002, 121003, 121004}) {
            r_unit u;
            u.unit_id = id;
            u.name = "U" + std::to_string(id);
            units.push_back(u);
        }
        std::string error;
        ASSERT_TRUE(engine().scenes().LoadSceneNow("ArenaScene", &error)) << error;
        arena = ArenaSceneManager::Ins();
        ASSERT_NE(arena, nullptr);
        // Switched off after the load and before the first Step, so the controller's start finds
        // the flag already cleared and fetches nothing.
        arena->runStartFlow = false;
        Step();
        root = arena->gameObject();
    }

    // Builds one slot's unit. Unit(0, 0, 0) stands for an empty slot: the pointer is still set,
    // and the zero ids mark it as empty.
    static std::shared_ptr<const p_arena_battlelog_unit> Unit(int uid, int id, int attack, int damage = 0,
                                                              int heal = 0) {
        auto u = std::make_shared<p_arena_battlelog_unit>();
        u->unit_uid = uid;
        u->unit_id = id;
        u->attack_point = attack;
        u->damage_point = damage;
        u->heal_point = heal;
        return u;
    }
    // The player attacked with units 111001..111004 and their `attack` points against a full defence.
    static p_arena_battlelog Log(std::array<int, 4> attack, bool playerAttacks = true) {
        p_arena_battlelog log;
        log.battle_result = 1;
        // Only the uids change places. `attack` always fills the attack slots, so with
        // playerAttacks false the player owns the defence units and their fixed points.
        log.attack_player_uid = playerAttacks ? kMe : 77;
        log.defence_player_uid = playerAttacks ? 77 : kMe;
        for (int i = 0; i < 4; ++i) {
            log.attack_slots[i] = Unit(10 + i, 111001 + i, attack[i]);
            // The defence deals 10, 20, 30 and 40 points in slot order, so a report sorted from
            // the highest lists it reversed: 40, 30, 20, 10. Damage and heal stay 0 on both sides.
            log.defence_slots[i] = Unit(20 + i, 121001 + i, (i + 1) * 10);
        }
        return log;
    }

    std::string Text(GameObject* at, const std::string& path) { return ::arena::LabelText(at, path); }
    static std::string Sprite(GameObject* at, const std::string& path) {
        GameObject* go = engine::kit::Child(at, path);
        auto* sprite = go ? go->GetComponent<engine::UISprite>() : nullptr;
        return sprite ? sprite->spriteName() : "<none>";
    }
    // Reads the node's own flag, not whether its parents are active. A missing node also gives
    // false, so the path in a negative check has to be exact.
    static bool Active(GameObject* at, const std::string& path) {
        GameObject* go = engine::kit::Child(at, path);
        return go && go->activeSelf();
    }
    // `column` is a row and side such as "ReportSlot/Row1/Player". The result is null when the
    // node or its bar is missing.
    static engine::UIProgressBar* Bar(GameObject* at, const std::string& column) {
        GameObject* go = engine::kit::Child(at, column + "/ProgressBar");
        return go ? go->GetComponent<engine::UIProgressBar>() : nullptr;
    }

    // Neither pointer owns anything: both belong to the loaded scene and are set again by SetUp
    // for each test.
    ArenaSceneManager* arena = nullptr;
    GameObject* root = nullptr;
};

// ---- damage report ----

struct ReportCase {
    const char* name;
    p_arena_battlelog log;
    DamageReport::Tab tab;
    // Each row's player and enemy points ("" for a cleared column) and the player's bar.
    std::array<const char*, 4> player;
    std::array<const char*, 4> enemy;
    // Each bar is the unit's share of its own side's total for the tab, not of both sides
    // together: 700 and 300 out of 1000 give 0.7 and 0.3.
    std::array<float, 4> playerBar;
};

// The cases run through one report object, so each also shows that Init replaces what the case
// before left in the rows. In the three-unit case the total is 50 + 30 + 0 = 80, giving bars of
// 0.625, 0.375 and 0. The unit with 0 points still takes a row, while the empty slot is dropped
// and leaves the fourth player column cleared.
TEST_F(ArenaPagesTest, TheDamageReportPairsBothSidesSortedByTheTabsFigure) {
    p_arena_battlelog threeUnits = Log({50, 40, 30, 0});
    threeUnits.attack_slots[1] = Unit(0, 0, 0);  // an empty second slot
    p_arena_battlelog ties = Log({5, 5, 9, 5});
    const ReportCase cases[] = {
        {"attack points, highest first",
         Log({300, 0, 700, 0}),
         DamageReport::Tab::ATTACK,
         {"700", "300", "0", "0"},
         {"40", "30", "20", "10"},
         {0.7f, 0.3f, 0.0f, 0.0f}},
        {"the player as defender sees the defence on the left",
         Log({1, 2, 3, 4}, false),
         DamageReport::Tab::ATTACK,
         {"40", "30", "20", "10"},
         {"4", "3", "2", "1"},
         {0.4f, 0.3f, 0.2f, 0.1f}},
        {"no heal at all: zero bars, units still shown",
         Log({1, 2, 3, 4}),
         DamageReport::Tab::HEAL,
         {"0", "0", "0", "0"},
         {"0", "0", "0", "0"},
         {0, 0, 0, 0}},
        {"three units: the last row only the other side's",
         threeUnits,
         DamageReport::Tab::ATTACK,
         {"50", "30", "0", ""},
         {"40", "30", "20", "10"},
         {50 / 80.0f, 30 / 80.0f, 0, 0}},
    };
    auto* report = arena->damageReportCtr;
    ASSERT_NE(report, nullptr);
    GameObject* page = report->gameObject();
    for (const ReportCase& c : cases) {
        SCOPED_TRACE(c.name);
        report->Init(c.log, {});
        report->OpenDamageReport();
        // The tab is chosen after opening, because OpenDamageReport goes back to the attack tab
        // and would undo an earlier choice.
        report->OnClickTab(c.tab);
        for (int i = 0; i < 4; ++i) {
            const std::string row = "ReportSlot/Row" + std::to_string(i + 1);
            EXPECT_EQ(Text(page, row + "/Player/ProgressBar/Point"), c.player[i]) << row;
            EXPECT_EQ(Text(page, row + "/Enemy/ProgressBar/Point"), c.enemy[i]) << row;
            ASSERT_NE(Bar(page, row + "/Player"), nullptr);
            EXPECT_NEAR(Bar(page, row + "/Player")->value(), c.playerBar[i], 1e-4) << row;
            // "0" means a unit that scored nothing, "" means no unit. Only the second hides the
            // card and turns the bar transparent; the bar object itself stays in place, which is
            // why it can be read in both cases.
            const bool filled = c.player[i][0] != '\0';
            EXPECT_EQ(Active(page, row + "/Player/PF_UnitCard_S"), filled) << row;
            EXPECT_FLOAT_EQ(Bar(page, row + "/Player")->alpha(), filled ? 1.0f : 0.0f) << row;
        }
    }
    // Equal figures keep their slot order: units 111001, 111002, 111004 behind the 9 of 111003.
    report->Init(ties, {});
    // Opening alone is enough here, as it selects the attack tab whose figures are tied.
    report->OpenDamageReport();
    EXPECT_EQ(Text(page, "ReportSlot/Row1/Player/Name"), "U111003");
    EXPECT_EQ(Text(page, "ReportSlot/Row2/Player/Name"), "U111001");
    EXPECT_EQ(Text(page, "ReportSlot/Row3/Player/Name"), "U111002");
    EXPECT_EQ(Text(page, "ReportSlot/Row4/Player/Name"), "U111004");
}

// Clicks go through the listeners on the scene's own nodes, so the wiring of buttons and
// background is tested along with the page. The selected tab has the plain sprite name, the other
// one the "_b" variant.
TEST_F(ArenaPagesTest, TheDamageReportsTabsAndBackgroundClose) {
    auto* report = arena->damageReportCtr;
    int closed = 0;
    report->Init(Log({1, 2, 3, 4}), [&closed] { ++closed; });
    report->OpenDamageReport();
    GameObject* page = report->gameObject();
    EXPECT_EQ(Sprite(page, "Buttons/Attack"), "pvp_tab_btn1");
    EXPECT_EQ(Sprite(page, "Buttons/Damage"), "pvp_tab_btn1_b");
    engine::GameObject* damage = engine::kit::Child(page, "Buttons/Damage");
    engine::UIEventListener::Get(damage)->onClick(damage);
    EXPECT_EQ(report->tab(), DamageReport::Tab::DAMAGE);
    EXPECT_EQ(Sprite(page, "Buttons/Attack"), "pvp_tab_btn1_b");
    EXPECT_EQ(Sprite(page, "Buttons/Damage"), "pvp_tab_btn1");
    // No unit took damage: the shares of a zero total are empty, not a division by zero.
    EXPECT_FLOAT_EQ(Bar(page, "ReportSlot/Row1/Player")->value(), 0.0f);
    engine::GameObject* bg = engine::kit::Child(page, "BlackBG");
    engine::UIEventListener::Get(bg)->onClick(bg);
    // The background click both runs the callback given to Init, once, and deactivates the page.
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(page->activeSelf());
    // Reopened, the report is back on the attack tab.
    report->OpenDamageReport();
    EXPECT_EQ(report->tab(), DamageReport::Tab::ATTACK);
}

// ---- battle log detail ----

TEST_F(ArenaPagesTest, TheDetailPanelsShowEachSidesCardsAndPortrait) {
    UnitDataManager::Ins()->p_Main_Unit.emplace();
    // 5002 is one of the fixture's two owned units. The portrait is found from this uid through
    // the owned unit to its unit_id 111001, which gives the sprite "111001_V".
    UnitDataManager::Ins()->p_Main_Unit->unit1_uid = 5002;
    r_arena_rank tier;
    tier.tier = 5;
    // The divisor in the win-rate formula; the last two checks depend on it together with the two
    // mmr values.
    tier.constant_win_rate = 400;
    InitGameManager::Ins()->RefArenaRank = {tier};
    p_arena_battlelog log = Log({1, 2, 3, 4});
    log.attack_tier = 5;
    log.defence_tier = 9;  // not in the table
    log.attack_mmr = 1200;
    log.defence_mmr = 1000;
    // Emptying the first defence slot moves the other side's portrait on to the second unit,
    // 121002.
    log.defence_slots[0] = Unit(0, 0, 0);
    log.defence_slots[3] = Unit(29, 999999, 0);  // a unit the master table does not know
    arena->battlelogDetailCtr->InitBattlelogDetail(log);
    GameObject* page = arena->battlelogDetailCtr->gameObject();
    // The player won the attack: the winner panel shows the player's first main unit.
    EXPECT_EQ(Sprite(page, "WinPanel/UnitSlot/PortraitSprite"), "111001_V");
    for (int i = 1; i <= 4; ++i)
        EXPECT_TRUE(Active(page, "WinPanel/UnitDeck/Slot" + std::to_string(i) + "/PF_UnitCard_S"));
    // The other side's portrait is its first unit; its empty and unknown slots hide their cards.
    EXPECT_EQ(Sprite(page, "LosePanel/UnitSlot/PortraitSprite"), "121002_V");
    EXPECT_FALSE(Active(page, "LosePanel/UnitDeck/Slot1/PF_UnitCard_S"));
    EXPECT_TRUE(Active(page, "LosePanel/UnitDeck/Slot2/PF_UnitCard_S"));
    EXPECT_FALSE(Active(page, "LosePanel/UnitDeck/Slot4/PF_UnitCard_S"));
    // Both panels rate against the attacker's tier, each from its own side.
    EXPECT_EQ(Text(page, "WinPanel/Point/WinRate/Value/Label"), "75.97%");
    // The rate is 1 / (1 + 10^((other - own) / 400)). For 1200 against 1000 that is 1 / (1 +
    // 10^-0.5) = 0.7597, and with the sides swapped 0.2403, so the two labels add up to 100%.
    EXPECT_EQ(Text(page, "LosePanel/Point/WinRate/Value/Label"), "24.03%");
}

// A row's portrait is the other side's first unit: the defence's for an attack, the attack's for a
// defence; a side without units keeps the portrait as it was.
TEST_F(ArenaPagesTest, ALogRowShowsTheOtherSidesFirstUnit) {
    // The list's row shape from the scene. It is only cloned, so it stays unchanged for the next
    // case.
    GameObject* shape = engine::kit::Child(root, "ArenaBattlelog/BattlelogList/BattleLogItem");
    ASSERT_NE(shape, nullptr);
    p_arena_battlelog attack = Log({1, 2, 3, 4});
    attack.defence_slots[0] = Unit(0, 0, 0);
    p_arena_battlelog defence = Log({1, 2, 3, 4}, false);
    p_arena_battlelog empty = Log({1, 2, 3, 4});
    for (auto& slot : empty.defence_slots)
        slot = Unit(0, 0, 0);
    struct Case {
        const char* name;
        const p_arena_battlelog* log;
        const char* portrait;
    };
    const Case cases[] = {{"an attack", &attack, "121002_V"},
                          {"a defence", &defence, "111001_V"},
                          {"no units", &empty, "before"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new clone for each case keeps one case's portrait from showing up in the next.
        GameObject* row = engine::Instantiate(shape, shape->transform()->parent());
        // A marker name that no unit produces. The case without units passes only if the row
        // leaves the sprite alone.
        engine::kit::Child(row, "UnitSlot/PortraitSprite")
            ->GetComponent<engine::UISprite>()
            ->SetSpriteName("before");
        row->AddComponent<BattlelogListItem>()->InitBattleLogItem(*c.log);
        EXPECT_EQ(Sprite(row, "UnitSlot/PortraitSprite"), c.portrait);
    }
}

// ---- ranking ----

p_arena_ranking Rank(int rank, int units = 4) {
    // Fills the first `units` slots and leaves the rest without a unit id, which the row shows as
    // hidden cards.
    p_arena_ranking r;
    r.arena_rank = rank;
    r.nickname = "P" + std::to_string(rank);
    r.mmr = 1000 + rank;
    for (int i = 0; i < units; ++i)
        r.slots[i].unit_id = 111001 + i;
    return r;
}

// The mmr condition follows from the tier, so tier 19 needs 1900. With weekly2 left at 0 the
// second reward has neither id nor amount.
r_arena_rank Tier(int tier, int weekly2 = 0) {
    r_arena_rank r;
    r.tier = tier;
    r.mmr_condition = tier * 100;
    r.weekly_reward1_id = 7;
    r.weekly_reward1_amount = 30;
    r.weekly_reward2_id = weekly2;
    r.weekly_reward2_amount = weekly2 ? 5 : 0;
    return r;
}

TEST_F(ArenaPagesTest, TheRankingRowsShowBadgesCardsAndTheUnrankedOwnRow) {
    arena->data().GetArenaRankingList = {Rank(1), Rank(2), Rank(3), Rank(4), Rank(5), Rank(6, 3)};
    // No ranking record for the player: the own row then takes its nickname from the user data,
    // leaves the mmr empty and shows the unranked text.
    arena->data().MyRankingInfo.reset();
    UserDataManager::Ins()->userData->player_nickName = "Me";
    auto* panel = arena->rankingPanelCtr;
    // The first argument stands in for the fetch and calls `done` at once, so the rows exist as
    // soon as RankingPanelOpen returns and no server or Step is needed.
    panel->InitRankingPanel([](std::function<void()> done) { done(); }, {});
    // The rows are copies of the own row: each copy keeps its row component, with nothing skipped.
    std::vector<std::string> warnings;
    // The sink holds a reference to the local list, so the previous one is put back right after
    // the open, before any check can leave the test.
    auto before = engine::Debug::SetSink([&warnings](engine::LogLevel level, std::string_view text) {
        if (level >= engine::LogLevel::Warning)
            warnings.emplace_back(text);
    });
    panel->RankingPanelOpen();
    engine::Debug::SetSink(before);
    EXPECT_TRUE(warnings.empty()) << (warnings.empty() ? "" : warnings.front());
    GameObject* grid = engine::kit::Child(panel->gameObject(), "Ranking/ScrollView/Grid");
    ASSERT_EQ(grid->transform()->childCount(), 6);
    // Ranks 1 to 4 have their own badge; 5 and 6 share the last one, as does the unranked own row.
    const char* badges[] = {"rank_1", "rank_2", "rank_3", "rank_4", "rank_5", "rank_5"};
    for (int i = 0; i < 6; ++i) {
        GameObject* row = grid->transform()->GetChild(i)->gameObject();
        EXPECT_EQ(Sprite(row, "TopRank"), badges[i]) << i;
        EXPECT_EQ(Text(row, "LeftInfo/Nickname"), "P" + std::to_string(i + 1));
    }
    GameObject* last = grid->transform()->GetChild(5)->gameObject();
    EXPECT_TRUE(Active(last, "RightSlot/Slot3/PF_UnitCard_S"));
    EXPECT_FALSE(Active(last, "RightSlot/Slot4/PF_UnitCard_S"));
    GameObject* own = engine::kit::Child(panel->gameObject(), "MyRanking/Panel/RankingItem");
    EXPECT_TRUE(own->activeSelf());
    EXPECT_EQ(Text(own, "LeftInfo/Nickname"), "Me");
    EXPECT_EQ(Sprite(own, "TopRank"), "rank_5");
    EXPECT_EQ(Text(own, "LeftInfo/MmrPoint/Point"), "");
    EXPECT_EQ(Text(own, "TopRank/Label"), TextTranslator::GetText("NO_RANK"));
    EXPECT_FALSE(Active(own, "RightSlot/Slot1/PF_UnitCard_S"));
}

TEST_F(ArenaPagesTest, TheTierTabListsTheTiersHighestFirstWithTheirConditions) {
    // Given out of order, so that 19, 18, 17, 16 in the grid can only come from sorting.
    InitGameManager::Ins()->RefArenaRank = {Tier(16, 9), Tier(17), Tier(19), Tier(18)};
    auto* panel = arena->rankingPanelCtr;
    panel->InitRankingPanel([](std::function<void()> done) { done(); }, {});
    panel->RankingPanelOpen();
    GameObject* page = panel->gameObject();
    GameObject* tab = engine::kit::Child(page, "Tab/RankInfoButton");
    engine::UIEventListener::Get(tab)->onClick(tab);
    EXPECT_EQ(panel->state(), RankingPanel::State::RANKINFO);
    EXPECT_TRUE(Active(page, "RankInfo"));
    EXPECT_FALSE(Active(page, "Ranking"));
    GameObject* grid = engine::kit::Child(page, "RankInfo/Scrollview/Grid");
    ASSERT_EQ(grid->transform()->childCount(), 4);
    const std::string ranking = TextTranslator::GetText("COMMON_RANKING");
    struct Row {
        int tier;
        std::string condition;
    };
    const Row rows[] = {{19, ranking + "1" + TextTranslator::GetText("COMMON_RANK_COUNT")},
                        {18, ranking + "10" + TextTranslator::GetText("MORE_THAN_RANK")},
                        {17, ranking + "50" + TextTranslator::GetText("MORE_THAN_RANK")},
                        {16, ""}};
    for (int i = 0; i < 4; ++i) {
        GameObject* row = grid->transform()->GetChild(i)->gameObject();
        EXPECT_EQ(Sprite(row, "Rank/Emblem"), std::to_string(rows[i].tier));
        EXPECT_EQ(Text(row, "Rank/Info"), rows[i].condition) << rows[i].tier;
        EXPECT_EQ(Text(row, "Info/Category/NeedMMR/Info"), TextTranslator::GetText("COMMON_WIN_POINT") + " " +
                                                               std::to_string(rows[i].tier * 100) + " " +
                                                               TextTranslator::GetText("MORE_THAN"));
    }
    // Tier 16 has a second weekly reward; tier 17 has none, and that slot is transparent.
    auto alpha = [](GameObject* row, const char* path) {
        // For nodes known to carry a widget; a wrong path is not caught here.
        return engine::kit::Child(row, path)->GetComponent<engine::UIWidget>()->alpha();
    };
    // Grid indices follow the sorted order: 3 is tier 16 and 2 is tier 17.
    GameObject* t16 = grid->transform()->GetChild(3)->gameObject();
    GameObject* t17 = grid->transform()->GetChild(2)->gameObject();
    EXPECT_EQ(Sprite(t16, "Info/Category/WeekReward/RewardInfo_2/Icon"), "9");
    EXPECT_EQ(Text(t16, "Info/Category/WeekReward/RewardInfo_2/Label"), "5");
    EXPECT_FLOAT_EQ(alpha(t17, "Info/Category/WeekReward/RewardInfo_2/Icon"), 0.0f);
    EXPECT_FLOAT_EQ(alpha(t17, "Info/Category/WeekReward/RewardInfo_2/Label"), 0.0f);
    EXPECT_EQ(Text(t17, "Info/Category/WeekReward/RewardInfo_1/Label"), "30");
    // Reopened: the panel is back on the ranking tab and the tiers are not built twice.
    panel->RankingPanelOpen();
    EXPECT_EQ(panel->state(), RankingPanel::State::RANKING);
    EXPECT_EQ(grid->transform()->childCount(), 4);
}

// ---- hall of fame ----

p_arena_ranking Famed(int season, const std::string& name, int firstUnit, int secondUnit = 0) {
    // Sets no rank, so a row's place within its season block follows the order of the list.
    p_arena_ranking r;
    r.season_id = season;
    r.nickname = name;
    r.slots[0].unit_id = firstUnit;
    r.slots[1].unit_id = secondUnit;
    return r;
}

TEST_F(ArenaPagesTest, TheHallOfFameGroupsItsRowsBySeason) {
    b_arena_state current;
    current.season_id = 9;
    current.arena_end = engine::DateTime(2026, 12, 31, 0, 0, 0);
    // Season 9 has no rows of its own, so it adds no block; it only supplies the end date.
    arena->data().GetArenaState = current;
    arena->data().GetBeforeArenaStateList.clear();
    arena->data().GetHallOfFameList = {Famed(3, "A", 0, 111002), Famed(2, "B", 111001), Famed(3, "C", 111003),
                                       Famed(3, "D", 0)};
    auto* hof = arena->arenaHallOfFame;
    hof->SetActions([](std::function<void()> done) { done(); }, {});
    hof->HallOfFameOpen();
    GameObject* grid = engine::kit::Child(hof->gameObject(), "ScrollView/Grid");
    ASSERT_EQ(grid->transform()->childCount(), 2);
    GameObject* first = grid->transform()->GetChild(0)->gameObject();
    GameObject* second = grid->transform()->GetChild(1)->gameObject();
    EXPECT_EQ(Text(first, "Title/SeasonNumber"), "3" + TextTranslator::GetText("COMMON_SEASON"));
    EXPECT_EQ(Text(second, "Title/SeasonNumber"), "2" + TextTranslator::GetText("COMMON_SEASON"));
    // No past season states: every block shows the current season's end.
    EXPECT_EQ(Text(second, "Title/SeasonTime"), TextTranslator::GetText("COMMON_END") + " 2026/12/31");
    // Season 3 has three rows: A (its unit in the second slot), C, D (no unit at all).
    EXPECT_EQ(Text(first, "Rank/HOF_1ST/Nickname"), "A");
    EXPECT_TRUE(Active(first, "Rank/HOF_1ST/PF_SpineUnit"));
    EXPECT_EQ(Text(first, "Rank/HOF_2ND/Nickname"), "C");
    EXPECT_EQ(Text(first, "Rank/HOF_3RD/Nickname"), "D");
    EXPECT_FALSE(Active(first, "Rank/HOF_3RD/PF_SpineUnit"));
    // Fourth and fifth place have no record, so their portrait is hidden too. That differs from D,
    // a record without a unit, whose nickname still shows.
    EXPECT_EQ(Text(first, "Rank/HOF_4TH/Nickname"), "");
    EXPECT_FALSE(Active(first, "Rank/HOF_4TH/Portrait"));
    EXPECT_FALSE(Active(first, "Rank/HOF_5TH/Portrait"));
    // Reopened, the blocks are rebuilt, not added to.
    hof->HallOfFameOpen();
    // Lets a frame pass before the children are counted, so blocks being removed are not counted
    // with the new ones.
    Step();
    EXPECT_EQ(grid->transform()->childCount(), 2);
}

TEST_F(ArenaPagesTest, AnEmptyHallOfFameShowsItsNoticeAndLeavesOnTheTouch) {
    arena->data().GetHallOfFameList.clear();
    int back = 0;
    auto* hof = arena->arenaHallOfFame;
    // The second action is the way back; it must run once, and only through the touch on the
    // notice.
    hof->SetActions([](std::function<void()> done) { done(); }, [&back] { ++back; });
    hof->HallOfFameOpen();
    // TouchPopupText joins the popup's labels with "|", so the notice is searched for rather than
    // compared whole.
    EXPECT_NE(TouchPopupText().find(TextTranslator::GetText("ARENA_HOF_NOTICE_1")), std::string::npos);
    ASSERT_TRUE(TouchThePopup());
    EXPECT_EQ(back, 1);
    EXPECT_FALSE(hof->gameObject()->activeSelf());
}

}  // namespace
