// The drop-set popup of the station lists: one line per set of the row it is given, and a popup
// filled again for another station shows that station's lines only.
#include <string>
#include <vector>

#include "battle/prep/DungeonLists.h"
#include "battle/tests/prep/PrepFixture.h"

namespace {

class DungeonSetPopupTest : public preptest::PrepFixture {};

r_dungeon_drop_set Sets(std::vector<int> sets) {
    r_dungeon_drop_set row;
    row.station_id = 321104;
    row.drop_sets = std::move(sets);
    return row;
}

TEST_F(DungeonSetPopupTest, EachFillShowsOnlyTheLinesOfItsOwnSets) {
    engine::GameObject* root = Make("Prefab/PopUp/PF_Dungeon_Popup");
    ASSERT_NE(root, nullptr);
    engine::GameObject* popup = PartAt(root, "PF_DungeonSetPopup");
    ASSERT_NE(popup, nullptr);
    auto* ctr = popup->GetComponent<PF_DungeonSetPopup_Ctr>();
    ASSERT_NE(ctr, nullptr);

    struct Fill {
        const char* name;
        std::vector<int> sets;
        std::vector<bool> shown;  // lines 0..2
    };
    // One popup, filled in turn as the area list moves from station to station.
    const Fill fills[] = {
        {"three sets", {111, 115, 118}, {true, true, true}},
        {"one set after three", {112}, {true, false, false}},
        {"an unknown set is no line", {113, 120}, {true, false, false}},
        {"none", {}, {false, false, false}},
        {"two again", {114, 116}, {true, true, false}},
    };
    for (const Fill& f : fills) {
        SCOPED_TRACE(f.name);
        ctr->InitData(Sets(f.sets));
        for (size_t i = 0; i < f.shown.size(); ++i) {
            const std::string slot = std::to_string(i);
            SCOPED_TRACE(slot);
            EXPECT_EQ(Shown(popup, "setItemIcons/" + slot), f.shown[i]);
            EXPECT_EQ(Shown(popup, "setItemOptionTitle/" + slot), f.shown[i]);
            EXPECT_EQ(Shown(popup, "setItemOptionTxt/" + slot), f.shown[i]);
        }
    }
    // The shown lines carry their own set.
    EXPECT_EQ(SpriteName(popup, "setItemIcons/0"), "set_icon4_L");
    EXPECT_EQ(TextAt(popup, "setItemOptionTitle/1"), "SET_6");
    EXPECT_EQ(TextAt(popup, "setItemOptionTxt/1"), "SET_6_EXPLATION");
}

}  // namespace
