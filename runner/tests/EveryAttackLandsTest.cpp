// Every normal attack of every area the runner plays lands its hit, whatever figure its unit draws: here
// every unit's figure is the one the battle gives it without its attack clips (as a figure a bundle
// lacks, the stand-in the client draws then), so the attacks run with no hit event to wait on.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/assets/SkeletonDataAsset.h"
#include "app/assets/UnitFigures.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Debug.h"
#include "runner/BattleRunner.h"
#include "units/widgets/SpineUnitCtr.h"

namespace {

const std::string kMaster = std::string(CLIENT_SOURCE_DIR) + "/assets/masterdata/sample.json";
const std::string kTeam = std::string(CLIENT_SOURCE_DIR) + "/assets/teams/sample_team.json";

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// The figure the battle draws for the unit, its attack clips taken out.
SkeletonDataAssetPtr WithoutAttackClips(int id) {
    SkeletonDataAssetPtr drawn = UnitSmallFigure(id);
    if (!drawn || !drawn->skeletonJSON)
        return drawn;
    nlohmann::json file = nlohmann::json::parse(drawn->skeletonJSON->text, nullptr, false);
    if (!file.is_object() || !file.contains("animations"))
        return drawn;
    nlohmann::json kept = nlohmann::json::array();
    for (const auto& clip : file["animations"])
        if (clip.value("name", "").rfind("Attack", 0) != 0)
            kept.push_back(clip);
    file["animations"] = kept;
    auto figure = std::make_shared<SkeletonDataAsset>(*drawn);
    figure->skeletonJSON =
        std::make_shared<engine::TextAsset>(engine::TextAsset{drawn->skeletonJSON->name, file.dump()});
    return figure;
}

// The areas the runner plays: those with a field, but the arena's (its enemies are an opponent's deck).
std::vector<int> PlayedAreas(const nlohmann::json& doc) {
    std::set<int> fielded;
    for (const auto& f : doc.at("data18"))
        fielded.insert(f.at("area_id").get<int>());
    std::vector<int> areas;
    for (const auto& a : doc.at("data17")) {
        const int id = a.at("area_id").get<int>();
        if (fielded.count(id) && id != 9001 && id != 32200001)
            areas.push_back(id);
    }
    return areas;
}

TEST(EveryAttackLands, EveryNormalAttackOnTheOtherSideIsFollowedByItsDamage) {
    auto quiet = engine::Debug::SetSink([](engine::LogLevel, std::string_view) {});
    const nlohmann::json doc = nlohmann::json::parse(Slurp(kMaster));
    std::set<int> normal = {0};
    for (const auto& s : doc.at("r_skill"))
        if (s.at("skill_type").get<int>() == 250001)
            normal.insert(s.at("skill_id").get<int>());
    SpineUnitCtr::UnitSkeletons = WithoutAttackClips;
    battlerunner::Team team;
    ASSERT_EQ(battlerunner::ReadTeamFile(kTeam, team), "");
    battlerunner::Options options;
    options.masterdata = kMaster;
    options.team = kTeam;
    options.maxGameSeconds = 3600;
    battlerunner::BattleWorld world;
    ASSERT_EQ(world.LoadMasterData(Slurp(kMaster), options), "");
    int attacks = 0;
    for (int area : PlayedAreas(doc)) {
        SCOPED_TRACE("area " + std::to_string(area));
        options.area = area;
        const battlerunner::BattleResult result = world.Run(team, options, 0);
        ASSERT_TRUE(result.ended) << result.error;
        std::istringstream in(result.log);
        std::string pending;
        for (std::string l; std::getline(in, l);) {
            std::istringstream words(l);
            std::string at, kind, unit, skill, target;
            words >> at >> kind >> unit >> skill >> target;
            if (kind == "damage")
                pending.clear();
            if (kind != "turn" && kind != "skill" && at != "end")
                continue;
            EXPECT_TRUE(pending.empty()) << "no damage after " << pending;
            pending.clear();
            // A normal attack from one side on the other.
            if (kind == "skill" && normal.count(std::stoi(skill)) &&
                unit.substr(0, 3) != target.substr(0, 3)) {
                pending = l;
                ++attacks;
            }
        }
        EXPECT_TRUE(pending.empty()) << "no damage after " << pending;
    }
    EXPECT_GT(attacks, 100);
    SpineUnitCtr::UnitSkeletons = nullptr;
    engine::Debug::SetSink(quiet);
}

}  // namespace
