// The result card: what a drawn unit or a piece of equipment turns it into, and the flip that opens
// it once, with its completion at the end.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/assets/LoadAssetManager.h"
#include "data/InitGameManager.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/AssetBundle.h"
#include "engine/core/GameObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "features/shop/CardFlipCtr.h"

namespace {

using engine::GameObject;

r_unit Unit(int id, int rare) {
    r_unit u;
    u.unit_id = id;
    u.origin_id = id;
    u.rare_type = rare;
    u.birth_rare_type = rare;
    return u;
}

class CardFlipTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        InitGameManager* holder = InitGameManager::Ins();
        // Ids 110001 to 110003 carry rarities 1 to 3, which the tests rely on when they expect a
        // rarity back from InitItem. The only piece row belongs to 110002, yet the owned cases for
        // 110001 and 110003 expect a piece count as well.
        holder->data_r_unit_list = {Unit(110001, 1), Unit(110002, 2), Unit(110003, 3)};
        r_piece piece;
        piece.piece_id = 510002;
        piece.unit_id = 110002;
        holder->RefPiece = {piece};
    }
    // A card with the parts the two forms use.
    CardFlipCtr* MakeCard() {
        // Builds the hierarchy by name, because the tests look parts up by path. The controller is
        // added last, when all the children it may look for already exist.
        GameObject* root = GameObject::Create("Card");
        root->AddComponent<engine::UISprite>();
        for (const char* part : {"FlipEffect", "White_Spr", "White_Spr_piece", "Box", "RareCardAura", "shine",
                                 "Aura", "RareAura", "PieceAura", "PF_Item"})
            GameObject::Create(part, root->transform());
        GameObject* aura = GameObject::Create("CharAura", root->transform());
        GameObject::Create("R_Aura", aura->transform());
        GameObject::Create("SR_Aura", aura->transform());
        // The nested calls run from the inside out: Piece is created under CharAura, then Rare
        // under Piece, then Img under Rare, giving the path CharAura/Piece/Rare/Img.
        GameObject* img = GameObject::Create(
            "Img", GameObject::Create("Rare", GameObject::Create("Piece", aura->transform())->transform())
                       ->transform());
        img->AddComponent<engine::UISprite>();
        GameObject* card = GameObject::Create("PF_UnitCard_S", root->transform());
        GameObject* piece = GameObject::Create("Piece", card->transform());
        piece->AddComponent<engine::UISprite>();
        GameObject::Create("Label", piece->transform())->AddComponent<engine::UILabel>();
        return root->AddComponent<CardFlipCtr>();
    }
    // The card with its box figure on the shipped box skeleton, as the result templates give it.
    CardFlipCtr* MakeCardWithBox() {
        CardFlipCtr* card = MakeCard();
        auto* box = engine::kit::Child(card->gameObject(), "Box")->AddComponent<engine::SkeletonAnimation>();
        box->skeletonDataName = "CardFlip_Box";
        // The skeleton name has to be set before Initialize(), which builds the figure from it.
        box->Initialize();
        return card;
    }
    // A loaded unit bundle with a small figure for each of `ids`.
    static void LoadUnitFigures(const std::vector<std::string>& ids) {
        nlohmann::json manifest = {{"name", "Unit"}, {"assets", nlohmann::json::object()}};
        for (const std::string& id : ids) {
            // Each id yields three assets that belong together: for "110003" these are the texture
            // "110003", the atlas text "110003.atlas.txt" and the skeleton "110003.skel.bytes".
            manifest["assets"][id] = {{"kind", "texture"}, {"width", 512}, {"height", 512}};
            manifest["assets"][id + ".atlas.txt"] = {{"kind", "text"}, {"text", id + ".png\n"}};
            // The skeleton holds just what the figure case checks: a "Char_1" skin beside the
            // default one, and an "Idle" clip.
            const nlohmann::json skeleton = {{"name", id},
                                             {"skins", {"default", "Char_1"}},
                                             {"bones", {{{"name", "root"}}}},
                                             {"animations", {{{"name", "Idle"}, {"duration", 1.0}}}}};
            manifest["assets"][id + ".skel.bytes"] = {{"kind", "bytes"}, {"text", skeleton.dump()}};
        }
        std::string error;
        auto bundle = engine::AssetBundle::LoadFromMemory(manifest.dump(), "Unit", &error);
        // A fatal gtest assertion returns without a value, so this helper has to stay void.
        ASSERT_TRUE(bundle) << error;
        LoadAssetManager* assets = LoadAssetManager::Ins();
        const AssetBundleInfo entry(58, "Unit", 1, 1);
        assets->assetInfoList.push_back(entry);
        // The bundle is listed as an entry and also stored as loaded under the key derived from
        // that same entry, so both records must agree for it to be found.
        assets->loadedBundles[*LoadAssetManager::KeyOf(entry)] = {bundle, 1,
                                                                  *LoadAssetManager::GetUrl("Unit")};
    }
    static engine::SkeletonAnimation* BoxOf(CardFlipCtr* card) {
        return engine::kit::Widget<engine::SkeletonAnimation>(card->gameObject(), "Box");
    }
    static bool Shown(CardFlipCtr* card, const char* path) {
        // A missing path counts as not shown. activeSelf() reads the object's own flag, so a
        // hidden parent does not change the answer.
        GameObject* go = engine::kit::Child(card->gameObject(), path);
        return go && go->activeSelf();
    }
};

