/*
 * Pins down how BaseWindowScript colours labels and lays out its list. Labels get either a text
 * and an outline colour or a text colour alone, and the tab helpers apply the window's own pairs.
 * The list test checks that RepositionList moves the items within the call and does not run a
 * callback already set on the grid.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "social/myroom/windows/BaseWindowScript.h"

namespace {

class BaseWindowScriptTest : public engine::testing::EngineFixture {};

TEST_F(BaseWindowScriptTest, TwoColoursAlwaysOutlineAndOneColourNeverDoes) {
    using Effect = engine::UILabel::Effect;
    const engine::Color text{0.1f, 0.2f, 0.3f, 1.0f};
    const engine::Color outline{0.9f, 0.8f, 0.7f, 1.0f};
    // Every starting effect is tried, so the result cannot depend on what the label had before.
    for (Effect before : {Effect::None, Effect::Shadow, Effect::Outline, Effect::Outline8}) {
        auto* label = engine::GameObject::Create("Label")->AddComponent<engine::UILabel>();
        label->effectStyle = before;
        BaseWindowScript::SetLabelColor(label, text, outline);
        EXPECT_EQ(label->effectStyle, Effect::Outline8);
        EXPECT_EQ(label->effectColor, outline);
        EXPECT_EQ(label->color(), text);
        // The same label goes from outlined to plain, and takes the former outline colour as text
        // so that a change is visible.
        BaseWindowScript::SetLabelColor(label, outline);
        EXPECT_EQ(label->effectStyle, Effect::None);
        EXPECT_EQ(label->color(), outline);
    }
}

TEST_F(BaseWindowScriptTest, TheTabLabelsTakeTheWindowsColours) {
    auto* window = engine::GameObject::Create("Window")->AddComponent<BaseWindowScript>();
    auto* label = engine::GameObject::Create("Tab")->AddComponent<engine::UILabel>();
    window->SetSelectedLabel(label);
    EXPECT_EQ(label->color(), window->selCol);
    EXPECT_EQ(label->effectColor, window->selOutCol);
    window->SetNormalLabel(label);
    EXPECT_EQ(label->color(), window->normalCol);
    EXPECT_EQ(label->effectColor, window->normalOutCol);
}

// An action another list left on the grid must not run: the grid lays out at once with the window's own.
TEST_F(BaseWindowScriptTest, RepositionListLaysOutAtOnceAndReplacesAnEarlierAction) {
    engine::GameObject* gridGo = engine::GameObject::Create("Grid");
    auto* grid = gridGo->AddComponent<engine::UIGrid>();
    grid->arrangement = engine::UIGrid::Arrangement::Vertical;
    grid->cellHeight = 100.0f;
    engine::GameObject* first = engine::GameObject::Create("0", gridGo->transform());
    engine::GameObject* second = engine::GameObject::Create("1", gridGo->transform());
    // This frame passes before the counter is attached, so nothing the grid does in it is counted.
    Step();
    int earlier = 0;
    grid->onReposition = [&earlier] { ++earlier; };
    // Puts the second item at the origin, so the gap of -100, one cell height downwards, must come
    // from RepositionList. No frame runs between that call and the check.
    second->transform()->SetLocalPosition({0, 0, 0});

    auto* window = engine::GameObject::Create("Window")->AddComponent<BaseWindowScript>();
    window->grid = grid;
    window->RepositionList();
    EXPECT_EQ(earlier, 0);
    EXPECT_FLOAT_EQ(second->transform()->localPosition().y - first->transform()->localPosition().y, -100.0f);

    // All items hidden: still no earlier action and no failure.
    first->SetActive(false);
    second->SetActive(false);
    window->RepositionList();
    EXPECT_EQ(earlier, 0);
}

}  // namespace
