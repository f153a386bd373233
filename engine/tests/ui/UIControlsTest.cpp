/*
 * Builds toggles, sliders, progress bars, popup lists and text inputs under the fixture's root and
 * drives them through setters, simulated touches and typed text. Listeners record what they see in
 * local vectors or counters, which are compared with exact expected values, so both the order and
 * the number of notifications matter. Pointer and keyboard input is taken up when a frame runs, so
 * a Step comes between such an action and the check of its result. Popup lists are tapped directly
 * through UICamera::Tap instead.
 */
#include "engine/ui/UIInput.h"
#include "engine/ui/UIPopupList.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIToggle.h"

#include "UIFixture.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

namespace engine {
namespace {

// Stored as four UTF-8 bytes, so a limit counted in bytes would reject it after "abc" with a limit
// of 5, where the limit test expects it to fit.
const std::string kEmoji = "\xf0\x9f\x98\x80";  // one code point, two UTF-16 units

class UIControlsTest : public testing::UIFixture {
  protected:
    // Builds a 50x50 toggle centred at x, with a collider so that taps can reach it. Group 0
    // leaves it independent, while toggles that share another group number act as radio options.
    UIToggle* MakeToggle(const std::string& name, int group, bool starts, float x) {
        auto* w = Make<UISprite>(name, nullptr, {x, 0, 0}, 50, 50);
        AddCollider(w->gameObject());
        auto* t = w->gameObject()->AddComponent<UIToggle>();
        t->group = group;
        t->SetValue(starts);
        auto* check = Make<UISprite>("Checkmark", w->gameObject());
        t->activeSprite = check->gameObject();
        return t;
    }
    // Builds a 300x60 input at the UI origin, which is why TapAt(0, 0) hits it. The label gets its
    // text before the input is attached, and that text then serves as the placeholder. A limit of
    // 0 means no limit.
    UIInput* MakeInput(int limit) {
        auto* bg = Make<UISprite>("Input", nullptr, {}, 300, 60);
        AddCollider(bg->gameObject());
        auto* label = Make<UILabel>("Label", bg->gameObject());
        label->SetText("Enter a name");
        auto* input = bg->gameObject()->AddComponent<UIInput>();
        input->label = label->gameObject();
        input->characterLimit = limit;
        return input;
    }
};

TEST_F(UIControlsTest, ToggleGroupKeepsOneOn) {
    UIToggle* a = MakeToggle("a", 1, true, -100);
    UIToggle* b = MakeToggle("b", 1, false, 0);
    UIToggle* c = MakeToggle("c", 1, false, 100);
    UIToggle* free = MakeToggle("free", 0, false, 200);
    std::vector<std::string> changes;
    for (UIToggle* t : {a, b, c, free}) {
        EventDelegate::Add(t->onChange, [&changes] {
            changes.push_back(UIToggle::current()->name() + (UIToggle::current()->value() ? "+" : "-"));
        });
    }
    Step();  // Start applies the starting values and tells each toggle's listeners
    EXPECT_EQ(changes, (std::vector<std::string>{"a+", "b-", "c-", "free-"}));
    EXPECT_FLOAT_EQ(a->activeSprite->GetComponent<UIWidget>()->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(b->activeSprite->GetComponent<UIWidget>()->alpha(), 0.0f);

    changes.clear();
    TapAt(0, 0);
    // The option being switched off reports before the one switched on, and c, which was already
    // off, stays silent.
    EXPECT_EQ(changes, (std::vector<std::string>{"a-", "b+"}));
    EXPECT_EQ(UIToggle::GetActiveToggle(1), b);
    changes.clear();
    TapAt(0, 0);  // a radio option cannot be turned off by clicking it again
    EXPECT_TRUE(b->value());
    EXPECT_TRUE(changes.empty());
    TapAt(200, 0);
    TapAt(200, 0);
    EXPECT_EQ(changes, (std::vector<std::string>{"free+", "free-"}));
    EXPECT_TRUE(b->value());
}

TEST_F(UIControlsTest, SliderSnapsToStepsAndTellsStepChangesOnly) {
    auto* bg = Make<UISprite>("Slider", nullptr, {}, 200, 20);
    AddCollider(bg->gameObject());
    auto* fg = Make<UISprite>("Foreground", bg->gameObject(), {}, 200, 20);
    fg->type = UISprite::Type::Filled;
    auto* slider = bg->gameObject()->AddComponent<UISlider>();
    slider->foregroundWidget = fg->gameObject();
    slider->backgroundWidget = bg->gameObject();
    slider->numberOfSteps = 5;
    slider->SetValue(0.0f);
    int changes = 0;
    EventDelegate::Add(slider->onChange, [&] { ++changes; });
    Step();
    changes = 0;
    // The changes field is a running total over the cases. With values 0.25 apart, 0.3 lies 1.2
    // steps along and rounds to 0.25; 0.35 lies 1.4 steps along and gives 0.25 again, so the total
    // stays at 1. 0.4 is 1.6 steps and rounds up to 0.5, while 1.7 and -1 are clamped to the ends.
    struct Case {
        float set, stepped;
        int changes;
    } cases[] = {{0.3f, 0.25f, 1}, {0.35f, 0.25f, 1}, {0.4f, 0.5f, 2}, {1.7f, 1.0f, 3}, {-1.0f, 0.0f, 4}};
    for (const auto& c : cases) {
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.stepped) << c.set;
        EXPECT_FLOAT_EQ(fg->fillAmount(), c.stepped) << c.set;
        EXPECT_EQ(changes, c.changes) << c.set;
    }
    // Pressing along the bar sets the value under the pointer (x from -100 to 100).
    Input::PointerDown(Screen(45, 0));
    Step();
    // (45 + 100) / 200 is 0.725, or 2.9 steps, which rounds to 0.75. Dragged on to -80, the bar
    // gives 0.1, or 0.4 steps, which rounds to 0.
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    Input::PointerMove(Screen(-80, 0));
    Step();
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    Input::PointerUp(Screen(-80, 0));
    Step();

    auto* bar = Make<UIWidget>("Bar")->gameObject()->AddComponent<UIProgressBar>();
    auto* barFg = Make<UIWidget>("Fg");
    bar->foregroundWidget = barFg->gameObject();
    bar->SetValue(0.3f);
    // The foreground is a plain widget with no fill amount, so the bar shows its value by moving
    // the draw region's right edge to 0.3.
    EXPECT_EQ(barFg->drawRegion(), Vector4(0, 0, 0.3f, 1));
}

TEST_F(UIControlsTest, PopupListTellsChangesAndShowsTheValue) {
    auto* go = Make<UISprite>("Popup", nullptr, {}, 200, 40)->gameObject();
    auto* label = Make<UILabel>("Label", go);
    auto* popup = go->AddComponent<UIPopupList>();
    popup->textLabel = label->gameObject();
    popup->AddItem("Attack", 1);
    popup->AddItem("Defense", 2);
    popup->AddItem("Speed");
    std::vector<std::string> seen;
    EventDelegate::Add(popup->onChange, [&] {
        UIPopupList* p = UIPopupList::current();
        std::any d = p->data();
        // any_cast<int> throws unless the stored type is exactly int, which holds because the
        // items are added with int literals. Speed was added without data and is recorded as a
        // dash.
        seen.push_back(p->value() + "/" + std::to_string(p->index()) + "/" +
                       (d.has_value() ? std::to_string(std::any_cast<int>(d)) : "-"));
    });
    Step();
    popup->SetValue("Defense");
    popup->SetValue("Defense");  // same value: no change
    popup->SetIndex(2);
    popup->SetIndex(7);                // out of range: ignored
    popup->SetValue("Attack", false);  // quiet set
    EXPECT_EQ(seen, (std::vector<std::string>{"Defense/1/2", "Speed/2/-"}));
    // The quiet set skipped the listeners but still updated the label and the index.
    EXPECT_EQ(label->text(), "Attack");
    EXPECT_EQ(popup->index(), 0);

    popup->Clear();
    EXPECT_TRUE(popup->items.empty());
    EXPECT_EQ(popup->index(), -1);
    EXPECT_FALSE(popup->data().has_value());
    // A value that matches no item is accepted and reported, with index -1 and no data.
    popup->SetValue("Other");
    EXPECT_EQ(seen.back(), "Other/-1/-");
}

// Opened, the list's items are touch targets a player can choose from; what is chosen is the item's
// text, even when the items change while the list is open.
TEST_F(UIControlsTest, AnOpenPopupListOffersItsItemsToTouch) {
    auto* go = Make<UISprite>("Popup", nullptr, {}, 200, 40)->gameObject();
    auto* popup = go->AddComponent<UIPopupList>();
    popup->AddItem("Attack");
    popup->AddItem("Defense");
    int changes = 0;
    EventDelegate::Add(popup->onChange, [&] { ++changes; });
    Step();
    EXPECT_EQ(kit::Child(go, UIPopupList::kDropDownName), nullptr) << "a closed list shows no items";

    UICamera::Tap(go);
    ASSERT_TRUE(popup->isOpen());
    GameObject* defense = kit::Child(go, "Drop-down List/Defense");
    ASSERT_NE(defense, nullptr);
    EXPECT_NE(kit::Child(go, "Drop-down List/Attack"), nullptr);
    // The drop-down built on opening outlives Clear, so the old Defense object can still be
    // tapped. Its text is then looked up among the new items, Speed and Defense, which gives index
    // 1.
    popup->Clear();
    popup->AddItem("Speed");
    popup->AddItem("Defense");
    UICamera::Tap(defense);
    EXPECT_EQ(popup->value(), "Defense");
    EXPECT_EQ(popup->index(), 1);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(popup->isOpen());
    Step();
    EXPECT_EQ(kit::Child(go, UIPopupList::kDropDownName), nullptr) << "the items go when it closes";

    // Opened again it offers the items it holds now; a touch on the list closes it unchanged.
    UICamera::Tap(go);
    EXPECT_NE(kit::Child(go, "Drop-down List/Speed"), nullptr);
    UICamera::Tap(go);
    EXPECT_FALSE(popup->isOpen());
    EXPECT_EQ(popup->value(), "Defense");
    EXPECT_EQ(changes, 1);
}

TEST_F(UIControlsTest, InputLimitCountsUtf16UnitsAndNeverSplitsAPair) {
    // A pair that does not fit ends the whole insertion: with limit 4 and "abc" present, the d
    // after the emoji is dropped too, although one unit is still free.
    struct Case {
        int limit;
        std::string start, typed, expected;
    } cases[] = {
        {5, "abc", kEmoji + "d", "abc" + kEmoji},  // the emoji fills the last two units
        {4, "abc", kEmoji + "d", "abc"},           // the emoji does not fit: typing stops there
        {4, "abcd", "e", "abcd"},                  // full
        {3, "", kEmoji + kEmoji, kEmoji},          // the second pair would need 4 units
        {0, "ab", kEmoji + "\xed\x95\x9c", "ab" + kEmoji + "\xed\x95\x9c"},  // no limit
        {6, "ab", "c\bd", "abd"},                                            // backspace in typed text
        {3, "a" + kEmoji, "\b\bxyz", "xyz"},  // backspace removes the whole pair
    };
    for (const auto& c : cases) {
        UIInput* input = MakeInput(c.limit);
        input->SetValue(c.start);
        input->Insert(c.typed);
        EXPECT_EQ(input->value(), c.expected) << c.start << " + " << c.typed;
        input->gameObject()->SetActive(false);
    }
    // Setting a value truncates it the same way.
    UIInput* input = MakeInput(3);
    // 2 + 2 units exceed 3, so the pair is dropped whole; in the next value 2 + 1 units fit and
    // "yz" is cut.
    input->SetValue("ab" + kEmoji);
    EXPECT_EQ(input->value(), "ab");
    input->SetValue(kEmoji + "xyz");
    EXPECT_EQ(input->value(), kEmoji + "x");
}

TEST_F(UIControlsTest, InputTakesTypedTextWhileSelectedAndSubmitsOnReturn) {
    UIInput* input = MakeInput(8);
    std::vector<std::string> events;
    EventDelegate::Add(input->onChange, [&] { events.push_back("change:" + UIInput::current()->value()); });
    EventDelegate::Add(input->onSubmit, [&] { events.push_back("submit:" + UIInput::current()->value()); });
    auto* label = input->label->GetComponent<UILabel>();
    Step();
    EXPECT_EQ(label->text(), "Enter a name");  // the placeholder while empty

    // These 7 letters would fit the limit of 8, so the value stays empty because of the missing
    // selection, not the limit.
    Input::TypeText("ignored");  // not selected yet
    Step();
    EXPECT_EQ(input->value(), "");
    TapAt(0, 0);  // pressing it selects it
    EXPECT_TRUE(input->isSelected());
    Input::TypeText("Hero");
    Step();
    Input::PressKey(KeyCode::Backspace);
    Step(2);
    Input::PressKey(KeyCode::Return);
    Step(2);
    // Text typed in one go gives a single change event, and Return submits without a further
    // change and without clearing the value.
    EXPECT_EQ(events, (std::vector<std::string>{"change:Hero", "change:Her", "submit:Her"}));
    EXPECT_EQ(label->text(), "Her");
    input->RemoveFocus();
    EXPECT_FALSE(input->isSelected());
}

TEST_F(UIControlsTest, InputTakesTypedTextWhileSelectedHoweverTheSelectionCameAndWent) {
    UIInput* input = MakeInput(0);
    GameObject* go = input->gameObject();
    Step(30);
    // Selected while off, so no OnSelect reached it: once on, it takes the typing.
    go->SetActive(false);
    UICamera::SetSelectedObject(go);
    Step(30);
    go->SetActive(true);
    Input::TypeText("a");
    Step();
    EXPECT_EQ(input->value(), "a");
    // Deselected while off: back on, it takes none.
    go->SetActive(false);
    UICamera::SetSelectedObject(nullptr);
    go->SetActive(true);
    // Typing without a selection is dropped, not held back: the b does not turn up when c is typed
    // below.
    Input::TypeText("b");
    Step();
    EXPECT_EQ(input->value(), "a");
    // Selected after a long rest, then the event system forgets the selection.
    Step(100);
    input->SetSelected(true);
    Input::TypeText("c");
    Step();
    EXPECT_EQ(input->value(), "ac");
    UICamera::Reset();
    Input::TypeText("d");
    Step(2);
    EXPECT_EQ(input->value(), "ac");
}

TEST_F(UIControlsTest, InputValidationKinds) {
    // Validation drops or rewrites single characters instead of refusing the whole text. Integer
    // keeps a minus at the front but not the later one, Float keeps the first point and drops the
    // second, Username drops the underscore and lowers the case, and Name capitalises the start of
    // each word.
    struct Case {
        UIInput::Validation kind;
        const char* typed;
        const char* expected;
    } cases[] = {
        {UIInput::Validation::Integer, "-12-3a4", "-1234"},
        {UIInput::Validation::Float, "1.2.3", "1.23"},
        {UIInput::Validation::Alphanumeric, "a b_C9!", "abC9"},
        {UIInput::Validation::Username, "Ab_C1", "abc1"},
        {UIInput::Validation::Name, "john smith", "John Smith"},
    };
    for (const auto& c : cases) {
        UIInput* input = MakeInput(0);
        input->validation = c.kind;
        input->Insert(c.typed);
        EXPECT_EQ(input->value(), c.expected) << c.typed;
        input->gameObject()->SetActive(false);
    }
}

}  // namespace
}  // namespace engine
