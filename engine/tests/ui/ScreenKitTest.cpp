// The screens' shared kit: parts found by path (a missing one changes nothing), clicks bound to an
// owner's operation, and callbacks that stop reaching their owner once it has gone.
#include <gtest/gtest.h>

#include "engine/tests/ui/UIFixture.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"

namespace engine {
namespace {

class Counter : public Component {
  public:
    static inline int everyTap = 0;  // outlives the counters, so a test can see a late tap
    int taps = 0;
    GameObject* last = nullptr;
    void Tap() {
        ++taps;
        ++everyTap;
    }
    void TapOn(GameObject* go) {
        Tap();
        last = go;
    }
};

class ScreenKitTest : public testing::UIFixture {
  protected:
    void SetUp() override {
        UIFixture::SetUp();
        screen = GameObject::Create("Screen", uiRoot()->transform());
        title = Make<UILabel>("Title", Make<UIWidget>("Top", screen)->gameObject());
        icon = Make<UISprite>("Icon", screen);
        button = Make<UIWidget>("Button", screen)->gameObject();
        owner = screen->AddComponent<Counter>();
    }
    void Click(GameObject* go) { UIEventListener::Get(go)->onClick(go); }

    GameObject* screen = nullptr;
    UILabel* title = nullptr;
    UISprite* icon = nullptr;
    GameObject* button = nullptr;
    Counter* owner = nullptr;
};

TEST_F(ScreenKitTest, PartsAreFoundByPathAndAnEmptyPathIsTheRoot) {
    EXPECT_EQ(kit::Child(screen, "Top/Title"), title->gameObject());
    EXPECT_EQ(kit::Child(screen, ""), screen);
    EXPECT_EQ(kit::Child(screen, "Top/Missing"), nullptr);
    EXPECT_EQ(kit::Child(nullptr, "Top"), nullptr);
    EXPECT_EQ(kit::LabelAt(title->gameObject(), ""), title);
    EXPECT_EQ(kit::Widget<UISprite>(screen, "Top/Title"), nullptr) << "a label is no sprite";
}

TEST_F(ScreenKitTest, ChildrenAreFoundByIndexInTheirOrder) {
    // The screen holds "Top", "Icon" and "Button", in that order.
    const struct {
        const GameObject* root;
        int index;
        const char* name;  // nullptr: nothing found
    } cases[] = {
        {screen, 0, "Top"},    {screen, 2, "Button"}, {screen, 3, nullptr},
        {screen, -1, nullptr}, {nullptr, 0, nullptr},
    };
    for (const auto& c : cases) {
        GameObject* got = kit::ChildAt(c.root, c.index);
        if (c.name)
            EXPECT_EQ(got ? got->name() : std::string(), c.name) << c.index;
        else
            EXPECT_EQ(got, nullptr) << c.index;
    }
}

TEST_F(ScreenKitTest, SettersChangeWhatIsThereAndSayWhenNothingIs) {
    EXPECT_TRUE(kit::SetLabel(screen, "Top/Title", "Hello"));
    EXPECT_EQ(title->text(), "Hello");
    EXPECT_EQ(kit::LabelText(screen, "Top/Title"), "Hello");
    EXPECT_FALSE(kit::SetLabel(screen, "Icon", "not a label"));
    EXPECT_FALSE(kit::SetLabel(nullptr, "Top/Title", "x"));
    EXPECT_EQ(kit::LabelText(screen, "Missing"), "");

    EXPECT_TRUE(kit::SetSprite(screen, "Icon", "icon_gold"));
    EXPECT_EQ(icon->spriteName(), "icon_gold");
    EXPECT_FALSE(kit::SetSprite(screen, "Top/Title", "icon_gold"));
    EXPECT_EQ(kit::SpriteName(screen, "Icon"), "icon_gold");
    EXPECT_EQ(kit::SpriteName(icon->gameObject(), ""), "icon_gold");
    EXPECT_EQ(kit::SpriteName(screen, "Top/Title"), "") << "a label has no sprite name";
    EXPECT_EQ(kit::SpriteName(nullptr, "Icon"), "");

    EXPECT_TRUE(kit::Show(screen, "Top", false));
    EXPECT_FALSE(title->gameObject()->activeInHierarchy());
    EXPECT_FALSE(kit::Show(screen, "Nowhere", true));
    kit::Show(nullptr, true);  // quietly nothing
}

TEST_F(ScreenKitTest, ShownReadsTheObjectsOwnFlagNotItsParents) {
    GameObject* top = kit::Child(screen, "Top");
    EXPECT_TRUE(kit::Shown(top));
    top->SetActive(false);
    EXPECT_FALSE(kit::Shown(top));
    // A part of a hidden group keeps its own flag: the group shown again shows it without a word.
    EXPECT_TRUE(kit::Shown(title->gameObject()));
    EXPECT_FALSE(kit::Shown(nullptr));
}

TEST_F(ScreenKitTest, EnsureWidgetAddsWhatATemplateLeftOut) {
    auto* added = kit::EnsureWidget<UILabel>(screen, "Button");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(kit::EnsureWidget<UILabel>(screen, "Button"), added) << "added once";
    EXPECT_EQ(kit::EnsureWidget<UILabel>(screen, "Nowhere"), nullptr);
}

TEST_F(ScreenKitTest, AClickReachesItsOwnerOnlyWhileTheOwnerStands) {
    ASSERT_TRUE(kit::BindClick(screen, "Button", owner, &Counter::Tap));
    Click(button);
    EXPECT_EQ(owner->taps, 1);

    // Binding again replaces the handler rather than adding a second one.
    kit::BindClick(button, owner, &Counter::TapOn);
    Click(button);
    EXPECT_EQ(owner->taps, 2);
    EXPECT_EQ(owner->last, button);

    EXPECT_FALSE(kit::BindClick(screen, "Nowhere", owner, &Counter::Tap));

    // The button outlives its owner: its click must not reach the destroyed component.
    const int before = Counter::everyTap;
    Object::Destroy(owner);
    Step();
    Click(button);
    EXPECT_EQ(Counter::everyTap, before);
}

TEST_F(ScreenKitTest, AddedClicksRunAfterTheBoundOneInTheirOrderUntilTheNextBind) {
    std::string order;
    kit::OnClick(button, [&](GameObject*) { order += "a"; });
    kit::AddClick(button, [&](GameObject*) { order += "b"; });
    kit::AddClick(button, [&](GameObject* go) { order += go == button ? "c" : "?"; });
    kit::AddClick(button, {});
    kit::AddClick(nullptr, [&](GameObject*) { order += "x"; });
    Click(button);
    EXPECT_EQ(order, "abc");

    kit::OnClick(button, [&](GameObject*) { order += "d"; });
    Click(button);
    EXPECT_EQ(order, "abcd") << "binding replaces every handler added before";
}

TEST_F(ScreenKitTest, AButtonClickGoesThroughTheButtonAddedWhenMissing) {
    std::string order;
    kit::OnButtonClick(button, [&](GameObject* go) { order += go == button ? "a" : "?"; });
    auto* ui = button->GetComponent<UIButton>();
    ASSERT_NE(ui, nullptr);
    EventDelegate::Execute(ui->onClick, button);
    EXPECT_EQ(order, "a");

    kit::OnButtonClick(button, [&](GameObject*) { order += "b"; });
    EXPECT_EQ(button->GetComponent<UIButton>(), ui) << "one button";
    EventDelegate::Execute(ui->onClick, button);
    EXPECT_EQ(order, "ab") << "binding again replaces the button's handler";
    kit::OnButtonClick(nullptr, [&](GameObject*) { order += "x"; });  // quietly nothing
}

TEST_F(ScreenKitTest, AClickHandlerBoundToAnOwnerStopsWithIt) {
    int taps = 0;
    GameObject* clicked = nullptr;
    ASSERT_TRUE(kit::BindClick(screen, "Button", owner, [&](GameObject* go) {
        ++taps;
        clicked = go;
    }));
    Click(button);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(clicked, button);

    kit::BindClick(button, owner, [&](GameObject*) { taps += 10; });
    Click(button);
    EXPECT_EQ(taps, 11) << "binding again replaces the handler";

    kit::BindClick(button, static_cast<Counter*>(nullptr), [&](GameObject*) { taps += 100; });
    Click(button);
    EXPECT_EQ(taps, 21) << "no owner binds nothing";

    Object::Destroy(owner);
    Step();
    Click(button);
    EXPECT_EQ(taps, 21);
}

TEST_F(ScreenKitTest, AButtonTakesTheClickOnItsOwnListAndOnlyWhileEnabled) {
    auto* pressable = Make<UIWidget>("Pressable", screen)->gameObject()->AddComponent<UIButton>();
    int earlier = 0, taps = 0;
    EventDelegate::Add(pressable->onClick, [&earlier] { ++earlier; });
    kit::OnButtonOrClick(pressable->gameObject(), [&taps](GameObject*) { ++taps; });
    EXPECT_TRUE(pressable->Click());
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(earlier, 0) << "the handler replaces the button's list";
    pressable->SetEnabled(false);
    pressable->Click();
    EXPECT_EQ(taps, 1) << "a disabled button does not run it";

    // An object without a button takes the click on its listener.
    kit::OnButtonOrClick(button, [&taps](GameObject*) { ++taps; });
    Click(button);
    EXPECT_EQ(taps, 2);
    kit::OnButtonOrClick(nullptr, [&taps](GameObject*) { ++taps; });  // quietly nothing
}

TEST_F(ScreenKitTest, AButtonBoundToItsOwnerIsDroppedWithTheOwner) {
    auto* pressable = Make<UIWidget>("Pressable", screen)->gameObject()->AddComponent<UIButton>();
    kit::BindButtonOrClick(pressable->gameObject(), owner, &Counter::TapOn);
    EXPECT_TRUE(pressable->Click());
    EXPECT_EQ(owner->last, pressable->gameObject());
    kit::BindButtonOrClick(pressable->gameObject(), owner, &Counter::Tap);
    pressable->Click();
    EXPECT_EQ(owner->taps, 2) << "binding again replaces the button's list";

    // The button outlives its owner: its click must not reach the destroyed component.
    GameObject* kept = GameObject::Create("Kept", uiRoot()->transform());
    auto* lasting = Make<UIWidget>("Lasting", kept)->gameObject()->AddComponent<UIButton>();
    kit::BindButtonOrClick(lasting->gameObject(), owner, &Counter::Tap);
    const int before = Counter::everyTap;
    Object::Destroy(owner);
    Step();
    lasting->Click();
    EXPECT_EQ(Counter::everyTap, before);
}

TEST_F(ScreenKitTest, ACallbackIsDroppedOnceItsOwnerHasGone) {
    int seen = 0;
    auto add = kit::WhileAlive(owner, [&seen](Counter* me, int n) {
        me->taps += n;
        seen += n;
    });
    auto taps = kit::WhileAlive(owner, [](Counter* me) { return me->taps; });
    add(2);
    EXPECT_EQ(taps(), 2);

    // A copy taken before the owner goes is dropped as well (a tween or reply holding it).
    std::function<void(int)> kept = add;
    Object::Destroy(owner);
    Step();
    add(5);
    kept(5);
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(taps(), 0) << "a value-returning callback answers its default once the owner has gone";
}

TEST_F(ScreenKitTest, AWidgetsEventListTakesACallbackThatWantsNoSender) {
    // The list asks whether a callback takes the sender; one that does not must still be accepted.
    EventDelegate::List changed;
    EventDelegate::Set(changed, kit::WhileAlive(owner, [](Counter* me) { me->Tap(); }));
    EventDelegate::Add(changed, kit::WhileAlive(owner, &Counter::TapOn));
    EventDelegate::Execute(changed, button);
    EXPECT_EQ(owner->taps, 2);
    EXPECT_EQ(owner->last, button);
}

// An object may carry a widget, a panel or both; each alpha helper touches only what its name says.
class ScreenKitAlphaTest : public ScreenKitTest {
  protected:
    struct Parts {
        GameObject* go;
        UIWidget* widget;
        UIPanel* panel;
    };
    Parts MakeParts(bool widget, bool panel) {
        GameObject* go = GameObject::Create("Part", screen->transform());
        return {go, widget ? go->AddComponent<UIWidget>() : nullptr,
                panel ? go->AddComponent<UIPanel>() : nullptr};
    }
    static float AlphaOf(const UIRect* rect) { return rect ? rect->alpha() : -1.0f; }
};

TEST_F(ScreenKitAlphaTest, EachSetterChangesOnlyTheRectItNames) {
    enum class Setter { Widget, PanelOrWidget, WidgetAndPanel };
    // -1: the object has no such rect.
    const struct {
        bool widget, panel;
        Setter setter;
        float widgetAlpha, panelAlpha;
    } cases[] = {
        {true, false, Setter::Widget, 0.25f, -1},
        {false, true, Setter::Widget, -1, 1},
        {true, true, Setter::Widget, 0.25f, 1},
        {true, false, Setter::PanelOrWidget, 0.25f, -1},
        {false, true, Setter::PanelOrWidget, -1, 0.25f},
        {true, true, Setter::PanelOrWidget, 1, 0.25f},
        {true, false, Setter::WidgetAndPanel, 0.25f, -1},
        {false, true, Setter::WidgetAndPanel, -1, 0.25f},
        {true, true, Setter::WidgetAndPanel, 0.25f, 0.25f},
    };
    for (const auto& c : cases) {
        const Parts parts = MakeParts(c.widget, c.panel);
        switch (c.setter) {
            case Setter::Widget:
                kit::SetWidgetAlpha(parts.go, 0.25f);
                break;
            case Setter::PanelOrWidget:
                kit::SetPanelOrWidgetAlpha(parts.go, 0.25f);
                break;
            case Setter::WidgetAndPanel:
                kit::SetWidgetAndPanelAlpha(parts.go, 0.25f);
                break;
        }
        const int row = static_cast<int>(&c - cases);
        EXPECT_FLOAT_EQ(AlphaOf(parts.widget), c.widgetAlpha) << "row " << row;
        EXPECT_FLOAT_EQ(AlphaOf(parts.panel), c.panelAlpha) << "row " << row;
    }
    kit::SetWidgetAlpha(nullptr, 0);  // quietly nothing
    kit::SetPanelOrWidgetAlpha(nullptr, 0);
    kit::SetWidgetAndPanelAlpha(nullptr, 0);
}

// The object's own alpha is its first rect's: a fade of it reaches the same rect SetAlpha sets, and
// only that one when the object carries a widget before a panel.
TEST_F(ScreenKitAlphaTest, TheObjectsAlphaFadesOnTheRectSetAlphaSets) {
    const struct {
        bool widget, panel;
        float widgetAlpha, panelAlpha;  // after the fade to 0.25; -1: no such rect
    } cases[] = {
        {true, false, 0.25f, -1},
        {false, true, -1, 0.25f},
        {true, true, 0.25f, 1},
    };
    for (const auto& c : cases) {
        const int row = static_cast<int>(&c - cases);
        const Parts parts = MakeParts(c.widget, c.panel);
        ASSERT_NE(kit::FadeAlpha(parts.go, 0.25f, 0.5f), nullptr) << "row " << row;
        RunSeconds(0.25);
        // Half way there: neither where it began nor where it goes.
        const float halfWay = AlphaOf(kit::RectOf(parts.go));
        EXPECT_GT(halfWay, 0.25f) << "row " << row;
        EXPECT_LT(halfWay, 1.0f) << "row " << row;
        RunSeconds(0.35);
        EXPECT_FLOAT_EQ(AlphaOf(parts.widget), c.widgetAlpha) << "row " << row;
        EXPECT_FLOAT_EQ(AlphaOf(parts.panel), c.panelAlpha) << "row " << row;

        kit::SetAlpha(parts.go, 0.5f);
        EXPECT_FLOAT_EQ(AlphaOf(kit::RectOf(parts.go)), 0.5f) << "row " << row;
    }
    EXPECT_EQ(kit::FadeAlpha(GameObject::Create("Bare", screen->transform()), 0, 0.5f), nullptr);
    EXPECT_EQ(kit::FadeAlpha(nullptr, 0, 0.5f), nullptr);
}

// What waits on a fade goes on once it has run, at once when there is nothing to fade, and never
// for a fade that went with its object.
TEST_F(ScreenKitAlphaTest, WhatFollowsAFadeRunsOnceItHasRun) {
    enum class Then { AfterTheFade, AtOnce, Never };
    const struct {
        bool widget, panel, destroyed;
        Then then;
    } cases[] = {
        {true, false, false, Then::AfterTheFade},
        {false, true, false, Then::AfterTheFade},
        {false, false, false, Then::AtOnce},
        {true, false, true, Then::Never},
    };
    for (const auto& c : cases) {
        const int row = static_cast<int>(&c - cases);
        const Parts parts = MakeParts(c.widget, c.panel);
        int runs = 0;
        kit::FadeAlphaThen(parts.go, 0, 0.5f, [&runs] { ++runs; });
        EXPECT_EQ(runs, c.then == Then::AtOnce ? 1 : 0) << "row " << row;
        RunSeconds(0.25);
        if (c.destroyed)
            Object::Destroy(parts.go);
        EXPECT_EQ(runs, c.then == Then::AtOnce ? 1 : 0) << "row " << row;
        RunSeconds(0.35);
        EXPECT_EQ(runs, c.then == Then::Never ? 0 : 1) << "row " << row;
        if (!c.destroyed && (c.widget || c.panel)) {
            EXPECT_FLOAT_EQ(AlphaOf(kit::RectOf(parts.go)), 0) << "row " << row;
        }
    }
    int runs = 0;
    kit::FadeAlphaThen(nullptr, 0, 0.5f, [&runs] { ++runs; });
    EXPECT_EQ(runs, 1);
    kit::FadeAlphaThen(nullptr, 0, 0.5f, {});  // nothing to run, quietly
}

TEST_F(ScreenKitAlphaTest, FadesRunOnTheRectTheyNameAndStopWhenToldTo) {
    const Parts both = MakeParts(true, true);
    const Parts panelOnly = MakeParts(false, true);
    const Parts widgetOnly = MakeParts(true, false);
    EXPECT_EQ(kit::FadeWidget(panelOnly.go, 0, 0.5f), nullptr);
    EXPECT_EQ(kit::FadePanelOrWidget(GameObject::Create("Bare", screen->transform()), 0, 0.5f), nullptr);
    EXPECT_EQ(kit::FadeWidget(nullptr, 0, 0.5f), nullptr);

    ASSERT_NE(kit::FadeWidget(both.go, 0, 0.5f), nullptr);
    RunSeconds(0.6);
    EXPECT_FLOAT_EQ(both.widget->alpha(), 0);
    EXPECT_FLOAT_EQ(both.panel->alpha(), 1);

    // A second later than asked: still whole before the delay has run, faded after the fade.
    ASSERT_NE(kit::FadePanelOrWidget(both.go, 0, 0.5f, 1.0f), nullptr);
    ASSERT_NE(kit::FadePanelOrWidget(widgetOnly.go, 0, 0.5f, 1.0f), nullptr);
    RunSeconds(0.9);
    EXPECT_FLOAT_EQ(both.panel->alpha(), 1);
    EXPECT_FLOAT_EQ(widgetOnly.widget->alpha(), 1);
    RunSeconds(0.7);
    EXPECT_FLOAT_EQ(both.panel->alpha(), 0);
    EXPECT_FLOAT_EQ(widgetOnly.widget->alpha(), 0);

    // A fade stopped half way leaves the alpha set, not where the fade would have gone.
    ASSERT_NE(kit::FadeWidget(widgetOnly.go, 1, 1.0f), nullptr);
    RunSeconds(0.5);
    kit::StopAndSetWidgetAlpha(widgetOnly.go, 0.75f);
    RunSeconds(1.0);
    EXPECT_FLOAT_EQ(widgetOnly.widget->alpha(), 0.75f);
}

}  // namespace
}  // namespace engine
