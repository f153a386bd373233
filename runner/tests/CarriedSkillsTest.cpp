// The sample's battles use what it gives its units and enemies: over every area the runner fights, ten
// seeds each, nine in ten of the skill ids a unit or an enemy carries are used (the batch's skills line
// counts them the same way), and none of those battles logs a warning or an error: the data is designed.
//
// Eight hundred battles are too long for one test under the sanitizers, so shards of the areas fight
// in processes of their own and leave their counts in CARRIED_SKILL_USES_DIR; the check joins them.
// A shard whose counts are missing or older than this program is fought by the check itself, so it
// holds whatever ran before it (one test alone, or the whole binary in one process).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Debug.h"
#include "nlohmann/json.hpp"
#include "runner/BattleRunner.h"

namespace {

namespace fs = std::filesystem;

const std::string kMaster = std::string(CLIENT_SOURCE_DIR) + "/assets/masterdata/sample.json";
const std::string kTeam = std::string(CLIENT_SOURCE_DIR) + "/assets/teams/sample_team.json";
constexpr int kShards = 8;
constexpr std::uint32_t kSeeds = 10;

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

const nlohmann::json& Master() {
    static const nlohmann::json doc = nlohmann::json::parse(Slurp(kMaster));
    return doc;
}

// The areas the runner fights a team in (the arena fights a deck), in the data's order.
std::vector<int> FoughtAreas() {
    std::set<int> withFields;
    for (const auto& field : Master().at("data18"))
        withFields.insert(field.at("area_id").get<int>());
    std::vector<int> areas;
    for (const auto& area : Master().at("data17")) {
        const int id = area.at("area_id").get<int>();
        if (area.at("area_type").get<int>() != 10 && withFields.count(id))
            areas.push_back(id);
    }
    return areas;
}

struct ShardUses {
    int areas = 0;
    std::map<int, int> uses;  // skill id -> uses
};

// Fights every kShards-th area from `shard` on; a battle that does not end fails the calling test.
ShardUses Fight(int shard) {
    std::vector<std::string> said;  // the warnings and errors, with the area and seed that logged them
    std::string where = "loading";
    const engine::Debug::Sink before =
        engine::Debug::SetSink([&said, &where](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Warning || level == engine::LogLevel::Error)
                said.push_back(where + ": " + std::string(line));
        });
    battlerunner::Team team;
    EXPECT_EQ(battlerunner::ReadTeamFile(kTeam, team), "");
    battlerunner::Options options;
    options.masterdata = kMaster;
    battlerunner::BattleWorld world;
    EXPECT_EQ(world.LoadMasterData(Slurp(kMaster), options), "");
    ShardUses out;
    const std::vector<int> areas = FoughtAreas();
    for (size_t i = shard; i < areas.size(); i += kShards) {
        ++out.areas;
        options.area = areas[i];
        for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
            where = "area " + std::to_string(areas[i]) + " seed " + std::to_string(seed);
            const battlerunner::BattleResult r = world.Run(team, options, seed);
            EXPECT_TRUE(r.ended) << "area " << areas[i] << " seed " << seed << ": " << r.error;
            for (const auto& [skill, n] : r.skillUses)
                out.uses[skill] += n;
        }
    }
    engine::Debug::SetSink(before);
    EXPECT_TRUE(said.empty()) << said.size() << " warning and error lines, the first " << said.front();
    return out;
}

// Counts fought in this process, so the whole binary in one run fights each shard once.
std::map<int, ShardUses>& FoughtHere() {
    static std::map<int, ShardUses> fought;
    return fought;
}

fs::path ShardFile(int shard) {
    const char* dir = std::getenv("CARRIED_SKILL_USES_DIR");
    return dir && *dir ? fs::path(dir) / ("shard-" + std::to_string(shard)) : fs::path();
}

