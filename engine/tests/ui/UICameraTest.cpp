// The UI camera between frames: a pointer that comes to rest, then moves on, keeps its hover and its
// touch's last position and delta exact, however many frames of no input lie between.
#include "UIFixture.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIEventListener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

class UICameraTest : public testing::UIFixture {
  protected:
    // A widget "Spot" at the screen's centre that notes in `events` when the pointer comes and goes.
    UIEventListener* HoverSpot() {
        auto* widget = Make<UIWidget>("Spot", nullptr, {0, 0, 0}, 100, 100);
        AddCollider(widget->gameObject());
        UIEventListener* listener = UIEventListener::Get(widget->gameObject());
        listener->onHover = [this](GameObject* go, bool over) {
            events.push_back(go->name() + (over ? " over" : " left"));
        };
        return listener;
    }
    std::vector<std::string> events;
};

TEST_F(UICameraTest, APointerAtRestSettlesThenMovesOnAsEver) {
    UIEventListener* spot = HoverSpot();
    Step();

    const Vector2 start = UICamera::currentTouch().pos;
    const Vector2 over = Screen(10, 0);
    Input::PointerMove(over);
    Step();
    EXPECT_EQ(UICamera::currentTouch().pos, over);
    EXPECT_EQ(UICamera::currentTouch().lastPos, start);
    EXPECT_EQ(UICamera::currentTouch().delta, over - start);
    // The first frame at rest still takes the pointer's stop: its last position catches up.
    Step();
    EXPECT_EQ(UICamera::currentTouch().lastPos, over);
    EXPECT_EQ(UICamera::currentTouch().delta, Vector2::zero);
    for (int i = 0; i < 5; ++i)
        Step();
    EXPECT_EQ(UICamera::currentTouch().pos, over);
    EXPECT_EQ(events, (std::vector<std::string>{"Spot over"}));

    // Off again, and a click after frames of nothing still lands.
    const Vector2 away = Screen(300, 300);
    Input::PointerMove(away);
    Step();
    EXPECT_EQ(UICamera::currentTouch().delta, away - over);
    EXPECT_EQ(events, (std::vector<std::string>{"Spot over", "Spot left"}));
    for (int i = 0; i < 3; ++i)
        Step();
    int clicks = 0;
    spot->onClick = [&](GameObject*) { ++clicks; };
    // A press on nothing elsewhere takes no delta; the frame after it, held at rest, its last
    // position catches up.
    const Vector2 empty = Screen(-300, -300);
    Input::PointerDown(empty);
    Step();
    EXPECT_EQ(UICamera::currentTouch().delta, Vector2::zero);
    EXPECT_EQ(UICamera::currentTouch().lastPos, away);
    Step();
    EXPECT_EQ(UICamera::currentTouch().lastPos, empty);
    Input::PointerUp(empty);
    Step(3);
    Input::PointerDown(Screen(0, 0));
    Step();
    Input::PointerUp(Screen(0, 0));
    Step();
    EXPECT_EQ(clicks, 1);
}

// Frames of no input cost the pointer nothing, yet what changes what it reads lands in its frame as
// ever: a wheel turned after frames at rest, and an input reset that puts the pointer back at the
// screen's origin, off the widget it rested on.
TEST_F(UICameraTest, FramesAtRestStillSeeWhatChangesThePointer) {
    UIEventListener* listener = HoverSpot();
    listener->onScroll = [&](GameObject* go, float delta) {
        events.push_back(go->name() + " scroll " + std::to_string(static_cast<int>(delta)));
    };
    Input::PointerMove(Screen(10, 0));
    Step(8);
    EXPECT_EQ(events, (std::vector<std::string>{"Spot over"}));
    Input::Scroll({0, 2});
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"Spot over", "Spot scroll 2"}));
    Step(8);
    Input::Reset();
    Step();
    EXPECT_EQ(UICamera::currentTouch().pos, Vector2::zero);
    EXPECT_EQ(events, (std::vector<std::string>{"Spot over", "Spot scroll 2", "Spot left"}));
}

