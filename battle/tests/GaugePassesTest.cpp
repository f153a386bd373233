// The gauge's passes made at once give, bit for bit, what the passes one by one give: the points after
// any number of passes, the first pass that makes a unit ready, and through NextTurnGage the units
// ready, their order and every unit's points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "battle/BattleRandom.h"
#include "battle/tests/BattleFixture.h"
#include "battle/turn/BattleTurnCtr.h"
#include "battle/turn/GaugePasses.h"

namespace {

constexpr float kMax = BattleTurnCtr::TURN_POINT_MAX;

// The passes one by one, as the gauge made them before.
float PassByPass(float points, float gain, std::uint64_t passes) {
    for (std::uint64_t i = 0; i < passes; ++i)
        points += gain;
    return points;
}
std::uint64_t FirstReadyPassByPass(float points, float gain, float ready, std::uint64_t limit) {
    for (std::uint64_t pass = 1; pass <= limit; ++pass) {
        points += gain;
        if (points >= ready)
            return pass;
    }
    return 0;
}

std::uint32_t Bits(float v) {
    std::uint32_t b = 0;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

struct PassCase {
    const char* name;
    float points;
    float gain;
};

// Gains of real speeds and of the forms that could trip a run of equal additions: a gain that ties
// halfway between two floats where the points stand, a gain of whole spacings, one that rounds away
// above some power of two, a gain larger than the points, points at and past the maximum.
const std::vector<PassCase> kPassCases = {
    {"speed 100 from 0", 0, 100 * 0.001f},
    {"speed 137 from 0", 0, 137 * 0.001f},
    {"speed 211.5 from 12.3", 12.3f, 211.5f * 0.001f},
    {"speed 999 from 499.5", 499.5f, 999 * 0.001f},
    {"speed 1 from 0", 0, 1 * 0.001f},
    {"speed 6000 from 499", 499, 6000 * 0.001f},
    {"speed 321.7 after buffs from 3.9", 3.9f, 321.7f * 0.001f},
    {"gain halfway between floats above 256", 300, 1.0f / 65536.0f + 1.0f / 8.0f},
    {"gain halfway from an odd float", 256.0f + 1.0f / 32768.0f, 3.0f / 65536.0f},
    {"gain of whole spacings", 0.5f, 0.125f},
    {"gain that rounds away above 32", 0, 0.001f * 0.001f},
    {"gain that rounds away at once", 400, 1e-6f},
    {"gain larger than the points", 0.01f, 3.75f},
    {"points at the maximum", kMax, 0.2f},
    {"points past the maximum", 520.25f, 0.3f},
    {"subnormal gain", 0, 1e-40f},
};

TEST(GaugePasses, PointsAfterPassesAreThoseOfThePassesOneByOne) {
    const std::uint64_t counts[] = {0, 1, 2, 3, 7, 100, 2499, 2500, 4096, 65536};
    for (const PassCase& c : kPassCases) {
        for (const std::uint64_t n : counts) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(n) + " passes");
            EXPECT_EQ(Bits(gauge::AfterPasses(c.points, c.gain, n)), Bits(PassByPass(c.points, c.gain, n)));
        }
    }
}

TEST(GaugePasses, PointsAfterPassesFromAWalksTrailAreThoseOfThePassesOneByOne) {
    // Counts before, inside and past the walk's runs, up to its limit.
    const std::uint64_t counts[] = {0, 1, 2, 3, 7, 100, 1234, 2499, 2500, 2501, 4096, 30000, 65536};
    for (const PassCase& c : kPassCases) {
        for (const float ready : {kMax, 100.0f}) {
            gauge::Trail trail;
            gauge::FirstReadyPass(c.points, c.gain, ready, std::uint64_t{1} << 16, &trail);
            for (const std::uint64_t n : counts) {
                SCOPED_TRACE(std::string(c.name) + ", ready at " + std::to_string(ready) + ", " +
                             std::to_string(n) + " passes");
                EXPECT_EQ(Bits(gauge::AfterPasses(c.points, c.gain, n, &trail)),
                          Bits(PassByPass(c.points, c.gain, n)));
            }
        }
    }
}

TEST(GaugePasses, TheFirstReadyPassIsThatOfThePassesOneByOne) {
    for (const PassCase& c : kPassCases) {
        for (const std::uint64_t limit :
             {std::uint64_t{1}, std::uint64_t{3}, std::uint64_t{2500}, std::uint64_t{1} << 16}) {
            SCOPED_TRACE(std::string(c.name) + ", within " + std::to_string(limit));
            EXPECT_EQ(gauge::FirstReadyPass(c.points, c.gain, kMax, limit),
                      FirstReadyPassByPass(c.points, c.gain, kMax, limit));
        }
    }
}

TEST(GaugePasses, GainsThatDoNotGrowAreReadyAtTheFirstPassOrNever) {
    const std::vector<PassCase> cases = {
        {"no gain at the maximum", kMax, 0},
        {"no gain below it", 499, 0},
        {"a loss that stays at the maximum", 600, -50},
        {"a loss below it", 520, -50},
        {"a loss from 0", 0, -0.25f},
    };
    for (const PassCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(gauge::FirstReadyPass(c.points, c.gain, kMax, 1000),
                  FirstReadyPassByPass(c.points, c.gain, kMax, 1000));
        for (const std::uint64_t n : {std::uint64_t{1}, std::uint64_t{999}})
            EXPECT_EQ(Bits(gauge::AfterPasses(c.points, c.gain, n)), Bits(PassByPass(c.points, c.gain, n)));
    }
}

