// The piece widgets beside the piece tab: the held piece icon, the assembly question and the notice
// that a unit was assembled.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/BoxCollider.h"
#include "units/detail/AskUnitAssemblePopupCtr.h"
#include "units/detail/UnitAssembleSuccessPopupCtr.h"
#include "units/detail/UnitPieceItemCtr.h"
#include "units/tests/CardInvenTestSupport.h"

namespace {

using engine::GameObject;

// Drives the widgets on object trees built by hand, with children named as the controllers' paths
// expect, and feeds them presses, taps and back-key actions. The two popups are tested through the
// same cycle: adding the controller hides the object, OpenPopup shows it and enters a named action
// in the scene manager's BackButtonList, and closing it by button or by that action must leave the
// object inactive and the entry gone. One popup object serves a whole case table, so the passes
// also show that it can be opened again.
class PieceWidgetsTest : public cardinven_test::CardInvenFixture {
  protected:
    // Returns the new child so that calls can nest: Child(Child(root, "Buttons"), "Confirm") gives
    // the path "Buttons/Confirm" that the tests tap later.
    static GameObject* Child(GameObject* parent, const std::string& name, bool sprite = true) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent->transform());
        if (sprite)
            go->AddComponent<engine::UISprite>();
        go->AddComponent<engine::BoxCollider>()->size = {100, 100, 1};
        return go;
    }
    // The name is turned into a std::string so that the characters are compared, not the addresses
    // of two literals.
    bool BackListed(const char* name) const {
        for (const auto& action : sm->BackButtonList)
            if (std::string(action.name) == name)
                return true;
        return false;
    }
};

// A hold of a second hands the unit and the icon's frame over once a press; every release is told,
// also one that came before the second.
TEST_F(PieceWidgetsTest, APieceIconHoldsOnceAPressAndTellsEveryRelease) {
    GameObject* root = GameObject::Create("PieceItem");
    root->AddComponent<engine::UISprite>();
    auto* item = root->AddComponent<UnitPieceItemCtr>();
    r_unit unit;
    unit.unit_id = 110001;
    item->unit = unit;
    std::vector<int> holds;
    int releases = 0;
    item->onHold = [&](const r_unit* held, engine::UISprite* frame) {
        // A missing unit is noted as 0, so the check against 110001 reports it instead of the
        // callback reading through null.
        holds.push_back(held ? held->unit_id : 0);
        EXPECT_EQ(frame, root->GetComponent<engine::UISprite>());
    };
    item->onRelease = [&] { ++releases; };

    const struct {
        float seconds;
        size_t holds;
    } presses[] = {{0.5f, 0}, {1.2f, 1}, {3.0f, 1}};
    // The three presses go to the same item. 0.5 s ends before the hold, 1.2 s passes it once, and
    // 3.0 s must still give one call, not one a second. That the third press reports again shows
    // that a release makes the item ready for the next hold.
    for (const auto& press : presses) {
        SCOPED_TRACE(press.seconds);
        holds.clear();
        const int before = releases;
        item->OnPressItem(root, true);
        RunSeconds(press.seconds);
        EXPECT_EQ(holds.size(), press.holds);
        item->OnPressItem(root, false);
        EXPECT_EQ(releases, before + 1);
        if (!holds.empty()) {
            EXPECT_EQ(holds[0], 110001);
        }
    }
    // The presses above may have left sounds behind; after the clear the single tap must account
    // for the whole list.
    sounds.clear();
    TouchAt(root);
    EXPECT_EQ(sounds, std::vector<int>{922001});
}

// Confirm runs the opener's action once and closes; cancel and the back key only close.
TEST_F(PieceWidgetsTest, TheAssemblyQuestionRunsItsActionOnlyOnConfirm) {
    GameObject* root = GameObject::Create("AskUnitAssemble");
    Child(root, "Buttons");
    Child(PartAt(root, "Buttons"), "Confirm");
    Child(PartAt(root, "Buttons"), "Cancel");
    auto* popup = root->AddComponent<AskUnitAssemblePopupCtr>();
    EXPECT_FALSE(root->activeSelf()) << "hidden until opened";
    int confirmed = 0;
    popup->onConfirm = [&] { ++confirmed; };
    // The counter is not reset between passes, so confirm has to come last: it stays 0 after
    // "back" and "Cancel" and reaches 1 only on the third pass.
    for (const char* way : {"back", "Buttons/Cancel", "Buttons/Confirm"}) {
        SCOPED_TRACE(way);
        popup->OpenPopup();
        ASSERT_TRUE(root->activeSelf());
        ASSERT_TRUE(BackListed("OnCancel"));
        if (std::string(way) == "back")
            sm->BackButtonList.back().run(nullptr);
        else
            TouchAt(root, way);
        EXPECT_FALSE(root->activeSelf());
        EXPECT_FALSE(BackListed("OnCancel"));
        EXPECT_EQ(confirmed, std::string(way) == "Buttons/Confirm" ? 1 : 0);
    }
}

// The notice frames the portrait by the unit's birth rarity and closes by its button or the back key.
TEST_F(PieceWidgetsTest, TheAssemblyNoticeFramesThePortraitByBirthRarity) {
    GameObject* root = GameObject::Create("UnitAssembleSuccess");
    Child(Child(root, "UnitPortrait"), "Portrait");
    Child(Child(root, "Buttons"), "Confirm");
    auto* popup = root->AddComponent<UnitAssembleSuccessPopupCtr>();
    EXPECT_FALSE(root->activeSelf());
    // Rarities 1 to 4 have a frame each, while 5, the value past them, falls back to the frame of
    // 1.
    const struct {
        int birthRare;
        const char* frame;
    } cases[] = {{1, "piece_frame_n"},
                 {2, "piece_frame_r"},
                 {3, "piece_frame_s"},
                 {4, "piece_frame_sr"},
                 {5, "piece_frame_n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.birthRare);
        r_unit unit;
        unit.unit_id = 110001;
        unit.origin_id = 110001;
        unit.birth_rare_type = c.birthRare;
        popup->OpenPopup(unit);
        ASSERT_TRUE(root->activeSelf());
        EXPECT_EQ(PartAt(root, "UnitPortrait")->GetComponent<engine::UISprite>()->spriteName(), c.frame);
        EXPECT_EQ(PartAt(root, "UnitPortrait/Portrait")->GetComponent<engine::UISprite>()->spriteName(),
                  "110001_S");
        EXPECT_FLOAT_EQ(PartAt(root, "UnitPortrait/Portrait")->transform()->localScale().x, 1.5f);
        // Odd rarities close by the back action and even ones by the button, so both ways are
        // taken in turn on the one popup.
        if (c.birthRare % 2)
            sm->BackButtonList.back().run(nullptr);
        else
            TouchAt(root, "Buttons/Confirm");
        EXPECT_FALSE(root->activeSelf());
        EXPECT_FALSE(BackListed("OnClose"));
    }
}

}  // namespace
