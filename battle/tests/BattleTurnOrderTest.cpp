// Turn order and the gauge: who becomes ready, in which order, and what leaves the wait list.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "battle/BattleRandom.h"
#include "battle/tests/BattleFixture.h"

namespace {

// Test tables fill this by position, so field order matters: {"e", 150, 0, false, UnitSide::NPC}
// must spell out points and dead to reach side. The defaults describe a living player unit with an
// empty gauge.
struct UnitSpec {
    std::string name;
    float speed;
    float points = 0;
    bool dead = false;
    UnitSide side = UnitSide::PLAYER;
    int origin = 0;
};

// These tests call the turn control directly instead of running a whole battle, so a gauge step or
// turn start happens exactly where a test asks for it. MakeUnits registers units with the control
// that Fresh made last, which means Fresh has to come first.
class BattleTurnOrderTest : public battletest::BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        // A fixed seed makes random choices repeat from run to run; the tie test reseeds for
        // itself.
        SeedBattleRandom(11);
        Fresh();
    }

    // A new turn control and no units: each case of a table starts from nothing.
    void Fresh() {
        // The handles in made_ read null once their object is gone, so a unit that was destroyed
        // during a case is skipped here.
        for (BattleUnitCtr* u : made_)
            if (u)
                engine::Object::Destroy(u->gameObject());
        made_.clear();
        // The pointer is null only during the first Fresh of a test, because gtest builds a new
        // fixture object for each test.
        if (turns_)
            engine::Object::Destroy(turns_->gameObject());
        // One frame passes between destroying the old objects and creating the new control, so a
        // case does not begin while leftovers of the last one are still being removed.
        Step();
        turns_ = engine::GameObject::Create("BattleTurnCtr")->AddComponent<BattleTurnCtr>();
    }

    // Returns the units in the order of the specs whatever side they are on, so u[i] belongs to
    // specs[i]. Tests depend on this when they index the result.
    std::vector<BattleUnitCtr*> MakeUnits(const std::vector<UnitSpec>& specs) {
        std::vector<BattleUnitCtr*> players, enemies, all;
        for (const UnitSpec& s : specs) {
            auto* u = engine::GameObject::Create(s.name)->AddComponent<BattleUnitCtr>();
            u->unit.speed = s.speed;
            u->unit.is_dead = s.dead;
            u->unit.unit_side = s.side;
            u->unit.origin_id = s.origin;
            u->unit.hp = u->unit.max_hp = 100;
            // A dead unit keeps 100 hp here; what marks it dead is is_dead together with a ratio
            // of 0.
            u->unit.hp_ratio = s.dead ? 0 : 1;
            (s.side == UnitSide::PLAYER ? players : enemies).push_back(u);
            all.push_back(u);
            made_.emplace_back(u);
        }
        // The control gets its units before any points are handed out, so the starting points are
        // added to units it already knows.
        turns_->InitTurnCtr(players, enemies, true);
        for (size_t i = 0; i < specs.size(); ++i)
            all[i]->AddTurnPoints(specs[i].points);
        return all;
    }

    // Lists names head first and keeps duplicates, which the regained turn test needs to see {"a",
    // "b", "a"}. A null entry becomes the text "null", so a mismatch shows up as a readable
    // failure instead of a crash.
    std::vector<std::string> WaitNames() const {
        std::vector<std::string> out;
        for (BattleUnitCtr* u : turns_->turnWaitList())
            out.push_back(u ? u->gameObject()->name() : "null");
        return out;
    }
    // Unlike the wait list, the order line also holds units that are not ready, and dead ones.
    std::vector<std::string> OrderNames() const {
        std::vector<std::string> out;
        for (BattleUnitCtr* u : turns_->orderList())
            out.push_back(u ? u->gameObject()->name() : "null");
        return out;
    }

    BattleTurnCtr* turns_ = nullptr;
    // Handles rather than raw pointers, since Fresh has to tell living units from destroyed ones.
    std::vector<engine::Ref<BattleUnitCtr>> made_;
};

