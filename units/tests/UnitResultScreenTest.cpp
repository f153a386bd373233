// The unit result screen: a unit obtained (new or a duplicate with its piece count), the rarity's
// badge, light, effect and glow, who closes it, and the limit break's reveal of the new rarity.
#include <gtest/gtest.h>

#include "engine/core/Template.h"
#include "units/cardinven/CardInvenSceneManager.h"
#include "units/detail/PF_UnitInfoResultCtr.h"
#include "units/detail/UnitInfoPageCtr.h"
#include "units/tests/CardInvenTestSupport.h"

namespace {

// Opens the card inventory scene, finds the result screen inside the unit info page and drives its
// controller directly, then checks which parts are active and what their sprites, labels and
// positions are. UnitInfoShow and LimitBreakEffect start timed animations, so the tests move the
// clock with RunSeconds between checks. Where a table of cases runs on one screen, a later row
// also proves that the state left by the row before it is reset, or kept where that is expected.
class UnitResultScreenTest : public cardinven_test::CardInvenFixture {
  protected:
    void SetUp() override {
        CardInvenFixture::SetUp();
        // One piece row for the unit that Master makes: both carry unit id 111001. It is in the
        // tables before the scene opens.
        r_piece piece;
        piece.piece_id = 900001;
        piece.unit_id = 111001;
        tables.RefPiece = {piece};
        OpenScene();
        engine::GameObject* page = CardInvenSceneManager::Ins()->unitInfoPageCtr();
        screen = PartAt(page, "UnitInfo/LimitBreakResult/PF_UnitInfo_Result");
        ASSERT_NE(screen, nullptr);
        // Its owner's screen stands open, as when the owner shows it.
        screen->transform()->parent()->gameObject()->SetActive(true);
        page->SetActive(true);
        result = screen->GetComponent<PF_UnitInfoResultCtr>();
        ASSERT_NE(result, nullptr);
        result->tables = &tables;
    }
    static r_unit Master(int rare) {
        r_unit unit;
        unit.unit_id = 111001;
        unit.origin_id = 111001;
        unit.rare_type = rare;
        return unit;
    }
    // Reads the part's own active flag, not its parents', and counts a missing part as hidden.
    bool Shown(std::string_view path) {
        engine::GameObject* go = PartAt(screen, path);
        return go && go->activeSelf();
    }

    engine::GameObject* screen = nullptr;
    PF_UnitInfoResultCtr* result = nullptr;
};

TEST_F(UnitResultScreenTest, ANewUnitIsMarkedAndADuplicateShowsItsPieceCount) {
    const struct {
        const char* name;
        int rare, isNew;
        bool marker, piece;
        std::string count;
    } cases[] = {
        {"new", 3, 1, true, false, ""},
        {"duplicate of rarity 1", 1, 0, false, true, "x10"},
        {"duplicate of rarity 3", 3, 0, false, true, "x80"},
        {"duplicate of rarity 4", 4, 0, false, true, ""},
    };
    // The rows run in order on the same screen. Rarity 4 has no count and follows the x80 of
    // rarity 3, so its empty label shows that the old text is cleared.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        result->UnitInfoShow(Master(c.rare), c.isNew, true, {});
        EXPECT_TRUE(screen->activeSelf());
        EXPECT_EQ(Shown("UI/New"), c.marker);
        EXPECT_EQ(Shown("UI/Piece"), c.piece);
        EXPECT_EQ(TextAt(screen, "UI/Piece/Label"), c.count);
        // Checked before any frame runs, for duplicates too. The first row leaves the marker at
        // -200, so the 300 found in the second row shows that UnitInfoShow puts it back.
        EXPECT_FLOAT_EQ(PartAt(screen, "UI/New")->transform()->localPosition().x, 300)
            << "the marker starts out of place";
        RunSeconds(1);
        if (c.marker) {
            EXPECT_FLOAT_EQ(PartAt(screen, "UI/New")->transform()->localPosition().x, -200) << "and flies in";
        }
        // Closing here makes the next row's activeSelf check meaningful, since the screen has to
        // be activated again. No callback was given, so this also closes with an empty one.
        result->OnClickClose(nullptr);
    }
}

