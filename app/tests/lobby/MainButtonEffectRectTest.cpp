// The light round a large button: an endless loop over its corners under the two button kinds, and
// nothing under any other parent.
#include <string>

#include <gtest/gtest.h>

#include "app/lobby/MainButtonEffectRect.h"
#include "app/tests/lobby/LobbyTestSupport.h"
#include "engine/testing/EngineFixture.h"

namespace {

class MainButtonEffectRectTest : public engine::testing::EngineFixture {
  protected:
    // A button named `parent` with the light's object: "Sub" and `points` corners on a square.
    MainButtonEffectRect* Make(const std::string& parent, int points) {
        engine::GameObject* button = engine::GameObject::Create(parent);
        engine::GameObject* holder = engine::GameObject::Create("Effect", button->transform());
        engine::GameObject* sub = engine::GameObject::Create("Sub", holder->transform());
        sub->SetActive(false);
        engine::GameObject* normal = engine::GameObject::Create("NormalPoint", holder->transform());
        for (int i = 0; i < points; ++i) {
            engine::GameObject* p =
                engine::GameObject::Create("MovePoint (" + std::to_string(i) + ")", normal->transform());
            p->transform()->SetLocalPosition({static_cast<float>(i * 10), 0, 0});
        }
        return holder->AddComponent<MainButtonEffectRect>();
    }
};

TEST_F(MainButtonEffectRectTest, TheLightLoopsOverTheCornersWithoutAPause) {
    struct Case {
        const char* parent;
        int points;
        float loopSeconds;
    };
    for (const Case& c : {Case{"buttonMainStory", 24, 1.2f}, Case{"TagButton", 18, 0.9f}}) {
        SCOPED_TRACE(c.parent);
        MainButtonEffectRect* rim = Make(c.parent, c.points);
        ASSERT_EQ(static_cast<int>(rim->movePoints.size()), c.points);
        EXPECT_TRUE(rim->effect->activeSelf());
        EXPECT_FLOAT_EQ(rim->effect->transform()->localPosition().x, 0.0f);
        // Three corners on, then round the whole loop back to the same corner.
        RunSeconds(0.15, 0.05);
        EXPECT_NEAR(rim->effect->transform()->localPosition().x, 30.0f, 0.01f);
        RunSeconds(c.loopSeconds, 0.05);
        EXPECT_NEAR(rim->effect->transform()->localPosition().x, 30.0f, 0.01f);
    }
    MainButtonEffectRect* other = Make("buttonShop", 24);
    RunSeconds(0.3, 0.05);
    EXPECT_TRUE(other->movePoints.empty());
    EXPECT_FALSE(other->effect->activeSelf());
}

class LobbyRimTest : public LobbySceneFixture {};

// The lobby's campaign button and the continent panel's tags carry the light, each on its own corners.
TEST_F(LobbyRimTest, TheLobbysLargeButtonsCarryTheLight) {
    csLoadMainPage* page = OpenLobby();
    ASSERT_NE(page, nullptr);
    struct Case {
        const char* path;
        int points;
    };
    const Case cases[] = {
        {"AnchorCenter/MainBtns/buttonCamaign/buttonMainStory/ButtonEffect", 24},
        {"AnchorCenter/PF_ContinentPanel/ScrollView/ContinentSprite/ContinentRoot/Continent_1/Tag/TagButton/"
         "ButtonEffect",
         18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        engine::GameObject* holder = Lobby(c.path);
        ASSERT_NE(holder, nullptr);
        holder->transform()->parent()->gameObject()->SetActive(true);
        auto* rim = holder->GetComponent<MainButtonEffectRect>();
        ASSERT_NE(rim, nullptr);
        engine::GameObject* panel = Lobby("AnchorCenter/PF_ContinentPanel");
        panel->SetActive(true);
        Step();
        ASSERT_EQ(static_cast<int>(rim->movePoints.size()), c.points);
        EXPECT_TRUE(rim->effect->activeSelf());
        const engine::Vector3 start = rim->effect->transform()->localPosition();
        RunSeconds(0.1);
        EXPECT_NE(rim->effect->transform()->localPosition(), start) << "the light goes round";
    }
}

}  // namespace
