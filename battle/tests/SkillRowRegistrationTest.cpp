// The row tables behind the classes made by name: a row registered again changes nothing, another row
// under a taken id is refused at registration, naming the class, and the first row stays.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/buffs/ActiveEffectForm.h"
#include "battle/buffs/BuffClasses.h"
#include "battle/skills/SkillLogicForm.h"
#include "battle/skills/SkillPlayForm.h"
#include "engine/core/ClassRegistry.h"

namespace {

// One table kind: registers a row of the given id, with `variant` changing one column; reads back the
// variant the registered row holds (-1: none).
struct Table {
    const char* name;
    std::string className;
    std::function<void(std::vector<int> variants)> registerRows;
    std::function<int()> heldVariant;
};

std::vector<Table> Tables(int id) {
    const std::string play = "SP_" + std::to_string(id);
    const std::string logic = "A_" + std::to_string(id) + "Skill";
    // The effect's class name must outlive the row: the table keeps a view of it.
    static std::deque<std::string> effectNames;
    const std::string* effect = &effectNames.emplace_back("B_Active_" + std::to_string(id));
    return {
        {"play", play,
         [id](std::vector<int> variants) {
             std::vector<SkillPlayRow> rows;
             for (int v : variants) {
                 SkillPlayRow row;
                 row.id = id;
                 row.endDelay = static_cast<float>(v);
                 rows.push_back(row);
             }
             RegisterSkillPlayRows(rows);
         },
         [play] {
             const SkillPlayRow* row = skill_plays::RowOf(play);
             return row ? static_cast<int>(row->endDelay) : -1;
         }},
        {"logic", logic,
         [id](std::vector<int> variants) {
             std::vector<SkillLogicRow> rows;
             for (int v : variants) {
                 SkillLogicRow row;
                 row.id = id;
                 row.soundId = v;
                 rows.push_back(row);
             }
             RegisterSkillLogicRows(rows);
         },
         [logic] {
             const SkillLogicRow* row = skill_logic::RowOf(logic);
             return row ? row->soundId : -1;
         }},
        {"effect", *effect,
         [effect](std::vector<int> variants) {
             std::vector<ActiveEffectRow> rows;
             for (int v : variants) {
                 ActiveEffectRow row;
                 row.className = *effect;
                 row.kind = "B_AttackUp";
                 row.chance = v == 0 ? EffectChance::KIND : EffectChance::ALWAYS;
                 rows.push_back(row);
             }
             RegisterActiveEffectRows(rows);
         },
         [effect] {
             const ActiveEffectRow* row = active_effects::RowOf(*effect);
             return row ? (row->chance == EffectChance::KIND ? 0 : 1) : -1;
         }},
    };
}

class SkillRowRegistrationTest : public ::testing::Test {
  protected:
    void SetUp() override { RegisterBuffClasses(); }
    // A fresh id per case: the tables live for the whole process.
    static int NextId() {
        static int id = 997000;
        return ++id;
    }
};

TEST_F(SkillRowRegistrationTest, TheSameRowAgainIsAccepted) {
    for (const Table& t : Tables(NextId())) {
        SCOPED_TRACE(t.name);
        t.registerRows({0});
        EXPECT_NO_THROW(t.registerRows({0})) << "every start-up registers the same tables again";
        EXPECT_NO_THROW(t.registerRows({0, 0}));
        EXPECT_EQ(t.heldVariant(), 0);
        EXPECT_TRUE(engine::ComponentRegistry::Global().Contains(t.className));
    }
}

TEST_F(SkillRowRegistrationTest, AnotherRowUnderATakenIdIsRefusedNamingItAndTheFirstStays) {
    struct Case {
        const char* what;
        std::vector<int> first, second;  // two registrations; the second must throw
    };
    for (const Case& c : {Case{"a later table", {0}, {1}}, Case{"the same table", {}, {0, 1}}}) {
        for (const Table& t : Tables(NextId())) {
            SCOPED_TRACE(std::string(c.what) + " " + t.name);
            if (!c.first.empty())
                t.registerRows(c.first);
            try {
                t.registerRows(c.second);
                ADD_FAILURE() << "no refusal";
            } catch (const std::invalid_argument& e) {
                EXPECT_NE(std::string(e.what()).find(t.className), std::string::npos) << e.what();
            }
            EXPECT_EQ(t.heldVariant(), 0) << "the first row stays";
        }
    }
}

}  // namespace
