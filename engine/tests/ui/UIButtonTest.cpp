/*
 * Drives buttons both through direct clicks and through simulated pointer input, and checks which
 * handlers run, in what order and on which object. Each test builds its widgets, then steps a
 * frame so that they are ready before any input. Handlers record what they hear into local strings
 * or counters, which the checks compare afterwards. Pointer tests queue input and step again
 * before looking at the result.
 */
#include "engine/ui/UIButton.h"

#include "UIFixture.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

class UIButtonTest : public testing::UIFixture {
  protected:
    // Sprite, collider and button share one object, which lets tests reach the sprite or widget
    // through the button. The sprite is 100 by 100, so it reaches 50 units each way from its
    // position.
    UIButton* MakeButton(const std::string& name, GameObject* parent = nullptr, Vector3 pos = {}) {
        auto* w = Make<UISprite>(name, parent, pos, 100, 100);
        AddCollider(w->gameObject());
        return w->gameObject()->AddComponent<UIButton>();
    }
};

// Set discards the handler added before it, so "first" is never heard, while Add keeps what is
// there. The current button is readable only while handlers run and is null again after the click.
TEST_F(UIButtonTest, SetReplacesAddAppendsAndListenersReceiveTheObject) {
    UIButton* button = MakeButton("buttonOk");
    std::vector<std::string> calls;
    EventDelegate::Add(button->onClick, [&] { calls.push_back("first"); });
    EventDelegate::Set(button->onClick, [&](GameObject* go) { calls.push_back("set:" + go->name()); });
    EventDelegate::Add(button->onClick, [&] {
        calls.push_back(std::string("add:") + (UIButton::current() ? UIButton::current()->name() : "none"));
    });
    Step();
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(calls, (std::vector<std::string>{"set:buttonOk", "add:buttonOk"}));
    EXPECT_EQ(UIButton::current(), nullptr);
}

TEST_F(UIButtonTest, ClickDoesNothingWhenInactiveOrDisabled) {
    UIButton* button = MakeButton("button");
    int clicks = 0;
    EventDelegate::Add(button->onClick, [&] { ++clicks; });
    Step();

    // The last two cases are separate switches: the button's own SetEnabled, and the base class
    // version reached by the qualified call.
    struct Case {
        const char* what;
        std::function<void()> arrange, undo;
    } cases[] = {
        {"object inactive", [&] { button->gameObject()->SetActive(false); },
         [&] { button->gameObject()->SetActive(true); }},
        {"parent inactive", [&] { uiRoot()->SetActive(false); }, [&] { uiRoot()->SetActive(true); }},
        {"touch area off", [&] { button->SetEnabled(false); }, [&] { button->SetEnabled(true); }},
        {"component disabled", [&] { button->Component::SetEnabled(false); },
         [&] { button->Component::SetEnabled(true); }},
    };
    // Each case is undone before the next, so a refused click has one cause only. The click after
    // the loop proves that everything was restored.
    for (auto& c : cases) {
        c.arrange();
        EXPECT_FALSE(button->Click()) << c.what;
        EXPECT_EQ(clicks, 0) << c.what;
        c.undo();
    }
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->state(), UIButton::State::Normal);
}

// A direct click also sends press and release to the object's listener. The button's own handlers
// run before the listener's click handlers, which keep the order in which they were added.
TEST_F(UIButtonTest, ClickRunsEveryHandlerOfTheObjectLikeATouch) {
    UIButton* button = MakeButton("button");
    std::vector<std::string> events;
    auto* listener = UIEventListener::Get(button->gameObject());
    listener->onPress = [&](GameObject*, bool down) { events.push_back(down ? "press" : "release"); };
    listener->onClick = [&](GameObject*) { events.push_back("click"); };
    listener->onClick += [&](GameObject*) { events.push_back("click2"); };
    EventDelegate::Add(button->onClick, [&] { events.push_back("button"); });
    Step();
    button->Click();
    EXPECT_EQ(events, (std::vector<std::string>{"press", "release", "button", "click", "click2"}));
}

