// The result card: what a drawn unit or a piece of equipment turns it into, and the flip that opens
// it once, with its completion at the end.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/InitGameManager.h"
#include "engine/core/GameObject.h"
#include "engine/testing/EngineFixture.h"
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
        holder->data_r_unit_list = {Unit(110001, 1), Unit(110002, 2), Unit(110003, 3)};
        r_piece piece;
        piece.piece_id = 510002;
        piece.unit_id = 110002;
        holder->RefPiece = {piece};
    }
    // A card with the parts the two forms use.
    CardFlipCtr* MakeCard() {
        GameObject* root = GameObject::Create("Card");
        root->AddComponent<engine::UISprite>();
        for (const char* part : {"FlipEffect", "White_Spr", "White_Spr_piece", "Box", "RareCardAura", "shine",
                                 "Aura", "RareAura", "PieceAura", "PF_Item"})
            GameObject::Create(part, root->transform());
        GameObject* aura = GameObject::Create("CharAura", root->transform());
        GameObject::Create("R_Aura", aura->transform());
        GameObject::Create("SR_Aura", aura->transform());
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
    static bool Shown(CardFlipCtr* card, const char* path) {
        GameObject* go = engine::FindChild(card->gameObject(), path);
        return go && go->activeSelf();
    }
};

TEST_F(CardFlipTest, ADrawnUnitTurnsTheCardIntoItsPiecesOrItsFigure) {
    struct Case {
        const char* name;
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
                engine::FindChildComponent<engine::UILabel>(card->gameObject(), "PF_UnitCard_S/Piece/Label")
                    ->text(),
                c.pieceCount);
        }
        EXPECT_EQ(card->aura() ? card->aura()->name() : std::string("none"), c.aura ? c.aura : "none");
        EXPECT_FALSE(card->CheckOpen());
    }
}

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
    RunSeconds(0.7);
    EXPECT_EQ(opened, 0);
    EXPECT_FALSE(card->CheckOpen());
    RunSeconds(0.2);
    EXPECT_TRUE(card->CheckOpen());
    EXPECT_TRUE(Shown(card, "FlipEffect"));
    card->FilpCard(0.0f);  // open: nothing
    RunSeconds(1.0);
    EXPECT_EQ(opened, 1);
}

TEST_F(CardFlipTest, AUnitCardIsNotFlippedByATap) {
    CardFlipCtr* card = MakeCard();
    card->InitItem(cgacha_result{110002, 1}, {});
    card->FilpCard(card->gameObject());
    RunSeconds(1.0);
    EXPECT_FALSE(card->CheckOpen());
}

TEST_F(CardFlipTest, AnAppearingCardCannotBeTappedUntilItsDelayHasPassed) {
    CardFlipCtr* card = MakeCard();
    p_equip piece;
    piece.rare = 2;
    card->InitItem(&piece, {});
    card->SetHide();
    card->AppearEffect(0.5f);
    EXPECT_FALSE(card->tappable());
    RunSeconds(0.4);
    EXPECT_FALSE(card->tappable());
    RunSeconds(0.2);
    EXPECT_TRUE(card->tappable());
}

}  // namespace
