// Small shared components, wait indicators and scene utilities.
#include <gtest/gtest.h>

#include "app/scene/SceneManager.h"
#include "app/scene/SharedComponents.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/media/Camera.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIRoot.h"

namespace {

using engine::GameObject;

// Builds small scene components in code, runs frames or seconds through the fixture, and checks
// the state they leave on objects, in the preferences and in the log. Where a component begins its
// work on activation, its object is kept inactive until the fields are set. Later tests call the
// scene manager's wait indicators, root fit and text helpers directly. A second fixture gathers
// debug log lines to check two debug scripts. Both fixtures register the scene classes before a
// test body runs.
class SharedComponentsTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterSceneClasses();
        // A "light" value left in the store would hide the default that the light test expects to
        // be written.
        engine::PlayerPrefs::Store().DeleteAll();
    }
};

// At time scale 0 game time stands still, so one second passes the 0.5 limit just for the
// component that ignores the scale; the other stays active.
TEST_F(SharedComponentsTest, AutoDisableCountsRealTimeWhenAskedEvenAtTimeScaleZero) {
    struct Case {
        bool ignoreTimeScale;
        bool offAfterOneSecond;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.ignoreTimeScale);
        engine::Time::SetTimeScale(0.0f);
        GameObject* o = GameObject::Create("flash");
        // Switched off while the fields are set, so that the countdown starts on activation with
        // the right time and clock.
        o->SetActive(false);
        auto* d = o->AddComponent<AutoDisable>();
        d->time = 0.5f;
        d->ignoreTimeScale = c.ignoreTimeScale;
        o->SetActive(true);
        RunSeconds(1.0);
        EXPECT_EQ(!o->activeSelf(), c.offAfterOneSecond);
        // The scale is static state; left at 0 it would stop game time for whatever runs next.
        engine::Time::SetTimeScale(1.0f);
    }
}

// Three ways to go: a 1.0 second delay, being disabled, and a request for 0.5 seconds. After the
// first 0.6 seconds the request has run out and the delay has not; after the second 0.6 the delay
// has passed too.
TEST_F(SharedComponentsTest, AutoDestroyByDelayOnDisableAndOnRequest) {
    GameObject* delayed = GameObject::Create("delayed");
    auto* a = delayed->AddComponent<AutoDestroy>();
    a->isDelayDestroy = true;
    a->delayTime = 1.0f;
    GameObject* onDisable = GameObject::Create("onDisable");
    onDisable->AddComponent<AutoDestroy>()->isDisableDestroy = true;
    GameObject* requested = GameObject::Create("requested");
    requested->AddComponent<AutoDestroy>()->SetDestroyTime(0.5f);
    // The refs turn false once their objects are destroyed, which a raw pointer could not show.
    engine::Ref<GameObject> r1(delayed), r2(onDisable), r3(requested);
    Step(2);
    onDisable->SetActive(false);
    Step(2);
    EXPECT_FALSE(r2);
    EXPECT_TRUE(r1);
    RunSeconds(0.6);
    EXPECT_FALSE(r3);
    EXPECT_TRUE(r1);
    RunSeconds(0.6);
    EXPECT_FALSE(r1);
}

TEST_F(SharedComponentsTest, PoolHandsOutInactiveCopies) {
    GameObject* holder = GameObject::Create("pool");
    auto* pool = holder->AddComponent<PooledObject>();
    pool->poolItemName = "item";
    pool->go = PrefabManager::LoadTemplate("Prefab/Start/PF_Loading");
    ASSERT_NE(pool->go, nullptr);
    // Empty pool: a new inactive copy, and the pool stays empty.
    GameObject* fresh = pool->PopFromPool(holder->transform());
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->name(), "item");
    EXPECT_FALSE(fresh->activeSelf());
    EXPECT_TRUE(pool->poolList.empty());

    pool->poolCount = 3;
    // Fills the list with poolCount copies of the template, here three.
    pool->Initialize(holder->transform());
    EXPECT_EQ(pool->poolList.size(), 3u);
    GameObject* first = pool->poolList.front();
    // Copies leave at the front and return at the back, so the one just returned is the last to be
    // handed out again.
    EXPECT_EQ(pool->PopFromPool(holder->transform()), first);
    // Made active first, since a popped copy is inactive already and the check after PushToPool
    // would prove nothing.
    first->SetActive(true);
    pool->PushToPool(first, holder->transform());
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(pool->poolList.back().get(), first);
}

