// The screen tests' touch and text by path: a touch reaches only what the player could touch, and a
// missing label never reads as an empty one.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/tests/ui/UIFixture.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"

namespace engine {
namespace {

// Builds one small screen with a part for each way of hearing a click: "Plain" through an event
// listener, "Button" through its UIButton's own list. Separate counters show which of the two a
// press reached.
class FixtureTouchTest : public testing::UIFixture {
  protected:
    void SetUp() override {
        UIFixture::SetUp();
        screen = GameObject::Create("Screen", uiRoot()->transform());
        plain = Make<UIWidget>("Plain", screen)->gameObject();
        UIEventListener::Get(plain)->onClick = [this](GameObject*) { ++plainClicks; };
        button = Make<UIWidget>("Button", screen)->gameObject();
        EventDelegate::Set(button->AddComponent<UIButton>()->onClick,
                           [this](GameObject*) { ++buttonClicks; });
        title = Make<UILabel>("Title", Make<UIWidget>("Top", screen)->gameObject());
        title->SetText("Hello");
        Step();
    }

  public:
    // Public because the case table's lambdas reach these through a FixtureTouchTest reference,
    // and a test body, being a derived class, may not use protected members that way.
    GameObject* screen = nullptr;
    GameObject* plain = nullptr;
    GameObject* button = nullptr;
    UILabel* title = nullptr;
    int plainClicks = 0;
    int buttonClicks = 0;
};

TEST_F(FixtureTouchTest, APressReachesOnlyWhatThePlayerCouldTouch) {
    struct Case {
        const char* name;
        // May be empty, when the case needs no preparation.
        std::function<void(FixtureTouchTest&)> before;
        const char* path;
        // What PressAt must return, checked apart from the counters, so a press that reports
        // success without reaching its handler still fails.
        bool heard;
        int plain, button;
    };
    const Case cases[] = {
        {"a listener", nullptr, "Plain", true, 1, 0},
        {"a button", nullptr, "Button", true, 0, 1},
        {"nothing there", nullptr, "Missing", false, 0, 0},
        {"a hidden part", [](FixtureTouchTest& t) { t.plain->SetActive(false); }, "Plain", false, 0, 0},
        {"a part under a hidden parent", [](FixtureTouchTest& t) { t.screen->SetActive(false); }, "Plain",
         false, 0, 0},
        {"a switched-off button",
         [](FixtureTouchTest& t) { t.button->GetComponent<UIButton>()->SetEnabled(false); }, "Button", false,
         0, 0},
    };
    // The cases share one screen, so each starts by undoing what an earlier one hid or disabled
    // and by clearing the counts.
    for (const Case& c : cases) {
        screen->SetActive(true);
        plain->SetActive(true);
        button->GetComponent<UIButton>()->SetEnabled(true);
        plainClicks = buttonClicks = 0;
        if (c.before)
            c.before(*this);
        EXPECT_EQ(PressAt(screen, c.path), c.heard) << c.name;
        EXPECT_EQ(plainClicks, c.plain) << c.name;
        EXPECT_EQ(buttonClicks, c.button) << c.name;
    }
}

TEST_F(FixtureTouchTest, PathsFromTheSceneRootsReachTheSameParts) {
    // Without an object to start from, the path begins with the root's own name.
    const std::string root = uiRoot()->name() + "/Screen/";
    EXPECT_TRUE(PressAt(root + "Plain"));
    EXPECT_EQ(plainClicks, 1);
    EXPECT_EQ(TextAt(root + "Top/Title"), "Hello");
    EXPECT_EQ(PartAt(screen, "Top/Title"), title->gameObject());
    EXPECT_EQ(PartAt(screen), screen) << "an empty path is the object itself";
}

TEST_F(FixtureTouchTest, AMissingLabelNeverReadsAsAnEmptyOne) {
    title->SetText("");
    EXPECT_EQ(TextAt(screen, "Top/Title"), "");
    // "Top" has a labelled child, but the lookup does not descend to it.
    EXPECT_EQ(TextAt(screen, "Top"), "<none>") << "a part without a label";
    EXPECT_EQ(TextAt(screen, "Top/Missing"), "<none>");
    EXPECT_EQ(TextAt(nullptr, "Top"), "<none>");
}

// Unlike PressAt, which only returns false for a missing part, TouchAt records a test failure.
TEST_F(FixtureTouchTest, ATapOnAPartThatIsNotThereFailsTheTestAndNamesIt) {
    // The failure check takes no local or member: the screen goes through a static.
    static GameObject* shown;
    // Assigned apart from the declaration, because a static's initialiser runs only once and a
    // repeated run of the test would keep the earlier screen.
    shown = screen;
    // Passes only if the statement records exactly one non-fatal failure whose message contains
    // the path.
    EXPECT_NONFATAL_FAILURE(TouchAt(shown, "Top/Missing"), "Top/Missing");
    TouchAt(screen, "Plain");
    EXPECT_EQ(plainClicks, 1);
}

}  // namespace
}  // namespace engine
