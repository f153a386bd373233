// The player's hand in the running client: the touch steps, the back key and the n-th copy of a
// template played on the program's own wiring against the development server, each with what it does
// on the screen; and the effect templates that ride on a touch or a lettering.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/tests/RoadRun.h"
#include "client/tests/WireClient.h"
#include "engine/core/Template.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/testing/EngineFixture.h"

namespace {

using client_test::ExpectInOrder;

class EffectTemplatesTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        client_test::WireClient(engine());
    }
    engine::GameObject* Make(const char* resource) {
        const auto t = engine().templates().LoadResource(resource);
        return t ? engine::Instantiate(*t) : nullptr;
    }
};

TEST_F(EffectTemplatesTest, ASmokePuffFlashesAtItsOriginAndTheVictoryLetteringSpeaksThePlayersLanguage) {
    engine::GameObject* smoke = Make("Prefab/P_NeoBattle/PF_SmokeEffect");
    ASSERT_NE(smoke, nullptr);
    engine::Transform* flash = smoke->transform()->Find("Flash");
    ASSERT_NE(flash, nullptr);
    flash->SetLocalPosition({30, 40, 0});
    Step();
    EXPECT_EQ(flash->localPosition(), engine::Vector3::zero) << "the flash sits at the puff's origin";
    RunSeconds(0.3);
    EXPECT_EQ(smoke->transform()->Find("Flash"), nullptr) << "and goes a quarter of a second later";
    EXPECT_FALSE(smoke->destroyPending()) << "the puff itself stays";

    struct Case {
        const char* language;
        bool korean, japanese;
    } const cases[] = {{"KR", true, false}, {"JP", false, true}, {"", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        engine::PlayerPrefs::SetString("Translation", c.language);
        engine::GameObject* banner = Make("Prefab/P_NeoBattle/PF_StageStart");
        ASSERT_NE(banner, nullptr);
        engine::Transform* victory = banner->transform()->Find("Victory");
        ASSERT_NE(victory, nullptr);
        victory->gameObject()->SetActive(false);
        victory->gameObject()->SetActive(true);
        EXPECT_EQ(victory->Find("koreanBeam")->gameObject()->activeSelf(), c.korean);
        EXPECT_EQ(victory->Find("japaneaseBeam")->gameObject()->activeSelf(), c.japanese);
        engine::Object::Destroy(banner);
        Step();
    }
}

}  // namespace

namespace {

const std::string kCenter = "UI Root/AnchorCenter";
const std::string kTop = "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorCenter/TopPanel";

// The play road's steps up to the lobby's main buttons, then `more`.
std::vector<std::string> FromTheLobby(const std::vector<std::string>& more) {
    std::vector<std::string> steps = client_test::RoadStepsUpTo("", "object:" + kCenter + "/MainBtns");
    if (steps.empty())
        return steps;
    steps.insert(steps.end(), more.begin(), more.end());
    return steps;
}

TEST(HandInput, EveryPressLeavesTheTouchMarkWhereTheFingerWent) {
    const std::vector<std::string> steps = FromTheLobby({"--until", "object:" + kCenter + "/MainBtns"});
    ASSERT_FALSE(steps.empty());
    const client_test::Played played = client_test::PlaySteps("touch_mark", {}, steps, 300);
    ASSERT_EQ(played.code, 0) << played.message << played.transcript;
    ExpectInOrder(played.transcript,
                  {"press " + kCenter + "/login/buttonGameStart", "template PF_TouchEffect(Clone)",
                   "press " + kTop + "/pfCommonPopup(Clone)/CommonPopUp/yes_button",
                   "template PF_TouchEffect(Clone)", "end reached"});
}

}  // namespace
