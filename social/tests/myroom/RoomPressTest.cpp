/*
 * Feeds simulated pointer presses into an open room and checks what they select, tap, carry or
 * leave alone. Tests put box colliders under chosen screen points, send pointer events through
 * engine::Input, and step frames so the room can react before its state is read. Character tests
 * attach a counting character, so the counters show which calls a press led to. The product tap
 * test runs the button's click delegate itself, after pointer events have set where the press
 * began and ended.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISprite.h"
#include "social/myroom/scene/RoomCharacter.h"
#include "social/tests/myroom/RoomFixture.h"

namespace {

using namespace myroom_test;

// A room character that records what the cursor asked of it.
class FakeCharacter : public RoomCharacter {
  public:
    // The counters are not reset between gestures, so a test that taps and then carries reads
    // totals: clicks staying at 1 after the carry shows that its release was not taken for a
    // second tap.
    int clicks = 0, moves = 0, follows = 0, ends = 0;
    void ClickUnit() override { ++clicks; }
    void UserMove() override { ++moves; }
    // GetPos returns nothing: it is the call the carry test expects again and again while the
    // finger moves.
    void GetPos() override { ++follows; }
    void UserMoveFin() override { ++ends; }
};

class RoomPressTest : public RoomFixture {
  protected:
    // Pointer state sits behind static calls and would outlive a test, so it is reset after the
    // base set-up.
    void SetUp() override {
        RoomFixture::SetUp();
        engine::Input::Reset();
    }
    // A box under a screen point, at the room's depth.
    engine::GameObject* BoxAt(const char* name, engine::Vector2 screen, const char* tag = "") {
        engine::GameObject* go = engine::GameObject::Create(name);
        // The scene's camera controller converts the point, so the room must be open before a box
        // is made.
        engine::Vector3 at = scene->cameraController->GetInputPos({screen.x, screen.y, 0.0f});
        at.z = 0.0f;
        go->transform()->SetPosition(at);
        go->AddComponent<engine::BoxCollider>()->size = {40, 40, 40};
        // With the default empty tag the object stays untagged, as the menu area's "Panel" box is.
        if (*tag)
            go->SetTag(tag);
        return go;
    }
    // The frames after the release give the room time to act on it; a test that reads state
    // straight after Tap depends on them.
    void Tap(engine::Vector2 at, int held_frames = 2) {
        engine::Input::PointerDown(at);
        Step(held_frames);
        engine::Input::PointerUp(at);
        Step(3);
    }
    // Null when nothing is selected.
    StructureSelector* Selected() const { return creator->selectedStructure.get(); }
};

TEST_F(RoomPressTest, ATapElsewhereDeselectsButATapOnTheMenusAreaDoesNot) {
    OpenRoom();
    StructureSelector* sofa = Place(1, kSofa, 5, 4);
    ASSERT_NE(sofa, nullptr);
    creator->TestReselect(sofa);
    ASSERT_EQ(Selected(), sofa);

    BoxAt("Panel", {100, 100});
    Tap({100, 100});
    EXPECT_EQ(Selected(), sofa) << "released on the menu's area";

    // The test puts no box under this point, so the release counts as elsewhere.
    Tap({300, 900});
    EXPECT_EQ(Selected(), nullptr) << "released elsewhere";
    EXPECT_FALSE(BaseCreator::touched);
    EXPECT_FALSE(Relay::Paused());
    EXPECT_FALSE(creator->menuObj->activeSelf());
}

TEST_F(RoomPressTest, ATapOnAnotherProductSelectsThatOne) {
    OpenRoom();
    StructureSelector* sofa = Place(1, kSofa, 5, 4);
    StructureSelector* rug = Place(2, kRug, 12, 10);
    // Looked up again by uid instead of trusting the pointer taken before the second Place.
    sofa = creator->Find(1);
    ASSERT_NE(sofa, nullptr);
    ASSERT_NE(rug, nullptr);
    creator->TestReselect(sofa);
    engine::GameObject* other = BoxAt("Other", {500, 500}, "Structure");
    // The box has the tag but no selector of its own; its parent, the rug, is what the tap has to
    // resolve to.
    other->transform()->SetParent(rug->transform(), true);
    Tap({500, 500});
    EXPECT_EQ(Selected(), rug);
}

TEST_F(RoomPressTest, AShortPressTapsACharacterAndAHeldOneCarriesItFromCellToCell) {
    OpenRoom();
    engine::GameObject* body = BoxAt("Character", {360, 640}, "Unit");
    FakeCharacter* unit = body->AddComponent<FakeCharacter>();

    Tap({360, 640}, 3);
    EXPECT_EQ(unit->clicks, 1);
    EXPECT_EQ(unit->moves, 0);
    EXPECT_FALSE(BaseCreator::touched);

    // The same point as the tap, but held for 0.3 seconds instead of three frames: the length of
    // the press decides between a tap and a carry.
    engine::Input::PointerDown({360, 640});
    RunSeconds(0.3);
    EXPECT_EQ(unit->moves, 1) << "held long enough: picked up";
    EXPECT_TRUE(creator->MovingPad->activeSelf());
    EXPECT_TRUE(Relay::Paused());
    engine::UISprite* under = creator->checkGridObj[0][0];
    EXPECT_TRUE(under->gameObject()->activeSelf()) << "one tile under the carried character";
    EXPECT_EQ(under->transform()->localPosition(), engine::Vector3::zero) << "at the pad's centre";
    // Twenty moves of 10 units, one per frame, take the finger from x 360 to x 560.
    for (int i = 1; i <= 20; ++i) {
        engine::Input::PointerMove({360.0f + 10.0f * i, 640});
        Step();
    }
    EXPECT_GT(unit->follows, 10);
    // The pad heads for the cell under the finger.
    const engine::Vector3 finger = scene->cameraController->GetInputPos({560, 640, 0});
    // GetMinColRow gives the column first, while nodes is indexed by row first, hence the swapped
    // order on the next line.
    const auto [c, r] = grid->GetMinColRow(finger);
    const engine::Vector3 cell = grid->nodes[static_cast<int>(r)][static_cast<int>(c)];
    // The pad needs time to reach the cell, so it is read after half a second and with a tolerance
    // of 2 units.
    RunSeconds(0.5);
    const engine::Vector3 pad = creator->MovingPad->transform()->position();
    EXPECT_NEAR(pad.x, cell.x, 2.0f);
    EXPECT_NEAR(pad.y, cell.y, 2.0f);
    engine::Input::PointerUp({560, 640});
    Step(2);
    EXPECT_EQ(unit->ends, 1);
    EXPECT_EQ(unit->clicks, 1);
    EXPECT_FALSE(creator->MovingPad->activeSelf());
    EXPECT_FALSE(under->gameObject()->activeSelf());
    EXPECT_FALSE(Relay::Paused());
    EXPECT_FALSE(BaseCreator::touched);
    EXPECT_NE(unit->transform()->parent(), creator->MovingPad->transform()) << "set down off the pad";
}

TEST_F(RoomPressTest, ACharacterIsNeitherTappedNorCarriedWhileTheRoomIsBusy) {
    OpenRoom();
    FakeCharacter* unit = BoxAt("Character", {360, 640}, "Unit")->AddComponent<FakeCharacter>();
    MenuMain::isOpenSki = true;
    Tap({360, 640}, 3);
    // After the short tap comes a hold as long as the one that picks a character up in the test
    // above, so both gestures are shown to be blocked.
    engine::Input::PointerDown({360, 640});
    RunSeconds(0.3);
    engine::Input::PointerUp({360, 640});
    Step(2);
    EXPECT_EQ(unit->clicks, 0);
    EXPECT_EQ(unit->moves, 0);
    EXPECT_FALSE(BaseCreator::touched);
    // The flag is static and would keep the room busy for later tests. The checks above are
    // EXPECTs, which do not return early, so this line is reached even when one fails.
    MenuMain::isOpenSki = false;
}

// A visitor looks at the owner's characters: no tap (so no gift's receiver either) and no carrying.
TEST_F(RoomPressTest, AVisitorNeitherTapsNorCarriesTheOwnersCharacters) {
    OpenRoom();
    FakeCharacter* unit = BoxAt("Character", {360, 640}, "Unit")->AddComponent<FakeCharacter>();
    scene->MyRoom = 9001;
    Tap({360, 640}, 3);
    engine::Input::PointerDown({360, 640});
    RunSeconds(0.3);
    engine::Input::PointerUp({360, 640});
    Step(2);
    EXPECT_EQ(unit->clicks, 0);
    EXPECT_EQ(unit->moves, 0);
    EXPECT_FALSE(BaseCreator::touched);
    EXPECT_FALSE(creator->MovingPad->activeSelf());
}

// A product's tap selects it only when the press ends where it began: one that travelled further was
// a drag of the view.
TEST_F(RoomPressTest, AProductIsSelectedOnlyByATapThatEndsWhereItBegan) {
    OpenRoom();
    StructureSelector* sofa = Place(1, kSofa, 5, 4);
    ASSERT_NE(sofa, nullptr);
    engine::UIButton* tap = sofa->GetComponent<engine::UIButton>();
    ASSERT_NE(tap, nullptr);
    // The cases bracket the allowed travel: 4 units still select and 6 do not.
    const struct {
        float moved;
        bool selected;
        const char* name;
    } cases[] = {{0.0f, true, "ended where it began"},
                 {4.0f, true, "four units off"},
                 {6.0f, false, "six units off: a drag of the view"}};
    for (const auto& c : cases) {
        engine::Input::PointerDown({300, 300});
        Step(1);
        engine::Input::PointerUp({300 + c.moved, 300});
        Step(1);  // the release reaches the input
        // The delegate is run directly, so the press need not land on the sofa; only the distance
        // between press and release differs from case to case.
        engine::EventDelegate::Execute(tap->onClick, sofa->gameObject());
        EXPECT_EQ(Selected() == sofa, c.selected) << c.name;
        Step(2);
        // A case that selected the sofa cancels it here, so the next one starts with nothing
        // selected.
        if (Selected())
            creator->CancelBtnFunc(creator->gameObject());
        RunSeconds(0.3);
    }
}

}  // namespace