// One row of the gauge table; name appears in the failure trace.
struct GaugeCase {
    const char* name;
    std::vector<UnitSpec> units;
    std::vector<std::string> waiting;  // the wait list after one NextTurnGage, head first
};

TEST_F(BattleTurnOrderTest, GaugeStepMakesTheFirstUnitsReadyInOrderOfPoints) {
    // A pass adds speed / 1000. In the first row fast gains 0.2 a pass and needs about 2500 passes
    // for 500, when slow has about 250. In the second, one pass gives 499 + 6 = 505 and 499 + 21 =
    // 520, and the lower one is listed first so that creation order cannot produce the expected
    // result. In the fourth, 499.5 + 0.5 = 500 waits behind 498.5 + 2 = 500.5.
    const std::vector<GaugeCase> cases = {
        {"faster unit first", {{"slow", 100}, {"fast", 200}}, {"fast"}},
        {"overshoot decides within one pass: 520 before 505",
         {{"a505", 6000, 499}, {"b520", 21000, 499}},
         {"b520", "a505"}},
        {"499.9 at speed 200 is ready after one pass at 500.1",
         {{"edge", 200, 499.9f}, {"other", 100}},
         {"edge"}},
        {"exactly 500 after a pass is ready in that pass, behind a higher one",
         {{"exact", 500, 499.5f}, {"rival", 2000, 498.5f}},
         {"rival", "exact"}},
        {"dead units never get points", {{"dead", 5000, 0, true}, {"alive", 100}}, {"alive"}},
        {"enemies wait in the same list", {{"p", 100}, {"e", 150, 0, false, UnitSide::NPC}}, {"e"}},
    };
    for (const GaugeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        std::vector<BattleUnitCtr*> units = MakeUnits(c.units);
        turns_->NextTurnGage();
        EXPECT_EQ(WaitNames(), c.waiting);
        EXPECT_FALSE(turns_->IsGaugeStalled());
        for (size_t i = 0; i < units.size(); ++i) {
            // A dead unit must still read exactly 0 after the passes, even with speed 5000.
            if (c.units[i].dead) {
                EXPECT_EQ(units[i]->GetUnitTurnPoint(), 0.0f);
            }
        }
    }
}

// One pass is enough because edge crosses the line at once: 499.9 + 0.2 = 500.1. The same pass
// takes other from 10 to 10.1, so a second pass would show up as 10.2.
TEST_F(BattleTurnOrderTest, OnePassAddsSpeedTimesAThousandthToEveryLivingUnit) {
    std::vector<BattleUnitCtr*> u =
        MakeUnits({{"edge", 200, 499.9f}, {"other", 100, 10}, {"dead", 300, 40, true}});
    turns_->NextTurnGage();
    // Floats near 500 are about 0.00003 apart, so the sum is compared with a tolerance.
    EXPECT_NEAR(u[0]->GetUnitTurnPoint(), 500.1f, 1e-3);
    EXPECT_NEAR(u[1]->GetUnitTurnPoint(), 10.1f, 1e-4);
    // The dead unit was handed 40 points, yet its gauge reads 0.
    EXPECT_EQ(u[2]->GetUnitTurnPoint(), 0.0f);
    // The order line: the wait list first, then the rest by points.
    EXPECT_EQ(OrderNames(), (std::vector<std::string>{"edge", "other", "dead"}));
}

