// The set counts of the compare popup: the worn piece as worn, the chosen one as if swapped in.
#include <gtest/gtest.h>

#include "units/equip/EquipSetRules.h"

namespace {

// Only these four fields are set and the rest keep their defaults. A wearer of 0 means nobody has
// the piece on.
p_equip Piece(int uid, int wearer, int parts, int set) {
    p_equip piece;
    piece.equip_uid = uid;
    piece.equip_unit = wearer;
    piece.parts = parts;
    piece.set_option = set;
    return piece;
}

r_equip_set Set(int id, int condition) {
    r_equip_set row;
    row.set_id = id;
    row.condition = condition;
    return row;
}

TEST(EquipSetRules, TheChosenPieceIsCountedAsIfItTookItsPart) {
    // The two sets need different numbers of pieces, so the same count of 2 would complete set 111
    // but not set 112.
    const std::vector<r_equip_set> sets = {Set(111, 2), Set(112, 3)};
    p_unit unit;
    unit.unit_uid = 9;
    const struct {
        const char* what;
        std::vector<p_equip> owned;
        p_equip chosen;
        int count;
        bool complete;
    } cases[] = {
        {"a set the unit does not wear", {Piece(1, 9, 1, 112)}, Piece(5, 0, 2, 111), 1, false},
        {"one more of a two-piece set", {Piece(1, 9, 1, 111)}, Piece(5, 0, 2, 111), 2, true},
        {"two in other parts of a three-piece set",
         {Piece(1, 9, 1, 112), Piece(2, 9, 3, 112)},
         Piece(5, 0, 2, 112),
         3,
         true},
        {"the worn piece of the same part is replaced", {Piece(1, 9, 2, 111)}, Piece(5, 0, 2, 111), 1, false},
        {"another unit's pieces do not count", {Piece(1, 4, 1, 111)}, Piece(5, 0, 2, 111), 1, false},
    };
    for (const auto& c : cases) {
        // The chosen piece counts as one, and the unit's worn pieces of the same set are added
        // unless they sit in its part. In the third case parts 1 and 3 plus the chosen part 2 give
        // 3, which meets the condition of 3. In the fourth the worn piece is in part 2 as well, so
        // the count is 1 and not 2.
        const auto shown = equip_rules::ChosenSet(c.chosen, unit, c.owned, sets);
        ASSERT_NE(shown.row, nullptr) << c.what;
        EXPECT_EQ(shown.count, c.count) << c.what;
        EXPECT_EQ(shown.complete, c.complete) << c.what;
    }
}

TEST(EquipSetRules, TheWornPieceCountsItsWearersPiecesOfTheSet) {
    const std::vector<r_equip_set> sets = {Set(111, 2)};
    p_unit unit;
    unit.unit_uid = 9;
    const std::vector<p_equip> owned = {Piece(1, 9, 1, 111), Piece(2, 9, 2, 111), Piece(3, 4, 3, 111),
                                        Piece(4, 0, 4, 111)};
    auto shown = equip_rules::WornSet(owned[0], &unit, owned, sets);
    // Pieces 1 and 2 are on unit 9. Piece 3 is on unit 4 and piece 4 on nobody, so neither adds to
    // the 2, though all four belong to set 111.
    EXPECT_EQ(shown.count, 2);
    EXPECT_TRUE(shown.complete);
    // Another unit's piece is counted for its wearer but never complete for this unit.
    shown = equip_rules::WornSet(owned[2], &unit, owned, sets);
    EXPECT_EQ(shown.count, 1);
    EXPECT_FALSE(shown.complete);
    // Without a unit (the bag): counted, never complete.
    shown = equip_rules::WornSet(owned[0], nullptr, owned, sets);
    EXPECT_EQ(shown.count, 2);
    EXPECT_FALSE(shown.complete);
}

TEST(EquipSetRules, APieceOfNoKnownSetShowsNoSetAndKeepsItsId) {
    const std::vector<r_equip_set> sets = {Set(111, 2)};
    p_unit unit;
    unit.unit_uid = 9;
    const std::vector<p_equip> owned = {Piece(1, 9, 1, 111)};
    const p_equip chosen = Piece(5, 0, 2, 0);
    const auto shown = equip_rules::ChosenSet(chosen, unit, owned, sets);
    EXPECT_EQ(shown.row, nullptr) << "no borrowed set 111, no false bonus";
    EXPECT_EQ(shown.count, 0);
    EXPECT_FALSE(shown.complete);
    EXPECT_EQ(chosen.set_option, 0);
    // An id that is set but has no row, here 120, ends the same way as 0: the row is null.
    EXPECT_EQ(equip_rules::WornSet(Piece(6, 9, 3, 120), &unit, owned, sets).row, nullptr);
}

}  // namespace
