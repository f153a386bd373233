// The equipment-set information both area lists show: the station's first drop-set row decides which
// of the eight icons show, and a station without a row (or no station at all) hides the information.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/InitGameManager.h"
#include "engine/testing/EngineFixture.h"
#include "world/map/SetEquipInfo.h"

namespace {

class SetEquipInfoTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        widgets.info = engine::GameObject::Create("SetEquipInfo");
        for (size_t i = 0; i < widgets.icons.size(); ++i)
            widgets.icons[i] = engine::GameObject::Create(std::to_string(i + 1), widgets.info->transform());
        auto& rows = InitGameManager::Ins()->data_r_dungeon_dropset_list;
        rows.clear();
        // Station 7 has two rows: only the first counts.
        rows.push_back(Row(7, {111, 118, 110, 119}));
        rows.push_back(Row(7, {112}));
        rows.push_back(Row(8, {113}));
    }
    static r_dungeon_drop_set Row(int station_id, std::vector<int> sets) {
        r_dungeon_drop_set row;
        row.station_id = station_id;
        row.drop_sets = std::move(sets);
        return row;
    }
    static std::optional<r_station> Station(int id) {
        r_station station;
        station.station_id = id;
        return station;
    }
    std::set<int> ShownIcons() const {
        std::set<int> shown;
        for (size_t i = 0; i < widgets.icons.size(); ++i)
            if (widgets.icons[i]->activeSelf()) shown.insert(static_cast<int>(i + 1));
        return shown;
    }
    world::SetEquipInfoWidgets widgets;
};

TEST_F(SetEquipInfoTest, TheStationsFirstRowPicksTheIconsByTheSetIdsLastDigit) {
    struct Case {
        const char* name;
        std::optional<r_station> station;
        bool infoShown;
        std::set<int> icons;  // when shown
    };
    const Case cases[] = {
        {"first row of two; 110 and 119 have no icon", Station(7), true, {1, 8}},
        {"one row", Station(8), true, {3}},
        {"no row", Station(9), false, {}},
        {"no station", std::nullopt, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // What an earlier station showed never stays.
        widgets.info->SetActive(!c.infoShown);
        for (engine::GameObject* icon : widgets.icons) icon->SetActive(true);
        world::ShowSetEquipInfo(c.station, widgets);
        EXPECT_EQ(widgets.info->activeSelf(), c.infoShown);
        if (c.infoShown) {
            EXPECT_EQ(ShownIcons(), c.icons);
        }
    }
}

}  // namespace
