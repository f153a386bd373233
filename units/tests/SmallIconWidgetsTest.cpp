// The small icon widgets: the reveal's timing and end state, the test icon's log line, and both
// classes made by name as a template binds them.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UISprite.h"
#include "units/UnitClasses.h"
#include "units/equip/SmallIconWidgets.h"

namespace {

using engine::GameObject;

class SmallIconWidgetsTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Both tests attach their widgets by class name, so the names are registered before either
        // body runs.
        RegisterUnitClasses();
    }
    // Whole frames at 60 a second, rounded to the nearest: 1.9 gives 114, 0.65 gives 39 and 0.3
    // gives 18. Without the added 0.5, a product just below a whole number would lose a frame in
    // the cast.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
};

TEST_F(SmallIconWidgetsTest, TheRevealTurnsTheIconAfterTwoSecondsAndFlashes) {
    GameObject* go = GameObject::Create("Icon");
    auto* icon = go->AddComponent<engine::UISprite>();
    icon->SetSpriteName("hidden");
    // The test hands the widget neither sprite, so it has to reach the icon on its own object and
    // the flash on this child.
    auto* white = GameObject::Create("WhiteSprite", go->transform())->AddComponent<engine::UISprite>();
    auto* ctr = dynamic_cast<tmpItemIconCtr*>(go->AddComponent("tmpItemIconCtr"));
    ASSERT_NE(ctr, nullptr) << "templates bind it by name";
    EXPECT_FLOAT_EQ(icon->alpha(), 0.0f);
    EXPECT_FLOAT_EQ(white->alpha(), 0.0f);
    ctr->ItemShow();
    StepSeconds(1.9f);
    EXPECT_FLOAT_EQ(icon->alpha(), 1.0f);
    EXPECT_NEAR(go->transform()->localEulerAngles().y, 0.0f, 0.01f) << "still for two seconds";
    // Now 2.55 seconds in: the wait and the half-second turn are over by 0.05, so the picture is
    // swapped while the flash is still bright.
    StepSeconds(0.65f);
    EXPECT_EQ(icon->spriteName(), tmpItemIconCtr::kRevealedSprite) << "edge-on after the half-second turn";
    EXPECT_GT(white->alpha(), 0.5f);
    StepSeconds(0.3f);
    EXPECT_NEAR(go->transform()->localEulerAngles().y, 0.0f, 0.01f) << "facing the viewer again";
    EXPECT_NEAR(white->alpha(), 0.0f, 0.01f);
}

TEST_F(SmallIconWidgetsTest, TheTestIconLogsItsClicks) {
    std::vector<std::pair<engine::LogLevel, std::string>> lines;
    auto sink = engine::Debug::SetSink(
        [&](engine::LogLevel level, std::string_view text) { lines.emplace_back(level, text); });
    GameObject* go = GameObject::Create("Icon");
    ASSERT_NE(go->AddComponent("TestIconItemScript"), nullptr);
    Step();
    engine::UICamera::Tap(go);
    const std::pair<engine::LogLevel, std::string> touched{engine::LogLevel::Debug,
                                                           "TestIconItemScript: icon touched"};
    EXPECT_NE(std::find(lines.begin(), lines.end(), touched), lines.end());
    // The sink above writes into the local lines, so the earlier one goes back before that vector
    // is destroyed.
    engine::Debug::SetSink(sink);
}

}  // namespace
