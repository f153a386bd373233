// The set-equipment strip of a station's area list: the icons of the station's sets show, the
// drop-set popup gets the station's row, and a station without one hides the strip.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "app/prefab/PrefabManager.h"
#include "battle/prep/DungeonLists.h"
#include "data/TextTranslator.h"
#include "engine/core/Template.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "world/map/SetEquipStrip.h"
#include "world/tests/WorldTestSupport.h"

namespace {

// The test hands over one drop-set row, builds the strip with its eight icons, and takes the popup
// from its real template. It then calls ShowStationSetEquip for a station with the row, one
// without it, and no station, reusing the same objects each time.
class SetEquipStripTest : public world_test::WorldFixture {};

TEST_F(SetEquipStripTest, TheStripShowsTheIconsOfTheStationsSetsOrHidesWithoutARow) {
    InitGameManager* holder = InitGameManager::Ins();
    ASSERT_NE(holder, nullptr);
    r_dungeon_drop_set sets;
    sets.station_id = 321104;
    sets.drop_sets = {112, 118, 110};
    // Replaces the whole list with one row, so station 321105 is sure to have none.
    holder->data_r_dungeon_dropset_list = {sets};

    engine::GameObject* strip = engine::GameObject::Create("SetEquipInfo");
    engine::GameObject* gridObject = engine::GameObject::Create("SetOptionGrid", strip->transform());
    auto* grid = gridObject->AddComponent<engine::UIGrid>();
    // The object named i + 1 sits at index i, so set 112 shows the icon at index 1 and set 118 the
    // one at index 7. Set 110 ends in 0, which no icon stands for.
    std::array<engine::GameObject*, 8> icons{};
    for (size_t i = 0; i < icons.size(); ++i)
        icons[i] = engine::GameObject::Create(std::to_string(i + 1), gridObject->transform());
    // The real template is used because the last check reads a label inside the popup, which bare
    // objects would not have.
    PrefabRef t = PrefabManager::LoadTemplate("Prefab/PopUp/PF_Dungeon_Popup");
    ASSERT_NE(t, nullptr);
    engine::GameObject* popupRoot = engine::Instantiate(*t);
    engine::Transform* popupAt = popupRoot->transform()->Find("PF_DungeonSetPopup");
    ASSERT_NE(popupAt, nullptr);
    // The area lists add the popup's component when the template leaves it out.
    auto* popup = popupAt->gameObject()->GetComponent<PF_DungeonSetPopup_Ctr>();
    if (!popup)
        popup = popupAt->gameObject()->AddComponent<PF_DungeonSetPopup_Ctr>();

    struct Case {
        const char* name;
        std::optional<r_station> station;
        bool shown;
        std::array<bool, 8> icons;
    };
    r_station withSets;
    withSets.station_id = 321104;
    r_station without;
    without.station_id = 321105;
    const Case cases[] = {
        {"sets 2 and 8; a last digit of 0 has no icon",
         withSets,
         true,
         {false, true, false, false, false, false, false, true}},
        {"no drop-set row", without, false, {}},
        {"no station", std::nullopt, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The strip starts in the opposite state and the icons all on, so the call has to make the
        // change itself. Without this, what one case left behind could pass for the result of the
        // next.
        strip->SetActive(!c.shown);
        for (engine::GameObject* icon : icons)
            icon->SetActive(true);
        world::ShowStationSetEquip(c.station, strip, popup, icons, grid);
        EXPECT_EQ(strip->activeSelf(), c.shown);
        // With the strip hidden, the state of its icons does not matter and is left unchecked.
        if (!c.shown)
            continue;
        for (size_t i = 0; i < icons.size(); ++i)
            EXPECT_EQ(icons[i]->activeSelf(), c.icons[i]) << "icon " << i + 1;
        // Title 0 belongs to the first id in the row: 112 gives SET_2, by the same last digit that
        // picks the icon.
        auto* firstLine =
            popupAt->Find("setItemOptionTitle/0")->gameObject()->GetComponent<engine::UILabel>();
        ASSERT_NE(firstLine, nullptr);
        EXPECT_EQ(firstLine->text(), TextTranslator::GetText("SET_2"))
            << "the popup holds the station's sets";
    }
}

}  // namespace
