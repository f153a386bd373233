// The sample's figures against the plays their units carry: every skill a unit or enemy of the sample
// master data carries plays a clip of the figure the battle gives that unit, and the clip holds the hit
// events the play waits on. A clip short of them deals part of the power and never reaches its end; a
// clip with more strikes more often than the play counts.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/assets/SkeletonDataAsset.h"
#include "app/prefab/PrefabManager.h"
#include "battle/sim/BattleSim.h"
#include "battle/skills/SkillLogicForm.h"
#include "battle/skills/SkillPlayForm.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Engine.h"
#include "runner/BattleRunner.h"
#include "skills/SkillClasses.h"

namespace {

const std::string kMaster = std::string(CLIENT_SOURCE_DIR) + "/assets/masterdata/sample.json";

bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

// The events of a clip that a rule counts as hits.
int Hits(const engine::SkeletonAnimationClip& clip, SkillHitRule rule) {
    int n = 0;
    for (const auto& e : clip.events) {
        switch (rule) {
            case SkillHitRule::SKILL_ALIVE:
            case SkillHitRule::SKILL:
                n += StartsWith(e.name, "Skill");
                break;
            case SkillHitRule::ANY_ALIVE:
            case SkillHitRule::ANY:
                ++n;
                break;
            case SkillHitRule::NORMAL:
                n += !StartsWith(e.name, "Smoke") && !StartsWith(e.name, "Ready");
                break;
            case SkillHitRule::TIMED:
                break;
        }
    }
    return n;
}

// Plays that count their hits themselves, not from the clip: the clip, the rule and how many; `exact`
// when events past them would strike more than the play's share. `branch` > 0: only for a caster of
// that branch digit (the play's variant).
struct FixedHits {
    int skill;
    const char* clip;
    SkillHitRule rule;
    int hits;
    bool exact;
    int branch = 0;
};
const FixedHits kFixed[] = {
    {261128, "Attack", SkillHitRule::NORMAL, 7, true},  // seven slashes, a seventh of the power each
    {231005, "Skill", SkillHitRule::ANY, 6, false, 2},  // the six-hit variant of the second branch
    {281105, "Skill_2", SkillHitRule::ANY, 1, true},    // one strike, its second hit the play's own
};

// The monsters' multi-hit plays: each "Skill" event of the clip is a hit, and what they do by hit (a bite
// at every third, templates and offsets that alternate, 251024's picks before its last) needs at least
// three of them.
const std::set<int> kManyHits = {251022, 251024, 251026, 251028, 251032, 251033, 251034, 251036,
                                 251038, 251040, 251042, 251044, 251046, 251048, 251050, 251052,
                                 251054, 251056, 251063, 251064, 251070, 251072};
constexpr int kLeastManyHits = 3;

struct Carrier {
    int unit;
    int figure;
    int branch;
};

class SkillFigureEventsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine_ = std::make_unique<engine::Engine>(battlerunner::EngineOptionsForBattles());
        battlesim::PrepareBattleWorld();
        RegisterSkillClasses();
        std::ifstream in(kMaster, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        doc_ = nlohmann::json::parse(text.str());
    }

    // The figure the battle draws for the unit, by its origin; an id without a figure of its own takes the
    // stand-in.
    engine::SkeletonDataPtr Figure(int id) {
        auto it = figures_.find(id);
        if (it != figures_.end())
            return it->second;
        auto asset = PrefabManager::Ins()->SkeletonData_SD(id).As<SkeletonDataAsset>();
        engine::SkeletonDataPtr data = asset ? asset->GetSkeletonData() : nullptr;
        figures_[id] = data;
        return data;
    }

    std::map<int, std::vector<Carrier>> Carriers() const {
        std::map<int, std::vector<Carrier>> out;
        for (const auto& u : doc_.at("data1")) {
            const int id = u.at("unit_id").get<int>();
            const int figure = u.at("origin_id").get<int>();
            for (const char* key : {"skill_1_id", "skill_2_id", "skill_3_id"})
                if (const int skill = u.at(key).get<int>(); skill != 0)
                    out[skill].push_back({id, figure, u.at("branch").get<int>() % 10});
        }
        return out;
    }

    std::unique_ptr<engine::Engine> engine_;
    nlohmann::json doc_;
    std::map<int, engine::SkeletonDataPtr> figures_;
};

