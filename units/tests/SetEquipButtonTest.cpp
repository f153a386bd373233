// The equipment tab's set tabs: each names its set, reports it once when tapped while off, and the
// row behaves as radio buttons through the page's handler.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "data/TextTranslator.h"
#include "engine/core/GameObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "units/equip/SetEquipButtonCtr.h"

namespace {

using engine::GameObject;

// Builds set tabs by hand and checks the name each one shows and how a row of them shares one
// selection. A button gets its set, or null for every set, and a callback through init; a tap on a
// button that is off calls the callback, which switches the whole row off, and the button then
// switches itself on. The buttons do not know each other, so the radio behaviour rests on that
// order.
r_equip_set Set(int id) {
    r_equip_set row;
    row.set_id = id;
    row.set_name = "set " + std::to_string(id);
    row.condition = 2;
    return row;
}

class SetEquipButtonTest : public engine::testing::EngineFixture {
  protected:
    // The label starts with a marker text, so a button that writes no name of its own can be told
    // from one that does.
    SetEquipButtonCtr* Button(const char* name) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<engine::UISprite>();
        auto* label = GameObject::Create("Label", go->transform())->AddComponent<engine::UILabel>();
        label->SetText("template");
        return go->AddComponent<SetEquipButtonCtr>();
    }
    static std::string Text(SetEquipButtonCtr* button) {
        return engine::kit::Widget<engine::UILabel>(button->gameObject(), "Label")->text();
    }
};

// The text key is numbered by the set id less 110: 111 gives SET_1, 115 SET_5 and 118 SET_8. 110
// and 119 lie just outside that range and leave the label alone, as does a null set.
TEST_F(SetEquipButtonTest, EachButtonNamesItsSetOrKeepsTheTemplatesText) {
    const struct {
        std::optional<int> set;
        std::string text;
    } cases[] = {
        {std::nullopt, "template"},  // every set
        {111, TextTranslator::GetText("SET_1")},
        {115, TextTranslator::GetText("SET_5")},
        {118, TextTranslator::GetText("SET_8")},
        {110, "template"},
        {119, "template"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set.value_or(0));
        SetEquipButtonCtr* button = Button("tab");
        const r_equip_set row = Set(c.set.value_or(0));
        button->init(c.set ? &row : nullptr, {});
        EXPECT_EQ(Text(button), c.text);
    }
}

TEST_F(SetEquipButtonTest, TheRowBehavesAsRadioButtons) {
    std::vector<SetEquipButtonCtr*> row = {Button("All"), Button("Set1"), Button("Set2")};
    // The buttons are given pointers into this vector, so it has to stay alive and unchanged until
    // the last tap.
    const std::vector<r_equip_set> sets = {Set(113), Set(115)};
    std::vector<std::optional<int>> reported;
    // The page's handler: every button off, then the tapped one turns itself on.
    auto onSelect = [&](const r_equip_set* set) {
        // A null set is noted as nullopt, which keeps "every set" apart from a tab that was never
        // reported.
        reported.push_back(set ? std::optional<int>(set->set_id) : std::nullopt);
        for (SetEquipButtonCtr* b : row)
            b->ButtonOff();
    };
    row[0]->init(nullptr, onSelect);
    row[1]->init(&sets[0], onSelect);
    row[2]->init(&sets[1], onSelect);
    // The starting state is set by hand: the first tab is on, so the first tap below must report
    // nothing.
    row[0]->ButtonOn();
    row[1]->ButtonOff();
    row[2]->ButtonOff();

    row[0]->Click();
    EXPECT_TRUE(reported.empty()) << "a tap on the selected button calls nothing";
    row[2]->Click();
    row[0]->Click();
    EXPECT_EQ(reported, (std::vector<std::optional<int>>{115, std::nullopt}))
        << "the set, then no set for every set";
    EXPECT_TRUE(row[0]->IsOn());
    EXPECT_FALSE(row[1]->IsOn());
    EXPECT_FALSE(row[2]->IsOn());
    // State and look must agree: the tab that is on has the label's gradient and the on sprite,
    // and one that was switched off has lost both.
    auto* label = engine::kit::Widget<engine::UILabel>(row[0]->gameObject(), "Label");
    EXPECT_TRUE(label->applyGradient);
    EXPECT_EQ(row[0]->GetComponent<engine::UISprite>()->spriteName(), SetEquipButtonCtr::kOnSprite);
    auto* off = engine::kit::Widget<engine::UILabel>(row[2]->gameObject(), "Label");
    EXPECT_FALSE(off->applyGradient);
    EXPECT_EQ(row[2]->GetComponent<engine::UISprite>()->spriteName(), SetEquipButtonCtr::kOffSprite);
}

}  // namespace