TEST_F(UIButtonTest, PointerPicksTheTopmostTouchableWidget) {
    // Two overlapping buttons in two panels; the higher panel wins over a higher widget depth.
    auto* low = Make<UIWidget>("LowPanel");
    low->gameObject()->AddComponent<UIPanel>()->SetDepth(1);
    auto* high = Make<UIWidget>("HighPanel");
    high->gameObject()->AddComponent<UIPanel>()->SetDepth(2);
    UIButton* a = MakeButton("a", low->gameObject(), {0, 0, 0});
    UIButton* b = MakeButton("b", high->gameObject(), {30, 0, 0});
    UIButton* c = MakeButton("c", high->gameObject(), {-30, 0, 0});
    a->GetComponent<UIWidget>()->SetDepth(50);
    b->GetComponent<UIWidget>()->SetDepth(3);
    c->GetComponent<UIWidget>()->SetDepth(4);
    std::string clicked;
    for (UIButton* button : {a, b, c}) {
        EventDelegate::Add(button->onClick, [&](GameObject* go) { clicked += go->name(); });
    }
    Step();

    // Along x, a covers -50 to 50, b covers -20 to 80 and c covers -80 to 20. At 0 all three
    // overlap: a loses despite depth 50 because its panel is lower, and c beats b by 4 to 3.
    struct Case {
        float x, y;
        const char* expected;
    } cases[] = {
        {0, 0, "c"},     // all three: highest panel, then highest depth
        {60, 0, "b"},    // b only in the high panel (a ends at 50)
        {-45, 40, "c"},  // c over a
        {200, 200, ""},  // nothing there
    };
    for (const auto& k : cases) {
        clicked.clear();
        TapAt(k.x, k.y);
        EXPECT_EQ(clicked, k.expected) << k.x << "," << k.y;
    }
    // With its touch area off, c lets the pointer through to b.
    c->SetEnabled(false);
    clicked.clear();
    TapAt(0, 0);
    // The panel order still decides here: b at depth 3 wins over a at depth 50.
    EXPECT_EQ(clicked, "b");
}

TEST_F(UIButtonTest, PressAndReleaseCarryThePointerAndADragIsNoClick) {
    UIButton* button = MakeButton("button");
    std::vector<std::string> events;
    auto* listener = UIEventListener::Get(button->gameObject());
    listener->onPress = [&](GameObject*, bool down) {
        // The position is read inside the handler, so it is the one that belongs to this press or
        // release.
        Vector2 p = UICamera::lastEventPosition();
        events.push_back((down ? "press@" : "release@") + std::to_string(int(p.x)) + "," +
                         std::to_string(int(p.y)));
    };
    listener->onDragStart = [&](GameObject*) { events.push_back("dragStart"); };
    listener->onDragEnd = [&](GameObject*) { events.push_back("dragEnd"); };
    EventDelegate::Add(button->onClick, [&] { events.push_back("click"); });
    Step();

    Input::PointerDown(Screen(0, 0));
    Step();
    EXPECT_EQ(button->state(), UIButton::State::Pressed);
    Input::PointerMove(Screen(3, 0));  // under both thresholds: still a click
    Input::PointerUp(Screen(3, 0));
    // The move and the release were queued together, and the steps allow a frame for each; the
    // drag below queues three inputs and steps three times.
    Step(2);
    EXPECT_EQ(events, (std::vector<std::string>{"press@360,640", "release@363,640", "click"}));

    events.clear();
    Input::PointerDown(Screen(0, 0));
    Input::PointerMove(Screen(20, 0));
    Input::PointerUp(Screen(20, 0));
    Step(3);
    // Twenty units is far enough to start a drag, which ends before the release is reported and
    // suppresses the click.
    EXPECT_EQ(events, (std::vector<std::string>{"press@360,640", "dragStart", "dragEnd", "release@380,640"}));
}

TEST_F(UIButtonTest, ClickEffectHookRunsBeforeListeners) {
    UIButton* button = MakeButton("button");
    std::string order;
    auto previous = UIButton::SetClickEffect([&](UIButton& b) { order += "effect:" + b.name() + ";"; });
    EventDelegate::Add(button->onClick, [&] { order += "listener"; });
    Step();
    button->Click();
    // The hook is shared by all buttons and captures a local string by reference, so it must be
    // replaced before this test returns.
    UIButton::SetClickEffect(previous);
    EXPECT_EQ(order, "effect:button;listener");
}

TEST_F(UIButtonTest, StatesShowOnTheTargetSprite) {
    UIButton* button = MakeButton("button");
    auto* sprite = button->GetComponent<UISprite>();
    // No normal sprite is set on the button itself: the name given here, before the first step, is
    // the one that returns after the release.
    sprite->SetSpriteName("btn_on");
    button->pressedSprite = "btn_down";
    button->disabledSprite = "btn_off";
    Step();
    Input::PointerDown(Screen(0, 0));
    Step();
    EXPECT_EQ(sprite->spriteName(), "btn_down");
    Input::PointerUp(Screen(0, 0));
    Step();
    EXPECT_EQ(sprite->spriteName(), "btn_on");
    button->SetEnabled(false);
    // The disabled sprite shows at once, with no step in between.
    EXPECT_EQ(sprite->spriteName(), "btn_off");
    EXPECT_FALSE(button->isEnabled());
}

}  // namespace
}  // namespace engine