TEST_F(UnitResultScreenTest, EachRarityHasItsBadgeLightEffectAndGlow) {
    const struct {
        int rare;
        const char* badge;
        bool light, lightSr, n, sr, glow;
    } cases[] = {
        {1, "n", true, false, true, false, false}, {2, "r", true, false, true, false, false},
        {3, "sr", false, true, false, true, true}, {4, "ssr", false, true, false, true, true},
        {5, "ur", false, true, false, true, true}, {7, "ur", false, false, false, false, false},
    };
    // Rarity 7 must come straight after 5: the badge stays ur from that row while both lights,
    // both effects and the glow go off.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rare);
        // Shown again with no close in between, so from the second row on the previous badge has
        // to be hidden first.
        result->UnitInfoShow(Master(c.rare), 1, false, {});
        EXPECT_FALSE(Shown("UI/SpriteRare")) << "the badge waits half a second";
        RunSeconds(1);
        EXPECT_TRUE(Shown("UI/SpriteRare"));
        EXPECT_EQ(SpriteName(screen, "UI/SpriteRare"), c.badge) << "an unknown rarity keeps the last badge";
        EXPECT_FLOAT_EQ(PartAt(screen, "UI/SpriteRare")->transform()->localScale().x, 1);
        EXPECT_EQ(Shown("Texture/Light"), c.light);
        EXPECT_EQ(Shown("Texture/Light_sr"), c.lightSr);
        EXPECT_EQ(Shown("Effect/Input/N"), c.n);
        EXPECT_EQ(Shown("Effect/Input/SR"), c.sr);
        EXPECT_EQ(Shown("UI/SpriteRare/SReffect"), c.glow);
    }
}

TEST_F(UnitResultScreenTest, OnlyACloseableScreenClosesItselfAndCallsBack) {
    int closed = 0;
    result->UnitInfoShow(Master(2), 1, true, [&closed] { ++closed; });
    TouchAt(screen, "UI/buttonNext");
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_EQ(closed, 1);

    // The copy is taken from the closed screen, so UnitInfoShow has to activate it. Both callbacks
    // raise the same counter: a count still at 1 means the second one did not run.
    engine::GameObject* fresh = engine::Instantiate(screen, screen->transform()->parent());
    auto* other = fresh->GetComponent<PF_UnitInfoResultCtr>();
    other->tables = &tables;
    other->UnitInfoShow(Master(2), 1, false, [&closed] { ++closed; });
    TouchAt(fresh, "UI/buttonNext");
    EXPECT_TRUE(fresh->activeSelf()) << "the caller drives the buttons";
    EXPECT_EQ(closed, 1);
}

TEST_F(UnitResultScreenTest, TheLimitBreakRevealsTheNewRarityAfterItsFlash) {
    p_unit unit(Master(4));
    result->LimitBreakEffect(unit);
    EXPECT_TRUE(Shown("Effect/Limit"));
    EXPECT_FALSE(Shown("UI/SpriteRare"));
    // The checks fall 3.0, 4.2 and 4.7 seconds after the start: badge still hidden, badge shown as
    // ssr for rarity 4, white flash gone. A change to the effect's timing must keep to these marks
    // or move them.
    RunSeconds(3.0);
    EXPECT_FALSE(Shown("UI/SpriteRare")) << "hidden through the flash";
    RunSeconds(1.2);
    EXPECT_TRUE(Shown("UI/SpriteRare"));
    EXPECT_EQ(SpriteName(screen, "UI/SpriteRare"), "ssr");
    RunSeconds(0.5);
    EXPECT_FALSE(Shown("Effect/White")) << "the flash fades out";
}

}  // namespace