// With three points and a loopTime of 3 a leg takes one second whatever its length. At 0.5 seconds
// the mover is halfway to 100; at 1.5 it is halfway between 100 and 300, at 200; from 2.0 on it
// rests at 300.
TEST_F(SharedComponentsTest, PointMoveRunsThroughThePointsAndStopsWithoutLoop) {
    GameObject* points = GameObject::Create("points");
    const float xs[] = {0, 100, 300};
    for (int i = 0; i < 3; ++i)
        GameObject::Create("p" + std::to_string(i), points->transform())
            ->transform()
            ->SetLocalPosition({xs[i], 0, 0});
    GameObject* end = GameObject::Create("end");
    GameObject* mover = GameObject::Create("mover");
    // Inactive until the points and times are set, because the corner list is read on activation:
    // it holds three entries before a single frame has run.
    mover->SetActive(false);
    auto* m = mover->AddComponent<PointMoveCtr>();
    m->pointsParent = points;
    m->bLoop = false;
    m->loopTime = 3.0f;
    m->endOffObject = end;
    mover->SetActive(true);
    EXPECT_EQ(m->cornerPointList.size(), 3u);
    RunSeconds(0.5);
    EXPECT_NEAR(mover->transform()->localPosition().x, 50, 2);
    RunSeconds(1.0);
    // The tolerance doubles with the speed: 2 units at 100 per second and 4 at 200 are both 0.02
    // seconds of travel.
    EXPECT_NEAR(mover->transform()->localPosition().x, 200, 4);
    RunSeconds(1.0);
    EXPECT_FLOAT_EQ(mover->transform()->localPosition().x, 300);
    // Reaching the last point without a loop switches endOffObject off and sets startPoint back to
    // 0.
    EXPECT_FALSE(end->activeSelf());
    EXPECT_EQ(m->startPoint, 0);
}

TEST_F(SharedComponentsTest, LightSettingDefaultsToNoDimming) {
    GameObject* o = GameObject::Create("light");
    auto* light = o->AddComponent<TestLightScript>();
    // The fallback of -1 tells a missing key from a stored 1.0, so this shows that adding the
    // component wrote the default.
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("light", -1), 1.0f);
    EXPECT_FLOAT_EQ(light->spriteAlpha, 0.0f);
    // The argument runs against the overlay's alpha: the stored level 1 leaves it at 0, and level
    // 0 darkens it to 0.6.
    light->SetAlpha(0.0f);
    EXPECT_FLOAT_EQ(light->spriteAlpha, 0.6f);
    EXPECT_EQ(TestLightScript::instance.get(), light);
}

TEST_F(SharedComponentsTest, ContentOpenStateFromARow) {
    // Flags may arrive as text or as numbers; "1" and 1 must both read as 1.
    const nlohmann::json row = {
        {"simulator_room", "1"}, {"lost_library", 1}, {"dungeon", "0"}, {"raid", "1"}};
    ContentOpenState s{rows::Row(row, "content_open_state")};
    EXPECT_EQ(s.dungeon, 0);
    EXPECT_EQ(s.simulator_room + s.lost_library + s.raid, 3);
    // Without a row the dungeon counts as open, so its 0 above really came from the row.
    EXPECT_EQ(ContentOpenState().dungeon, 1);
}

// The connection indicator is shown at y 0 and parked at y 3000 when hidden. The second flag sets
// the dimming while it is shown: alpha 0.5 with it, 0 without.
TEST_F(SharedComponentsTest, WaitIndicatorsAndRootFit) {
    SceneManager* sm = SceneManager::Ins();
    sm->WaitSpr_On_Off(true, true);
    EXPECT_TRUE(sm->connectionWait->activeSelf());
    EXPECT_FLOAT_EQ(sm->connectionWait->transform()->localPosition().y, 0);
    EXPECT_FLOAT_EQ(sm->connectionWaitDim->GetComponent<engine::UIRect>()->alpha(), 0.5f);
    sm->WaitSpr_On_Off(true, false);
    EXPECT_FLOAT_EQ(sm->connectionWaitDim->GetComponent<engine::UIRect>()->alpha(), 0.0f);
    sm->WaitSpr_On_Off(false, true);
    EXPECT_FALSE(sm->connectionWait->activeSelf());
    EXPECT_FLOAT_EQ(sm->connectionWait->transform()->localPosition().y, 3000);

    // Turned off beforehand so that the checks can tell moving it from activating it.
    sm->transparentWait->SetActive(false);
    sm->TransparentWaitSpr_On_Off(true);
    EXPECT_FALSE(sm->transparentWait->activeSelf()) << "only moved";
    EXPECT_FLOAT_EQ(sm->transparentWait->transform()->localPosition().y, 0);

    GameObject* root = GameObject::Create("UI Root");
    auto* ui = root->AddComponent<engine::UIRoot>();
    // The ratio is written directly, with no resolution change; 0.46 lies below 9:16, which is
    // 0.5625, so the root fits its width.
    sm->screenRatio = 0.46f;
    sm->ContrainUIRoot(root);
    EXPECT_TRUE(ui->fitWidth);
    EXPECT_FALSE(ui->fitHeight);
}

