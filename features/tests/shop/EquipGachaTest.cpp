// What the incubation page's equipment gacha popups list and rate.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/shop/Incubate_EquipGachaList_Ctr.h"

namespace {

// Feeds small hand-made equipment tables to the equip_gacha functions and checks which pieces come
// out, in what order and at what rare. Ids and Rares reduce a result list to plain numbers, so a
// comparison covers the order as well as the content.
r_equip Piece(int id, int tier, int rare, int parts) {
    r_equip e;
    e.equip_id = id;
    e.origin_id = id;
    e.tier = tier;
    e.rare = rare;
    e.parts = parts;
    return e;
}

std::vector<int> Ids(const std::vector<r_equip>& list) {
    std::vector<int> ids;
    for (const r_equip& e : list)
        ids.push_back(e.equip_id);
    return ids;
}

std::vector<int> Rares(const std::vector<r_equip>& list) {
    std::vector<int> rares;
    for (const r_equip& e : list)
        rares.push_back(e.rare);
    return rares;
}

// Both ends of the range count: 2 to 3 drops tiers 1 and 4. Piece 4 has a fitting tier but is
// dropped for its parts value. Tier 3 comes before tier 2.
TEST(EquipGachaList, ARangeListsItsTiersOfTheTwoPartsOnly) {
    const std::vector<r_equip> table = {Piece(1, 1, 2, 5), Piece(2, 2, 1, 5), Piece(3, 3, 2, 6),
                                        Piece(4, 3, 2, 4), Piece(5, 4, 3, 5), Piece(6, 2, 1, 6)};
    EXPECT_EQ(Ids(equip_gacha::Candidates(table, 2, 3)), (std::vector<int>{3, 2, 6}));
}

// The rares come from the tab, not from the candidate: piece 3 has rare 2, yet SSR shows it at 4.
TEST(EquipGachaList, TheTabsShowEachCandidateInTheirFrames) {
    const std::vector<r_equip> candidates = {Piece(3, 3, 2, 6), Piece(2, 2, 1, 5)};
    struct Case {
        const char* tab;
        std::vector<int> ids;
        std::vector<int> rares;
    };
    for (const Case& c : std::vector<Case>{{"All", {3, 3, 3, 2, 2, 2}, {4, 3, 2, 4, 3, 2}},
                                           {"S", {3, 3, 3, 2, 2, 2}, {4, 3, 2, 4, 3, 2}},
                                           {"SSR", {3, 2}, {4, 4}},
                                           {"N", {3, 2}, {1, 1}}}) {
        SCOPED_TRACE(c.tab);
        const std::vector<r_equip> shown = equip_gacha::Shown(candidates, equip_gacha::GradeOf(c.tab));
        EXPECT_EQ(Ids(shown), c.ids);
        EXPECT_EQ(Rares(shown), c.rares);
    }
}

// Whole rates print without decimals, and a null row gives N/A.
TEST(EquipGachaRatio, TheRatesOfTheIncubationGacha) {
    r_gacha gacha;
    gacha.gacha_id = 930;
    gacha.rare1_appear = 50;
    gacha.rare4_appear = 2.5f;
    EXPECT_EQ(equip_gacha::RateText(&gacha, 4), "2.5%");
    EXPECT_EQ(equip_gacha::RateText(&gacha, 1), "50%");
    EXPECT_EQ(equip_gacha::RateText(nullptr, 3), "N/A");
}

}  // namespace
