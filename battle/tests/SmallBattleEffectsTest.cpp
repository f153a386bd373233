/*
 * Hand-built object trees each get one effect component, the virtual clock is moved on, and the
 * outcome is read from sprites, transforms or the object's own existence. Child objects are made
 * before the component that uses them is added, and no reference to them is handed over. Where an
 * effect should remove itself, an engine::Ref taken beforehand turns false once the object is
 * gone. Time scale and player prefs are shared by the whole process, so a test that needs them
 * sets them itself.
 */
#include "battle/presentation/SmallBattleEffects.h"
#include "battle/presentation/TouchEffects.h"

#include <gtest/gtest.h>

#include "battle/tests/ScreenTestPrefs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"

namespace {

class SmallBattleEffectsTest : public engine::testing::EngineFixture {
  protected:
    // Without a parent the object is created at the top of the scene.
    engine::GameObject* Make(const char* name, engine::GameObject* parent = nullptr) {
        return engine::GameObject::Create(name, parent ? parent->transform() : nullptr);
    }
};

// The count stays up for more than 1 s and less than 1.6 s after a call. A timer still running
// from the first call would therefore have hidden the sprite at the 2 s check.
TEST_F(SmallBattleEffectsTest, ANewComboCountReplacesTheShownOneAndRestartsItsTime) {
    auto* root = Make("Combo");
    auto* obj = Make("Obj", root);
    auto* counter = obj->AddComponent<engine::UISprite>();
    auto* number = Make("num", obj)->AddComponent<engine::UISprite>();
    auto* combo = root->AddComponent<ComboEffect>();
    EXPECT_EQ(counter->alpha(), 0);
    combo->ComboEffect_Start(2);
    RunSeconds(1.0);
    combo->ComboEffect_Start(3);
    EXPECT_EQ(number->spriteName(), "combo_text_3");
    RunSeconds(1.0);  // 2 s after the first call, 1 s after the second
    EXPECT_EQ(counter->alpha(), 1);
    RunSeconds(0.6);
    EXPECT_EQ(counter->alpha(), 0);
}

// At scale 100, 0.9 real seconds are 90 game seconds, so a mark timed on game time would be gone
// at the first check.
TEST_F(SmallBattleEffectsTest, TheCriticalMarkLastsOneRealSecondAtAnySpeed) {
    engine::Time::SetTimeScale(100);
    auto* root = Make("Critical");
    Make("Mark", root)->AddComponent<engine::UISprite>();
    root->AddComponent<CriticalEffect>();
    engine::Ref<engine::GameObject> ref(root);
    RunSeconds(0.9, 1.0 / 60);
    EXPECT_TRUE(ref);
    RunSeconds(0.2, 1.0 / 60);
    EXPECT_FALSE(ref);
    // The scale is static state and would otherwise carry over into later tests.
    engine::Time::SetTimeScale(1);
}

// Only y is animated: it starts at -280 or lower and reaches -250 within about 0.2 s, while the x
// of 40 set here is kept.
TEST_F(SmallBattleEffectsTest, TheJudgementRisesFromItsOwnColumnAndGoes) {
    auto* root = Make("Judgement");
    auto* text = Make("Text", root);
    text->AddComponent<engine::UISprite>();
    text->transform()->SetLocalPosition({40, 0, 0});
    root->AddComponent<Judgement>();
    engine::Ref<engine::GameObject> ref(root);
    Step();
    EXPECT_LE(text->transform()->localPosition().y, -280);
    RunSeconds(0.2);
    EXPECT_NEAR(text->transform()->localPosition().x, 40, 1e-4);
    EXPECT_NEAR(text->transform()->localPosition().y, -250, 1e-3);
    RunSeconds(0.8);
    EXPECT_FALSE(ref);
}

TEST_F(SmallBattleEffectsTest, TheAimSwingsBetweenItsBounds) {
    auto* aim = Make("Aim");
    Make("AimHolder")->AddComponent<AimEffector>();
    // The start values lie outside the expected range, so the first sample replaces both.
    float lo = 9, hi = 0;
    for (int i = 0; i < 200; ++i) {
        Step();
        lo = std::min(lo, aim->transform()->localScale().x);
        hi = std::max(hi, aim->transform()->localScale().x);
    }
    EXPECT_NEAR(hi, 1.03f, 1e-3);
    EXPECT_NEAR(lo, 0.47f, 0.02f);
}

TEST_F(SmallBattleEffectsTest, TheTouchRiderSitsAtItsParentAndGoesOnGameTime) {
    auto* parent = Make("Parent");
    auto* rider = Make("Touch", parent);
    // The offset is there to be overwritten: one step puts the rider back at its parent's origin.
    rider->transform()->SetLocalPosition({5, 5, 5});
    rider->AddComponent<TouchEffectController>();
    engine::Ref<engine::GameObject> ref(rider);
    Step();
    EXPECT_EQ(rider->transform()->localPosition().x, 0);
    RunSeconds(0.2);
    EXPECT_TRUE(ref);
    RunSeconds(0.1);
    EXPECT_FALSE(ref);
}

TEST_F(SmallBattleEffectsTest, TheLetteringFollowsTheChosenLanguageAndNeverSwitchesOff) {
    battle_test::OpenFreshPrefs("beam");
    auto* root = Make("Beam");
    auto* kr = Make("koreanBeam", root);
    auto* jp = Make("japaneaseBeam", root);
    // The component is added while the root is off, so its first activation comes with the
    // SetActive(true) below. Each later off and on makes it look at the language again.
    root->SetActive(false);
    root->AddComponent<TestTxtBeamEffectCtr>();
    root->SetActive(true);
    EXPECT_FALSE(kr->activeSelf());
    EXPECT_FALSE(jp->activeSelf());
    root->SetActive(false);
    engine::PlayerPrefs::SetString("Translation", "KR");
    root->SetActive(true);
    EXPECT_TRUE(kr->activeSelf());
    root->SetActive(false);
    engine::PlayerPrefs::SetString("Translation", "JP");
    root->SetActive(true);
    // Korean lettering from the previous round is still on, because choosing JP switches its own
    // object on and leaves the other alone.
    EXPECT_TRUE(kr->activeSelf());
    EXPECT_TRUE(jp->activeSelf());
}

}  // namespace