TEST_F(BattleTurnOrderTest, WaitingUnitsKeepTheirPlacesAndNoPointsAreAddedWhileOneWaits) {
    std::vector<BattleUnitCtr*> u = MakeUnits({{"a", 6000, 499}, {"b", 21000, 499}, {"c", 100}});
    turns_->NextTurnGage();
    ASSERT_EQ(WaitNames(), (std::vector<std::string>{"b", "a"}));
    // c has had one pass, about 0.1 points. The exact comparison after the second call would
    // notice even one more pass.
    const float cPoints = u[2]->GetUnitTurnPoint();
    turns_->NextTurnGage();
    EXPECT_EQ(WaitNames(), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(u[2]->GetUnitTurnPoint(), cPoints);
}

TEST_F(BattleTurnOrderTest, IconsOfNearlyEqualPointsAreSpreadTenApartDownTheLine) {
    // The points are handed out directly and no gauge step runs, so the gaps between them stay as
    // written.
    std::vector<BattleUnitCtr*> u = MakeUnits({{"a", 1}, {"b", 1}, {"c", 1}, {"d", 1}});
    for (auto [unit, points] :
         std::vector<std::pair<BattleUnitCtr*, float>>{{u[0], 300}, {u[1], 295}, {u[2], 291}, {u[3], 200}})
        unit->AddTurnPoints(points);
    // The spread is measured from where the icon above is shown, not from its points: b is shown
    // at 295 - 10 = 285, and c's 291 lies 6 from that, so c is pushed 20 and shown at 271. d at
    // 200 is 71 below and stays put.
    turns_->MoveTurnLineIcon();
    EXPECT_EQ(OrderNames(), (std::vector<std::string>{"a", "b", "c", "d"}));
    // b is within 9 of a: pushed 10; c is within 9 of b's shown place (295 - 10): pushed 20; d is far.
    EXPECT_EQ((std::vector<int>{turns_->PushPointOf(u[0]), turns_->PushPointOf(u[1]),
                                turns_->PushPointOf(u[2]), turns_->PushPointOf(u[3])}),
              (std::vector<int>{0, 10, 20, 0}));
}

TEST_F(BattleTurnOrderTest, ASkillTurnJoinsTheEndAndExactlyTheMaximumIsReady) {
    std::vector<BattleUnitCtr*> u = MakeUnits({{"a", 6000, 499}, {"b", 21000, 499}, {"granted", 1}});
    // Leaves b at 520, a at 505 and granted at about 0.001.
    turns_->NextTurnGage();
    // Far more points than the others, still behind them: only the gauge step sorts.
    EXPECT_TRUE(u[2]->TurnPointAdd_Special2(BattleTurnCtr::TURN_POINT_MAX * 2, false, false));
    EXPECT_EQ(WaitNames(), (std::vector<std::string>{"b", "a", "granted"}));
    // Once only, however often it reaches the maximum.
    u[2]->TurnPointAdd_Special(1.0f, false, false);
    EXPECT_EQ(WaitNames().size(), 3u);

    // The gauge starts empty again, so the 500 granted below is the whole gauge and tests the
    // limit itself.
    Fresh();
    std::vector<BattleUnitCtr*> v = MakeUnits({{"exact", 1}});
    EXPECT_TRUE(v[0]->TurnPointAdd_Special2(500, false, false));
    EXPECT_EQ(v[0]->GetUnitTurnPoint(), 500.0f);
}

TEST_F(BattleTurnOrderTest, ANegativeGainClampsAtZeroAndLeavesTheWaitListAtTheNextGauge) {
    std::vector<BattleUnitCtr*> u = MakeUnits({{"a", 6000, 499}, {"b", 21000, 499}, {"c", 100, 100}});
    turns_->NextTurnGage();
    ASSERT_EQ(WaitNames(), (std::vector<std::string>{"b", "a"}));
    // The event carries the list of units and a share, here minus one half. It takes b from 520 to
    // below the maximum while b is still on the wait list.
    BattleEventManager::Ins()->PostNotification(BattleEventType::TURN_POINT_ADD, nullptr,
                                                {std::vector<BattleUnitCtr*>{u[1]}, -0.5f});
    EXPECT_LT(u[1]->GetUnitTurnPoint(), BattleTurnCtr::TURN_POINT_MAX);
    // c has about 100.1 points. Half of its own points would leave about 50, so reaching 0 shows
    // that the share is taken from a larger amount and that the result stops at zero.
    EXPECT_FALSE(u[2]->TurnPointAdd_Special(-0.5f, false, false));
    EXPECT_EQ(u[2]->GetUnitTurnPoint(), 0.0f);
    // The wait list is cleaned in this call. a still waits with 505, so it stays and becomes the
    // head.
    turns_->NextTurnGage();
    EXPECT_EQ(WaitNames(), (std::vector<std::string>{"a"}));
    // Its place in the order line follows its points again.
    EXPECT_EQ(OrderNames().front(), "a");
}

TEST_F(BattleTurnOrderTest, ARegainedTurnGoesFirstAndItsStaleEntryIsDroppedAfterItsTurn) {
    std::vector<BattleUnitCtr*> u = MakeUnits({{"a", 6000, 499}, {"b", 21000, 499}});
    turns_->NextTurnGage();
    ASSERT_EQ(WaitNames(), (std::vector<std::string>{"b", "a"}));
    // The regained turn is put at the head while a's earlier entry stays further down, so a is
    // listed twice for now.
    BattleEventManager::Ins()->PostNotification(BattleEventType::UNIT_GET_TURN_REGAIN, nullptr, {u[0]});
    EXPECT_EQ(WaitNames(), (std::vector<std::string>{"a", "b", "a"}));
    EXPECT_TRUE(turns_->isTurnRegained);
    // This call uses up the regained flag.
    turns_->NextTurnGage();  // the regain: nothing moves
    EXPECT_FALSE(turns_->isTurnRegained);
    // Starting the turn takes the head entry off and empties a's gauge, which leaves a second
    // entry for a unit with 0 points. The next gauge step drops it.
    turns_->StartNextTurn([] {});
    EXPECT_EQ(turns_->GetCurrentTurnUnit(), u[0]);
    EXPECT_EQ(u[0]->GetUnitTurnPoint(), 0.0f);  // points drop when the turn starts
    EXPECT_EQ(WaitNames(), (std::vector<std::string>{"b", "a"}));
    turns_->NextTurnGage();
    EXPECT_EQ(WaitNames(), (std::vector<std::string>{"b"}));
}

TEST_F(BattleTurnOrderTest, ADeadHeadEndsTheTurnAtOnceWithoutCountingIt) {
    std::vector<BattleUnitCtr*> u = MakeUnits({{"a", 6000, 499}, {"b", 21000, 499}});
    turns_->NextTurnGage();
    // b dies after it has taken its place in the list, so StartNextTurn has to cope with a dead
    // head.
    u[1]->unit.is_dead = true;
    int ended = 0;
    turns_->StartNextTurn([&] { ++ended; });
    // The end action has already run when StartNextTurn returns, with no frame in between.
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(turns_->GrobalTurn(), 0);
    EXPECT_EQ(WaitNames(), (std::vector<std::string>{"a"}));
    // The dead unit's entry is gone, so this call starts a's turn, and that one is counted.
    turns_->StartNextTurn([&] { ++ended; });
    EXPECT_EQ(turns_->GrobalTurn(), 1);
    EXPECT_EQ(turns_->GetCurrentTurnUnit(), u[0]);
}

TEST_F(BattleTurnOrderTest, TiesAreBrokenByTheBattleSeedAlone) {
    // The seed is set after Fresh, so random numbers drawn while the old objects go away cannot
    // shift the sequence. Both units have speed 250 and receive identical sums, so they reach the
    // maximum in the same pass with equal points.
    auto firstOf = [this](std::uint32_t seed) {
        Fresh();
        SeedBattleRandom(seed);
        MakeUnits({{"x", 250}, {"y", 250}});
        turns_->NextTurnGage();
        EXPECT_EQ(WaitNames().size(), 2u);
        return WaitNames().at(0);
    };
    std::vector<std::string> firsts;
    for (std::uint32_t seed = 1; seed <= 16; ++seed)
        firsts.push_back(firstOf(seed));
    // Both names must come first for at least one of the sixteen seeds; a fixed order would fail
    // one of these two checks.
    EXPECT_NE(std::count(firsts.begin(), firsts.end(), "x"), 0);
    EXPECT_NE(std::count(firsts.begin(), firsts.end(), "y"), 0);
    // Playing the same seeds again must give the same winners, which ties the choice to the seed
    // and nothing else.
    for (std::uint32_t seed = 1; seed <= 16; ++seed)
        EXPECT_EQ(firstOf(seed), firsts[seed - 1]);
}

TEST_F(BattleTurnOrderTest, NoLivingUnitWithSpeedStallsTheGaugeInsteadOfSpinning) {
    // Speeds of zero, a negative speed beside a fast dead unit, and no units at all: none of these
    // can ever fill a gauge, so the call has to return with the stall flag set.
    const std::vector<std::vector<UnitSpec>> cases = {
        {{"still", 0}, {"stiller", 0, 0, false, UnitSide::NPC}},
        {{"negative", -50}, {"dead fast", 900, 0, true}},
        {},
    };
    for (const auto& specs : cases) {
        Fresh();
        MakeUnits(specs);
        turns_->NextTurnGage();
        EXPECT_TRUE(turns_->IsGaugeStalled());
        EXPECT_TRUE(turns_->turnWaitList().empty());
    }
    // Very slow but moving: ready all the same, within one call.
    Fresh();
    // At speed 0.001 a pass adds 0.000001, so 500 points would take 500 million passes, and a
    // float sum would stop growing long before that. The call still has to finish with crawl ready
    // and slower, at half the speed, below the maximum.
    std::vector<BattleUnitCtr*> slow = MakeUnits({{"crawl", 0.001f}, {"slower", 0.0005f}});
    turns_->NextTurnGage();
    EXPECT_FALSE(turns_->IsGaugeStalled());
    EXPECT_EQ(WaitNames(), (std::vector<std::string>{"crawl"}));
    EXPECT_GE(slow[0]->GetUnitTurnPoint(), BattleTurnCtr::TURN_POINT_MAX);
    EXPECT_LT(slow[1]->GetUnitTurnPoint(), BattleTurnCtr::TURN_POINT_MAX);
}

TEST_F(BattleTurnOrderTest, TheSkillUseTutorialForcesWhoActs) {
    SetPlayerTutorial(891000, 5);
    std::vector<BattleUnitCtr*> u = MakeUnits({{"hero", 100, 0, false, UnitSide::PLAYER, 113006},
                                               {"mate", 9000, 0, false, UnitSide::PLAYER, 113016},
                                               {"foe", 9000, 0, false, UnitSide::NPC, 190001}});
    // By speed alone mate and foe would be ready long before hero. At step 5 hero waits alone and
    // mate's gauge stays empty.
    turns_->NextTurnGage();
    EXPECT_EQ(WaitNames(), (std::vector<std::string>{"hero"}));
    EXPECT_EQ(u[1]->GetUnitTurnPoint(), 0.0f);

    // The step is set before the control and its units are made again.
    SetPlayerTutorial(891000, 8);
    Fresh();
    std::vector<BattleUnitCtr*> v = MakeUnits({{"hero", 100, 0, false, UnitSide::PLAYER, 113006},
                                               {"mate", 100, 0, false, UnitSide::PLAYER, 113016},
                                               {"foe", 100, 0, false, UnitSide::NPC, 190001}});
    turns_->NextTurnGage();
    EXPECT_EQ(WaitNames(), (std::vector<std::string>{"foe"}));
    // Three equal speeds could not give 50 and 450, so these gauges are set by the tutorial.
    EXPECT_FLOAT_EQ(v[0]->GetUnitTurnPoint(), 50.0f);
    EXPECT_FLOAT_EQ(v[1]->GetUnitTurnPoint(), 450.0f);
    // The gauge step also moved the saved step on from 8 to 9.
    EXPECT_EQ(UserDataManager::Ins()->userData->tutorial2, 9);
}

}  // namespace