TEST_F(SkillFigureEventsTest, EveryCarriedPlayFindsTheHitEventsItWaitsOnInItsCarriersFigure) {
    std::map<int, const FixedHits*> fixed;
    for (const FixedHits& f : kFixed)
        fixed[f.skill] = &f;
    const auto carriers = Carriers();
    ASSERT_FALSE(carriers.empty());
    int checked = 0;
    for (const auto& [skill, units] : carriers) {
        const SkillLogicRow* logic = skill_logic::RowOf("A_" + std::to_string(skill) + "Skill");
        const bool normal = logic && logic->shape == SkillPlayShape::NORMAL_ATTACK;
        std::string playClass(logic ? logic->playClass : std::string_view());
        if (playClass.empty())
            playClass = normal ? "SP_NormalAttack" : "SP_" + std::to_string(skill);
        const SkillPlayRow* play = skill_plays::RowOf(playClass);
        for (const Carrier& c : units) {
            SCOPED_TRACE("skill " + std::to_string(skill) + " on unit " + std::to_string(c.unit) +
                         " (figure " + std::to_string(c.figure) + ")");
            const engine::SkeletonDataPtr figure = Figure(c.figure);
            ASSERT_NE(figure, nullptr);
            if (auto f = fixed.find(skill); f != fixed.end()) {
                const FixedHits& want = *f->second;
                if (want.branch != 0 && want.branch != c.branch)
                    continue;
                const engine::SkeletonAnimationClip* clip = figure->FindAnimation(want.clip);
                if (!clip) {
                    ADD_FAILURE() << "no clip " << want.clip;
                    continue;
                }
                if (want.exact)
                    EXPECT_EQ(Hits(*clip, want.rule), want.hits) << want.clip;
                else
                    EXPECT_GE(Hits(*clip, want.rule), want.hits) << want.clip;
                ++checked;
                continue;
            }
            if (!logic)
                continue;  // a logic of its own steps, with no row to read its play from
            if (normal && (!play || playClass != "SP_" + std::to_string(skill))) {
                // The unit's own normal attack: its attack clip, every event but smoke and ready a hit.
                const engine::SkeletonAnimationClip* clip = figure->FindAnimation("Attack");
                if (!clip)
                    clip = figure->FindAnimation("Attack_1");
                if (!clip) {
                    ADD_FAILURE() << "no attack clip";
                    continue;
                }
                EXPECT_GE(Hits(*clip, SkillHitRule::NORMAL), 1);
                ++checked;
                continue;
            }
            if (!play || play->hits == SkillHitRule::TIMED)
                continue;  // timed steps need no event
            const engine::SkeletonAnimationClip* clip = figure->FindAnimation(play->clip);
            if (!clip) {
                ADD_FAILURE() << "no clip " << play->clip << " of " << playClass;
                continue;
            }
            EXPECT_GE(Hits(*clip, play->counted.value_or(play->hits)),
                      kManyHits.count(skill) ? kLeastManyHits : 1)
                << play->clip << " of " << playClass;
            ++checked;
        }
    }
    EXPECT_GT(checked, 200);  // the walk reached the sample's plays
}

// A clip a play names that its carrier's figure lacks is passed over: the play's moments then count from
// another start, and what should loop or follow (a ready pose held, a clip back) never plays.
TEST_F(SkillFigureEventsTest, EveryClipAPlayRowNamesIsInTheFigureOfEachOfItsCarriers) {
    int checked = 0;
    for (const auto& [skill, units] : Carriers()) {
        const SkillLogicRow* logic = skill_logic::RowOf("A_" + std::to_string(skill) + "Skill");
        if (!logic || logic->shape == SkillPlayShape::NORMAL_ATTACK)
            continue;
        std::string playClass(logic->playClass);
        if (playClass.empty())
            playClass = "SP_" + std::to_string(skill);
        const SkillPlayRow* play = skill_plays::RowOf(playClass);
        if (!play)
            continue;
        for (const Carrier& c : units) {
            const engine::SkeletonDataPtr figure = Figure(c.figure);
            ASSERT_NE(figure, nullptr);
            for (std::string_view clip : {play->clip, play->loopClip, play->backClip}) {
                if (clip.empty())
                    continue;
                EXPECT_NE(figure->FindAnimation(clip), nullptr)
                    << "skill " << skill << " (" << playClass << ") on unit " << c.unit << ": figure "
                    << c.figure << " has no " << clip;
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 200);  // the walk reached the sample's plays
}

}  // namespace