// A selection or an event-system reset made while everything rests still reaches the pointer's next
// frame: the selection hears its keys, the reset pointer finds the widget under it again.
TEST_F(UICameraTest, ASelectionOrAResetAtRestTakesEffectInTheNextFrame) {
    UIEventListener* listener = HoverSpot();
    listener->onKey = [&](GameObject* go, KeyCode key) {
        events.push_back(go->name() + " key " + std::to_string(static_cast<int>(key)));
    };
    Input::PointerMove(Screen(10, 0));
    Step(30);
    UICamera::SetSelectedObject(listener->gameObject());
    Step(30);
    Input::PressKey(KeyCode::Return);
    Step();
    const std::string returnKey = "Spot key " + std::to_string(static_cast<int>(KeyCode::Return));
    EXPECT_EQ(events, (std::vector<std::string>{"Spot over", returnKey}));
    UICamera::SetSelectedObject(nullptr);
    Step(30);
    UICamera::Reset();
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"Spot over", returnKey, "Spot over"}));
    EXPECT_EQ(UICamera::currentTouch().pos, Screen(10, 0));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A touch aimed at an object lands on it wherever the layout's geometry puts the pointer: its press,
// its drag and its release go to it, and only that one touch; a wheel turn aimed with no press held
// goes to it the same way.
TEST_F(UICameraTest, AnAimedTouchLandsOnItsObjectOnceAndOnlyOnce) {
    // A widget under the pointer that would take a plain touch, and the aimed object with no widget
    // or collider at all, off to the side.
    auto* spot = Make<UIWidget>("Spot", nullptr, {0, 0, 0}, 100, 100);
    AddCollider(spot->gameObject());
    UIEventListener* under = UIEventListener::Get(spot->gameObject());
    GameObject* aimed = GameObject::Create("Aimed", uiRoot()->transform());
    UIEventListener* listener = UIEventListener::Get(aimed);
    auto note = [this](const std::string& what) {
        return [this, what](GameObject* go) { events.push_back(go->name() + " " + what); };
    };
    listener->onPress = [this](GameObject* go, bool down) {
        events.push_back(go->name() + (down ? " down" : " up"));
    };
    listener->onClick = note("click");
    listener->onDragStart = note("drag start");
    listener->onScroll = [this](GameObject* go, float d) {
        events.push_back(go->name() + " scroll " + std::to_string(static_cast<int>(d)));
    };
    under->onClick = note("click");
    under->onScroll = [this](GameObject* go, float) { events.push_back(go->name() + " scroll"); };
    Step();
    events.clear();

    UICamera::AimNextTouch(aimed);
    Input::PointerDown(Screen(0, 0));
    Step();
    Input::PointerMove(Screen(60, 0));
    Step();
    Input::PointerUp(Screen(60, 0));
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"Aimed down", "Aimed drag start", "Aimed up"}))
        << "a drag is no click, and it never leaves the aimed object";
    events.clear();
    TapAt(0, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"Spot click"})) << "the aim is spent";

    events.clear();
    UICamera::AimNextTouch(aimed);
    TapAt(0, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"Aimed down", "Aimed up", "Aimed click"}));

    events.clear();
    UICamera::AimNextTouch(aimed);
    Input::PointerMove(Screen(5, 0));
    Input::Scroll({0, -3});
    Step();
    // The pointer stays over what it last touched until it moves.
    Input::PointerMove(Screen(0, 0));
    Step();
    Input::Scroll({0, 2});
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"Aimed scroll -3", "Spot scroll"}));

    // An aim taken back, or one whose object went before the touch, sends nothing to it.
    events.clear();
    UICamera::AimNextTouch(aimed);
    UICamera::AimNextTouch(nullptr);
    TapAt(0, 0);
    UICamera::AimNextTouch(aimed);
    Object::Destroy(aimed);
    Step();
    TapAt(0, 0);
    TapAt(0, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"Spot click", "Spot click"}));
}

}  // namespace
}  // namespace engine
