/*
 * Checks that UI widgets can be built from data rather than code: each listed component class must
 * be creatable by name, and a template must set the fields of the widgets it describes. The
 * templates are read from the client's own UI asset folder, which the fixture class selects. The
 * main test instantiates one window, steps once and then inspects its children by transform path,
 * so its expected values have to be kept in line with that template asset. A last test covers a
 * template that must be refused.
 */
#include "UIFixture.h"
#include "engine/core/Template.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIClasses.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class UITemplateTest : public testing::UIFixture {
  protected:
    // Points the base fixture at the UI assets in the source tree; CLIENT_SOURCE_DIR has to be
    // defined by the build.
    std::filesystem::path AssetsRoot() const override {
        return std::filesystem::path(CLIENT_SOURCE_DIR) / "assets/engine/ui";
    }
};

TEST_F(UITemplateTest, EveryWidgetClassResolvesByName) {
    const char* names[] = {"UIRoot",
                           "UIPanel",
                           "UIWidget",
                           "UILabel",
                           "UISprite",
                           "UISpriteAnimation",
                           "UITexture",
                           "UICamera",
                           "UIEventListener",
                           "UIButton",
                           "UIButtonScale",
                           "UIToggle",
                           "UIProgressBar",
                           "UISlider",
                           "UIScrollBar",
                           "UIInput",
                           "UIPopupList",
                           "UIGrid",
                           "UITable",
                           "UIScrollView",
                           "SpringPanel",
                           "UIDragScrollView",
                           "UIWrapContent",
                           "UIDragDropItem",
                           "UIDragDropContainer"};
    // The check goes both ways, from name to instance and from instance back to name, so a class
    // registered under another class's name fails too.
    auto& registry = ComponentRegistry::Global();
    for (const char* name : names) {
        auto made = registry.Create(name);
        // A fatal assertion, because the pointer is dereferenced next; the first class that cannot
        // be created ends the loop.
        ASSERT_NE(made, nullptr) << name;
        const std::string* registered = registry.NameOf(*made);
        ASSERT_NE(registered, nullptr) << name;
        EXPECT_EQ(*registered, name);
    }
}

TEST_F(UITemplateTest, WidgetsReadTheirFieldsFromTemplates) {
    GameObject* window = InstantiateTemplate("UITestWindow", uiRoot()->transform());
    ASSERT_NE(window, nullptr);
    Step();
    EXPECT_EQ(window->name(), "UITestWindow(Clone)");
    auto* panel = window->GetComponent<UIPanel>();
    EXPECT_EQ(panel->depth(), 3);

    auto* title = window->transform()->Find("Title")->gameObject()->GetComponent<UILabel>();
    // The text keeps its colour markup as written.
    EXPECT_EQ(title->text(), "[ffcc00]Shop[-]");
    EXPECT_EQ(title->printedSize(), Vector2(60, 30));
    EXPECT_EQ(title->width(), 60);
    EXPECT_EQ(title->effectStyle, UILabel::Effect::Outline8);
    EXPECT_EQ(title->color(), Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(title->finalAlpha(), 0.5f);

    auto* icon = window->transform()->Find("Icon")->gameObject()->GetComponent<UISprite>();
    ASSERT_NE(icon->atlas(), nullptr);
    EXPECT_EQ(icon->atlas()->name, "TestAtlas");
    EXPECT_EQ(icon->pivot(), Pivot::TopLeft);
    EXPECT_FLOAT_EQ(icon->fillAmount(), 0.25f);
    // The width is compared only after this call, which resizes the sprite.
    icon->MakePixelPerfect();
    EXPECT_EQ(icon->width(), 50);

    GameObject* ok = window->transform()->Find("buttonOk")->gameObject();
    auto* button = ok->GetComponent<UIButton>();
    int clicks = 0;
    EventDelegate::Add(button->onClick, [&] { ++clicks; });
    // One click arrives through simulated input at a screen position and one through Click(); both
    // must run the same onClick list, hence 1 and then 2.
    TapAt(0, -200);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(clicks, 2);

    Transform* grid = window->transform()->Find("Grid");
    // Two cells to a row, 50 wide and 40 high with y going down, so the third child starts the
    // second row.
    EXPECT_EQ(grid->Find("a")->localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(grid->Find("b")->localPosition(), Vector3(50, 0, 0));
    EXPECT_EQ(grid->Find("c")->localPosition(), Vector3(0, -40, 0));

    auto* input = window->transform()->Find("Input")->gameObject()->GetComponent<UIInput>();
    // Six characters go in and four stay, and the child label must show the same shortened value.
    input->Insert("abcdef");
    EXPECT_EQ(input->value(), "abcd");
    EXPECT_EQ(window->transform()->Find("Input/Label")->gameObject()->GetComponent<UILabel>()->text(),
              "abcd");

    auto* scroll = window->transform()->Find("Scroll")->gameObject()->GetComponent<UIScrollView>();
    EXPECT_EQ(scroll->movement, UIScrollView::Movement::Vertical);
    // The scroll view's bar is another object of the same window, so the reference must lead to
    // this instance's Bar.
    EXPECT_EQ(scroll->verticalScrollBar.get(), window->transform()->Find("Bar")->gameObject());
    EXPECT_FLOAT_EQ(window->transform()->Find("Bar")->gameObject()->GetComponent<UIScrollBar>()->barSize(),
                    0.5f);
}

TEST_F(UITemplateTest, ABadFieldFailsTheTemplateWithALogLine) {
    // One unreadable field rejects the whole template, and the warning has to name that field.
    EXPECT_EQ(InstantiateTemplate("UITestBadField", uiRoot()->transform()), nullptr);
    EXPECT_TRUE(Logged(LogLevel::Warning, {"fontSize"}));
}

}  // namespace
}  // namespace engine