void Save(int shard, const ShardUses& uses) {
    const fs::path path = ShardFile(shard);
    if (path.empty())
        return;
    fs::create_directories(path.parent_path());
    const fs::path part = path.string() + ".part";
    {
        std::ofstream out(part, std::ios::binary);
        out << "areas " << uses.areas << "\n";
        for (const auto& [skill, n] : uses.uses)
            out << skill << " " << n << "\n";
    }
    fs::rename(part, path);  // a reader never sees half a file
}

// The counts a shard's own process left, when they are newer than this program and the data.
bool Load(int shard, ShardUses& uses) {
    const fs::path path = ShardFile(shard);
    std::error_code error;
    if (path.empty() || !fs::exists(path, error))
        return false;
    const auto written = fs::last_write_time(path, error);
    for (const fs::path& source : {fs::path("/proc/self/exe"), fs::path(kMaster)})
        if (error || written < fs::last_write_time(source, error) || error)
            return false;
    std::ifstream in(path, std::ios::binary);
    std::string word;
    if (!(in >> word >> uses.areas) || word != "areas")
        return false;
    for (int skill = 0, n = 0; in >> skill >> n;)
        uses.uses[skill] += n;
    return in.eof();
}

class CarriedSkillShard : public ::testing::TestWithParam<int> {};

TEST_P(CarriedSkillShard, BattlesEndAndCountTheSkillsTheyUse) {
    if (const fs::path path = ShardFile(GetParam()); !path.empty())
        fs::remove(path);
    auto here = FoughtHere().find(GetParam());
    ShardUses uses = here != FoughtHere().end() ? here->second : Fight(GetParam());
    EXPECT_GT(uses.areas, 0);
    if (HasFailure())
        return;  // a shard that failed leaves no counts: the check fights it again and fails too
    Save(GetParam(), uses);
    FoughtHere()[GetParam()] = std::move(uses);
}

INSTANTIATE_TEST_SUITE_P(CarriedSkills, CarriedSkillShard, ::testing::Range(0, kShards));

TEST(CarriedSkillsTest, TheSampleBattlesUseNineInTenOfTheCarriedSkills) {
    std::set<int> carried;
    for (const auto& unit : Master().at("data1"))
        for (const char* key : {"skill_1_id", "skill_2_id", "skill_3_id"})
            if (const int id = unit.at(key).get<int>(); id != 0)
                carried.insert(id);
    std::map<int, int> uses;
    int areas = 0;
    for (int shard = 0; shard < kShards; ++shard) {
        ShardUses counts;
        if (auto here = FoughtHere().find(shard); here != FoughtHere().end())
            counts = here->second;
        else if (!Load(shard, counts))
            counts = FoughtHere()[shard] = Fight(shard);
        areas += counts.areas;
        for (const auto& [skill, n] : counts.uses)
            uses[skill] += n;
    }
    EXPECT_GT(areas, 80);
    std::vector<int> unused;
    for (int id : carried)
        if (!uses.count(id))
            unused.push_back(id);
    std::string list;
    for (int id : unused)
        list += " " + std::to_string(id);
    EXPECT_LE(unused.size() * 10, carried.size())
        << unused.size() << " of " << carried.size() << " unused:" << list;
}

}  // namespace

namespace {

// The timed cleanses act once every cool_time seconds: a carried one whose level rows hold no period
// cleanses and shows its message every frame of the battle.
TEST(CarriedSkillsTest, EveryCarriedTimedCleanseWaitsAPeriod) {
    const std::set<int> timed = {241035, 241058, 241085};
    std::set<int> carried;
    for (const auto& unit : Master().at("data1"))
        for (const char* key : {"passive_skill_1_id", "passive_skill_2_id", "passive_skill_3_id"})
            if (const int id = unit.at(key).get<int>(); timed.count(id))
                carried.insert(id);
    EXPECT_FALSE(carried.empty()) << "no sample unit carries a timed cleanse";
    for (const auto& row : Master().at("r_skill_level")) {
        const int id = row.at("skill_id").get<int>();
        if (!carried.count(id))
            continue;
        EXPECT_GE(row.at("cool_time").get<int>(), 1)
            << id << " level " << row.at("skill_level").get<int>() << " has no period";
    }
}

}  // namespace
