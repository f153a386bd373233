// The screens' shared kit: parts found by path (a missing one changes nothing), clicks bound to an
// owner's operation, and callbacks that stop reaching their owner once it has gone.
#include <gtest/gtest.h>

#include "engine/tests/ui/UIFixture.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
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

TEST_F(ScreenKitTest, ACallbackTakesTheArgumentsItsFunctionTakes) {
    // An event delegate keeps a callable that takes the sender as it is and wraps one that takes
    // nothing; it asks which it was given, so the guarded callback must answer as its function does.
    int runs = 0;
    EventDelegate::List list;
    EventDelegate::Set(list, kit::WhileAlive(owner, [&runs](Counter*) { ++runs; }));
    GameObject* sender = nullptr;
    EventDelegate::Add(list,
                       kit::WhileAlive(owner, [&sender](Counter*, GameObject* from) { sender = from; }));
    EventDelegate::Execute(list, button);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(sender, button);
    static_assert(!std::is_invocable_v<decltype(kit::WhileAlive(owner, [](Counter*) {})), GameObject*>);
}

}  // namespace
}  // namespace engine