// Through the turn control: the same units ready, in the same order, every unit at the same points.
struct Side {
    std::string name;
    float speed;
    float points = 0;
    bool dead = false;
};
struct TurnCase {
    const char* name;
    std::vector<Side> units;
};

class GaugeTurnTest : public battletest::BattleFixture {};

TEST_F(GaugeTurnTest, NextTurnGageMakesWhatThePassesOneByOneMake) {
    const std::vector<TurnCase> cases = {
        {"a sample side", {{"a", 131}, {"b", 104}, {"c", 118}, {"d", 97}, {"e", 120}, {"f", 110}}},
        {"equal speeds tie", {{"x", 250}, {"y", 250}, {"z", 125}}},
        {"one near the maximum", {{"near", 90, 499.95f}, {"far", 400, 10}}},
        {"a dead unit and a slow one", {{"dead", 900, 300, true}, {"slow", 3}, {"fast", 177.7f, 2.5f}}},
        {"a unit losing points", {{"loser", -40, 200}, {"mover", 160}}},
        {"one at the maximum and one past it", {{"at", 100, kMax}, {"past", 100, 512}}},
    };
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(c.name);
        SeedBattleRandom(5);
        auto* turns = engine::GameObject::Create("BattleTurnCtr")->AddComponent<BattleTurnCtr>();
        std::vector<BattleUnitCtr*> units;
        for (const Side& s : c.units) {
            auto* u = engine::GameObject::Create(s.name)->AddComponent<BattleUnitCtr>();
            u->unit.speed = s.speed;
            u->unit.is_dead = s.dead;
            u->unit.hp = u->unit.max_hp = 100;
            u->unit.hp_ratio = s.dead ? 0 : 1;
            units.push_back(u);
        }
        turns->InitTurnCtr(units, {}, true);
        for (size_t i = 0; i < units.size(); ++i)
            units[i]->SetTurnPoints(c.units[i].points);

        // The passes one by one on copies of the points.
        std::vector<float> points;
        for (const Side& s : c.units)
            points.push_back(s.dead ? 0 : s.points);
        std::vector<std::string> ready;
        while (ready.empty()) {
            for (size_t i = 0; i < points.size(); ++i) {
                if (c.units[i].dead)
                    continue;
                points[i] += units[i]->TurnPointGainPerStep();
                if (points[i] >= kMax)
                    ready.push_back(c.units[i].name);
            }
        }

        turns->NextTurnGage();
        for (size_t i = 0; i < units.size(); ++i)
            EXPECT_EQ(Bits(units[i]->GetUnitTurnPoint()), Bits(points[i])) << c.units[i].name;
        std::vector<std::string> waiting;
        for (BattleUnitCtr* u : turns->turnWaitList())
            waiting.push_back(u->gameObject()->name());
        ASSERT_EQ(waiting.size(), ready.size());
        EXPECT_TRUE(std::is_permutation(waiting.begin(), waiting.end(), ready.begin()));
        for (size_t i = 1; i < turns->turnWaitList().size(); ++i)
            EXPECT_GE(turns->turnWaitList()[i - 1]->GetUnitTurnPoint(),
                      turns->turnWaitList()[i]->GetUnitTurnPoint());

        for (BattleUnitCtr* u : units)
            engine::Object::Destroy(u->gameObject());
        engine::Object::Destroy(turns->gameObject());
        Step();
    }
}

// One turn control over several rounds, a unit dying between them: each round's passes start from
// that round's units and points alone.
TEST_F(GaugeTurnTest, RoundAfterRoundThePassesAreThoseOneByOne) {
    SeedBattleRandom(5);
    auto* turns = engine::GameObject::Create("BattleTurnCtr")->AddComponent<BattleTurnCtr>();
    const std::vector<Side> sides = {{"a", 131}, {"b", 104}, {"c", 250}, {"d", 97}};
    std::vector<BattleUnitCtr*> units;
    for (const Side& s : sides) {
        auto* u = engine::GameObject::Create(s.name)->AddComponent<BattleUnitCtr>();
        u->unit.speed = s.speed;
        u->unit.hp = u->unit.max_hp = 100;
        u->unit.hp_ratio = 1;
        units.push_back(u);
    }
    turns->InitTurnCtr(units, {}, true);
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        if (round == 2)
            units[2]->unit.is_dead = true;  // the fastest falls
        std::vector<float> points;
        for (BattleUnitCtr* u : units)
            points.push_back(u->unit.is_dead ? 0 : u->GetUnitTurnPoint());
        std::vector<std::string> ready;
        while (ready.empty()) {
            for (size_t i = 0; i < units.size(); ++i) {
                if (units[i]->unit.is_dead)
                    continue;
                points[i] += units[i]->TurnPointGainPerStep();
                if (points[i] >= kMax)
                    ready.push_back(sides[i].name);
            }
        }
        turns->NextTurnGage();
        for (size_t i = 0; i < units.size(); ++i)
            EXPECT_EQ(Bits(units[i]->GetUnitTurnPoint()), Bits(points[i])) << sides[i].name;
        std::vector<std::string> waiting;
        for (BattleUnitCtr* u : turns->turnWaitList())
            waiting.push_back(u->gameObject()->name());
        EXPECT_TRUE(std::is_permutation(waiting.begin(), waiting.end(), ready.begin(), ready.end()));
        // The ready units take their turns: their points start again and the wait list empties.
        for (BattleUnitCtr* u : turns->turnWaitList())
            u->TurnPointInit();
        turns->NextTurnGage();
        ASSERT_TRUE(turns->turnWaitList().empty());
    }
    for (BattleUnitCtr* u : units)
        engine::Object::Destroy(u->gameObject());
    engine::Object::Destroy(turns->gameObject());
    Step();
}

}  // namespace