TEST_F(SharedComponentsTest, NumbersAndConditionTexts) {
    struct Case {
        int n;
        const char* text;
    };
    // Grouping starts at 1000, and a negative number comes back without commas: -5000 stays
    // "-5000".
    for (const Case c : {Case{999, "999"}, Case{1000, "1,000"}, Case{1234567, "1,234,567"},
                         Case{-5000, "-5000"}, Case{0, "0"}}) {
        EXPECT_EQ(SceneManager::GetCommaNum(c.n), c.text) << c.n;
    }
    EXPECT_EQ(SceneManager::GetCommaMoney(1500), "₩ 1,500");
    // Two content ids of a pair share one text key. An id with no key, such as 23, gives an empty
    // string.
    for (auto [a, b] : {std::pair{8, 1}, {7, 2}, {9, 3}, {16, 5}, {17, 6}}) {
        EXPECT_EQ(SceneManager::ContentKey(a), SceneManager::ContentKey(b));
    }
    EXPECT_EQ(SceneManager::ContentKey(23), "");
    SceneManager* sm = SceneManager::Ins();
    EXPECT_EQ(sm->GetContentsConditionTxt(std::string_view("Area 3")),
              "[8e32ff]Area 3 [222432]OPENWHENCLEAR");
    EXPECT_EQ(sm->GetContentsConditionTxt(1), "[8e32ff] Area0\n [2c3242]OPENWHENCLEAR");
}

}  // namespace

namespace {

class DebugScriptsTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterSceneClasses();
    }
    // Keeps debug lines in the order they were written and drops other levels, so comparing the
    // whole list also catches an extra or a missing debug line.
    std::vector<std::string> DebugLines() const {
        std::vector<std::string> lines;
        for (const auto& [level, text] : LogLines()) {
            if (level == engine::LogLevel::Debug)
                lines.push_back(text);
        }
        return lines;
    }
};

TEST_F(DebugScriptsTest, CameraSizeFollowsTheWheelAndNeverDropsBelowOne) {
    auto* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    // The script sits on another object than the camera and is handed no pointer to it, so it has
    // to find the camera itself.
    engine::GameObject::Create("CameraDebug")->AddComponent<cameraTest>();
    Step();
    EXPECT_EQ(camera->orthographicSize, 5.0f);
    struct Case {
        float wheel;
        float size;
    };
    // The cases share one camera and depend on their order: from 5 the size goes 4, 3, 2, 1, stays
    // at 1, then returns to 2 and holds with no scroll.
    for (const Case c :
         {Case{1, 4}, Case{1, 3}, Case{1, 2}, Case{1, 1}, Case{1, 1}, Case{-1, 2}, Case{0, 2}}) {
        engine::Input::Scroll({0, c.wheel});
        Step();
        EXPECT_EQ(camera->orthographicSize, c.size) << c.wheel;
    }
    const std::string in = ", zooming in";
    const std::string out = ", zooming out";
    const std::string size = "cameraTest: camera size ";
    // A line gives the size before the change, hence "5" for the first scroll. The scroll held at
    // the floor still writes a line, while the zero scroll writes none, so seven cases leave six
    // lines.
    EXPECT_EQ(DebugLines(), (std::vector<std::string>{size + "5" + in, size + "4" + in, size + "3" + in,
                                                      size + "2" + in, size + "1" + in, size + "1" + out}));
}

TEST_F(DebugScriptsTest, AClickOnTheSiblingButtonWritesADebugLine) {
    engine::GameObject* parent = engine::GameObject::Create("Panel");
    engine::GameObject* button = engine::GameObject::Create("Button", parent->transform());
    engine::GameObject::Create("Debug", parent->transform())->AddComponent<hotweenTest>();
    // The script must have run a frame to attach itself to the button before the tap comes.
    Step();
    engine::UICamera::Tap(button);
    EXPECT_EQ(DebugLines(), std::vector<std::string>{"hotweenTest: its button was touched"});
}

}  // namespace