TEST_F(CardFlipTest, ADrawnUnitTurnsTheCardIntoItsPiecesOrItsFigure) {
    struct Case {
        const char* name;
        // The second number tells a new unit (1) from one already owned (0). An owned unit turns
        // into pieces, a new one into its figure.
        cgacha_result drawn;
        int rarity;
        bool shown;
        const char* pieceCount;  // nullptr: the piece is not shown
        const char* aura;        // the aura kept face down; nullptr: none
        bool figure;
    };
    const std::vector<Case> cases = {
        {"missing from the table", {999999, 1}, 0, false, nullptr, nullptr, false},
        {"owned N", {110001, 0}, 1, true, "x10", nullptr, false},
        {"owned R", {110002, 0}, 2, true, "x20", nullptr, false},
        {"owned SR keeps the piece aura", {110003, 0}, 3, true, "x80", "PieceAura", false},
        {"new SR is a figure", {110003, 1}, 3, true, nullptr, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CardFlipCtr* card = MakeCard();
        EXPECT_EQ(card->InitItem(c.drawn, {}), c.rarity);
        EXPECT_EQ(card->gameObject()->activeSelf(), c.shown);
        if (!c.shown)
            continue;
        EXPECT_EQ(card->isFigure(), c.figure);
        EXPECT_EQ(Shown(card, "PF_UnitCard_S/Piece"), c.pieceCount != nullptr);
        if (c.pieceCount) {
            EXPECT_EQ(
                engine::kit::Widget<engine::UILabel>(card->gameObject(), "PF_UnitCard_S/Piece/Label")->text(),
                c.pieceCount);
        }
        // A null aura is mapped to "none" on both sides, so a missing aura and an unexpected one
        // both fail with a readable message.
        EXPECT_EQ(card->aura() ? card->aura()->name() : std::string("none"), c.aura ? c.aura : "none");
        EXPECT_FALSE(card->CheckOpen());
    }
}

// Rarities 1 and 2 get the plain aura without shine, and 3 to 5 the rare one with it. Rarity 0
// also takes the rare branch, so it must not be treated as the lowest grade.
TEST_F(CardFlipTest, EveryPieceOfEquipmentHasAnAuraSoATapFlipsIt) {
    struct Case {
        int rare;
        const char* aura;
        bool shine;
    };
    for (const Case& c : std::vector<Case>{{1, "Aura", false},
                                           {2, "Aura", false},
                                           {3, "RareAura", true},
                                           {4, "RareAura", true},
                                           {5, "RareAura", true},
                                           {0, "RareAura", true}}) {
        SCOPED_TRACE(c.rare);
        CardFlipCtr* card = MakeCard();
        p_equip piece;
        piece.rare = c.rare;
        card->InitItem(&piece, {});
        ASSERT_NE(card->aura(), nullptr);
        EXPECT_EQ(card->aura()->name(), c.aura);
        EXPECT_EQ(Shown(card, "shine"), c.shine);
        // This overload takes the tapped object and stands for a tap, while the float overload
        // starts the flip directly. A card that has begun to flip stops being tappable.
        card->FilpCard(card->gameObject());
        EXPECT_FALSE(card->tappable());
    }
}

TEST_F(CardFlipTest, AFlipOpensTheCardOnceAndRunsItsCompletionAtTheEnd) {
    CardFlipCtr* card = MakeCard();
    int opened = 0;
    card->InitItem(cgacha_result{110003, 0}, [&] { ++opened; });
    card->FilpCard(0.0f);
    card->FilpCard(0.0f);  // already flipping: nothing
    // The two waits bracket the end of the flip: still closed after 0.7 seconds, open after 0.9 in
    // total. Changing the flip's duration means moving these numbers too.
    RunSeconds(0.7);
    EXPECT_EQ(opened, 0);
    EXPECT_FALSE(card->CheckOpen());
    RunSeconds(0.2);
    EXPECT_TRUE(card->CheckOpen());
    EXPECT_TRUE(Shown(card, "FlipEffect"));
    card->FilpCard(0.0f);  // open: nothing
    RunSeconds(1.0);
    // Three flip requests were made, before, during and after opening, yet the completion has run
    // exactly once.
    EXPECT_EQ(opened, 1);
}

TEST_F(CardFlipTest, AUnitCardIsNotFlippedByATap) {
    CardFlipCtr* card = MakeCard();
    card->InitItem(cgacha_result{110002, 1}, {});
    card->FilpCard(card->gameObject());
    // One second is longer than the 0.9 within which a started flip opens the card, so a closed
    // card here means that the tap started nothing.
    RunSeconds(1.0);
    EXPECT_FALSE(card->CheckOpen());
}

TEST_F(CardFlipTest, AnAppearingCardCannotBeTappedUntilItsDelayHasPassed) {
    CardFlipCtr* card = MakeCard();
    p_equip piece;
    piece.rare = 2;
    card->InitItem(&piece, {});
    // The card is hidden first, then appears with a 0.5 second delay. The checks at 0.4 and 0.6
    // seconds fall on either side of it.
    card->SetHide();
    card->AppearEffect(0.5f);
    EXPECT_FALSE(card->tappable());
    RunSeconds(0.4);
    EXPECT_FALSE(card->tappable());
    RunSeconds(0.2);
    EXPECT_TRUE(card->tappable());
}

// The box is the card's own figure: equipment shows it in the skin of its rarity and opens it with
// "Full"; a new unit shows the unit's small figure instead, or no figure when the unit has none. The
// box used to keep the skin of the card before, and a unit's figure gave way to the box again.
TEST_F(CardFlipTest, TheBoxIsTheEquipmentsBoxInItsSkinOrTheNewUnitsOwnFigure) {
    // Only 110003 gets a figure. Unit 110001 is in the table but has no assets, which produces the
    // case where the box is hidden.
    LoadUnitFigures({"110003"});
    struct Case {
        const char* name;
        int equipmentRare;  // 0: a drawn unit
        cgacha_result drawn;
        bool boxShown;
        const char* skeleton;  // the box figure's skeleton data, when shown
        const char* skin;
        const char* clip;  // after the flip for equipment, at once for a unit
    };
    // The order is part of the test, as each case starts from what the previous one left: skin "A"
    // must give way to "B", the box skeleton to the unit's, and that figure to nothing.
    const Case cases[] = {
        {"common equipment", 1, {}, true, "CardFlip_Box", "A", "Full"},
        {"rare equipment", 3, {}, true, "CardFlip_Box", "B", "Full"},
        {"a new unit with a figure", 0, {110003, 1}, true, "110003", "Char_1", "Idle"},
        {"a new unit without one", 0, {110001, 1}, false, nullptr, nullptr, nullptr},
    };
    // One card for every case, as a result row reuses its cards draw after draw.
    CardFlipCtr* card = MakeCardWithBox();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Remembers where the log stood, so that the check below covers only lines written during
        // this case. Anything other than Debug fails it, including for the unit without a figure.
        const size_t logged = LogLines().size();
        if (c.equipmentRare > 0) {
            p_equip piece;
            piece.rare = c.equipmentRare;
            card->InitItem(&piece, {});
            card->FilpCard(0.0f);
            // A short wait is enough for "Full" to be the current clip, well before the flip ends.
            RunSeconds(0.1);
        } else {
            card->InitItem(c.drawn, {});
        }
        engine::SkeletonAnimation* box = BoxOf(card);
        EXPECT_EQ(box->gameObject()->activeSelf(), c.boxShown);
        if (c.skeleton) {
            EXPECT_EQ(box->state()->data().name(), c.skeleton);
        }
        if (c.skin) {
            EXPECT_EQ(box->skeleton()->Skin(), c.skin);
        }
        if (c.clip) {
            EXPECT_EQ(box->AnimationName(), c.clip);
        }
        for (size_t i = logged; i < LogLines().size(); ++i)
            EXPECT_EQ(LogLines()[i].first, engine::LogLevel::Debug) << LogLines()[i].second;
        // Lets a running flip finish before the next case sets up the same card again.
        RunSeconds(2.0);
    }
}

}  // namespace
