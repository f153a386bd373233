// The run's touch steps as the engine's input gets them: what the touched object hears from the UI's
// event system, what the input reads frame by frame, and the transcript lines of each step.
#include "client/DeviceTouch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "client/ClientRun.h"
#include "engine/input/Input.h"
#include "engine/media/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UIEventHandler.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"

namespace client {
namespace {

using engine::GameObject;
using engine::Input;

// Writes down what the UI's event system sends to its object, with the time.
class Heard : public engine::Component, public engine::UIEventHandler {
  public:
    std::vector<std::string> events;
    engine::Vector2 dragged;
    std::function<double()> clock;

    void OnPress(bool pressed) override { Note(pressed ? "press" : "release"); }
    void OnClick() override { Note("click"); }
    void OnDragStart() override { Note("drag start"); }
    void OnDrag(engine::Vector2 delta) override { dragged += delta; }
    void OnDragEnd() override { Note("drag end"); }
    void OnScroll(float delta) override { Note("scroll " + std::to_string(static_cast<int>(delta))); }

  private:
    void Note(const std::string& what) {
        events.push_back(what);
        times.push_back(clock ? clock() : 0);
    }

  public:
    std::vector<double> times;
};

class DeviceTouchTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Input::Reset();
        root_ = GameObject::Create("UI Root");
        center_ = GameObject::Create("AnchorCenter", root_->transform());
        target_ = GameObject::Create("Target", center_->transform());
        target_->AddComponent<engine::UIWidget>();
        heard_ = target_->AddComponent<Heard>();
        heard_->clock = [this] { return now_; };
        // Another object in the same place: a touch aimed at the target goes to the target alone.
        other_ = GameObject::Create("Other", center_->transform())->AddComponent<Heard>();
    }
    void TearDown() override {
        Input::Reset();
        engine::UICamera::Reset();
        EngineFixture::TearDown();
    }

    struct Played {
        std::vector<std::string> lines;
        double fingerDownFor = 0;  // game seconds the primary pointer was held
        int mostTouches = 0;
        float lastSpread = 0;  // between the two fingers, in the last frame with two
        int backFrames = 0;    // frames that read the back key as pressed down
    };

    // The steps played frame by frame, as the client's loop plays them, until none is left.
    Played Play(std::vector<RunStep> steps) {
        PressQueue queue(std::move(steps), 0.25);
        Played played;
        queue.onLine = [&](std::string_view kind, const std::string& detail) {
            played.lines.push_back(std::string(kind) + (detail.empty() ? "" : " " + detail));
        };
        for (int frame = 0; frame < 600 && !(queue.pending().empty() && frame > 0); ++frame) {
            Step();
            now_ += kStep;
            if (Input::GetMouseButton(0))
                played.fingerDownFor += kStep;
            played.mostTouches = std::max(played.mostTouches, Input::touchCount());
            if (Input::touchCount() == 2)
                played.lastSpread = (Input::GetTouch(1).position - Input::GetTouch(0).position).magnitude();
            if (Input::GetKeyDown(engine::KeyCode::Escape))
                ++played.backFrames;
            queue.Poll(now_);
        }
        Step(2);
        return played;
    }

    static RunStep Touch(RunStep::Kind kind, const std::string& path) {
        RunStep step;
        step.kind = kind;
        step.path = path;
        return step;
    }

    GameObject* root_ = nullptr;
    GameObject* center_ = nullptr;
    GameObject* target_ = nullptr;
    Heard* heard_ = nullptr;
    Heard* other_ = nullptr;
    double now_ = 0;
};

TEST_F(DeviceTouchTest, EachTouchStepReachesItsObjectAsTheFingerMakesIt) {
    using K = RunStep::Kind;
    const std::string path = "UI Root/AnchorCenter/Target";
    RunStep hold = Touch(K::Hold, path);
    hold.seconds = 0.6;
    RunStep drag = Touch(K::Drag, path);
    drag.dx = -300;
    drag.dy = 40;
    drag.seconds = 0.5;
    RunStep scroll = Touch(K::Scroll, path);
    scroll.amount = -3;
    // A drop carries the finger to where another object shows and rests there before it lifts.
    GameObject* place = GameObject::Create("Place", center_->transform());
    place->AddComponent<engine::UIWidget>();
    place->transform()->SetLocalPosition({200, -100, 0});
    RunStep drop = Touch(K::Drop, path);
    drop.to = "UI Root/AnchorCenter/Place";
    drop.seconds = 1.5;
    const engine::Vector2 carried = DeviceTouch::ScreenPoint(*place) - DeviceTouch::ScreenPoint(*target_);
    struct Case {
        const char* name;
        RunStep step;
        std::vector<std::string> heard;
        double downFor;  // how long the finger stays down, within a frame or two
        std::string line;
    };
    const Case cases[] = {
        {"a press is down one frame",
         Touch(K::Press, path),
         {"press", "release", "click"},
         1.0 / 60,
         "press " + path},
        // A held press is still a click when the finger did not move; a screen that tells a long
        // press from a tap times the press itself.
        {"a hold keeps the finger down",
         hold,
         {"press", "release", "click"},
         0.6,
         "hold " + path + " for 0.6 s"},
        {"a drag is no click",
         drag,
         {"press", "drag start", "drag end", "release"},
         0.5,
         "drag " + path + " by (-300, 40) in 0.5 s"},
        {"a scroll turns the wheel over the object", scroll, {"scroll -3"}, 0, "scroll " + path + " by -3"},
        {"a drop is carried, rests and lifts",
         drop,
         {"press", "drag start", "drag end", "release"},
         1.5 + 2 * DeviceTouch::kDropRestSeconds,
         "drop " + path + " on UI Root/AnchorCenter/Place in 1.5 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard_->events.clear();
        heard_->times.clear();
        heard_->dragged = {};
        const Played played = Play({c.step});
        EXPECT_EQ(heard_->events, c.heard);
        EXPECT_TRUE(other_->events.empty()) << "only the aimed object hears the touch";
        EXPECT_NEAR(played.fingerDownFor, c.downFor, 2.5 / 60);
        ASSERT_FALSE(played.lines.empty());
        EXPECT_EQ(played.lines.front(), c.line);
        if (c.step.kind == K::Drag) {
            EXPECT_NEAR(heard_->dragged.x, -300, 0.01) << "every pixel of the way reaches the drag";
            EXPECT_NEAR(heard_->dragged.y, 40, 0.01);
        }
        if (c.step.kind == K::Drop) {
            // The move after the rest starts the drag; every later frame's step reaches it.
            const float frame = static_cast<float>(kStep / c.step.seconds);
            EXPECT_GT(carried.x, 0.0f) << "the place stands right of the target";
            EXPECT_NEAR(heard_->dragged.x, carried.x, std::abs(carried.x) * frame + 0.01f)
                << "the finger ends over the place";
            EXPECT_NEAR(heard_->dragged.y, carried.y, std::abs(carried.y) * frame + 0.01f);
        }
    }
}

TEST_F(DeviceTouchTest, APinchSpreadsTwoFingersAndTheBackKeyIsDownForOneFrame) {
    RunStep pinch = Touch(RunStep::Kind::Pinch, "UI Root/AnchorCenter/Target");
    pinch.amount = 2.5f;
    Played played = Play({pinch});
    EXPECT_EQ(played.mostTouches, 2);
    EXPECT_NEAR(played.lastSpread, DeviceTouch::kPinchSpread * 2.5f, 0.01);
    EXPECT_EQ(played.lines, std::vector<std::string>{"pinch UI Root/AnchorCenter/Target by 2.5"});

    heard_->events.clear();
    played = Play({Touch(RunStep::Kind::Back, "")});
    EXPECT_EQ(played.backFrames, 1);
    EXPECT_EQ(played.lines, std::vector<std::string>{"back"});
    EXPECT_TRUE(heard_->events.empty()) << "the back key touches nothing";
}

TEST_F(DeviceTouchTest, ADragOfAScrollViewSaysHowFarTheViewMoved) {
    GameObject* view = GameObject::Create("ScrollView", center_->transform());
    view->AddComponent<engine::UIPanel>();
    auto* scroll = view->AddComponent<engine::UIScrollView>();
    scroll->restrictWithinPanel = false;
    scroll->dragEffect = engine::UIScrollView::DragEffect::None;
    scroll->smoothDragStart = false;
    GameObject* map = GameObject::Create("Map", view->transform());
    map->AddComponent<engine::UIWidget>();
    map->AddComponent<engine::UIDragScrollView>();
    RunStep drag = Touch(RunStep::Kind::Drag, "UI Root/AnchorCenter/ScrollView/Map");
    drag.dx = -200;
    drag.seconds = 0.25;
    const Played played = Play({drag});
    ASSERT_EQ(played.lines.size(), 2u);
    EXPECT_EQ(played.lines[1], "moved UI Root/AnchorCenter/ScrollView (0, 0) -> (-200, 0)");
}

// A camera that is one of the touched object's parents is watched once, from its own view: a pinch
// that zooms it says so in one line, from the size it had (a second line from none was printed).
TEST_F(DeviceTouchTest, APinchThatZoomsACameraAboveTheTouchedObjectSaysSoOnce) {
    struct Zoom : engine::Component {
        engine::Camera* camera = nullptr;
        void Update() override {
            if (Input::touchCount() == 2)
                camera->orthographicSize += 1.0f;
        }
    };
    GameObject* holder = GameObject::Create("MainCamera", root_->transform());
    auto* camera = holder->AddComponent<engine::Camera>();
    camera->orthographicSize = 10.0f;
    GameObject* grid = GameObject::Create("Grid", holder->transform());
    grid->AddComponent<engine::UIWidget>();
    grid->AddComponent<Zoom>()->camera = camera;
    RunStep pinch = Touch(RunStep::Kind::Pinch, "UI Root/MainCamera/Grid");
    pinch.amount = 2;
    const Played played = Play({pinch});
    std::vector<std::string> zooms;
    for (const std::string& line : played.lines)
        if (line.starts_with("zoomed "))
            zooms.push_back(line);
    ASSERT_EQ(zooms.size(), 1u) << ::testing::PrintToString(played.lines);
    EXPECT_TRUE(zooms[0].starts_with("zoomed UI Root/MainCamera 10 -> ")) << zooms[0];
    EXPECT_GT(camera->orthographicSize, 10.0f);
}

TEST_F(DeviceTouchTest, AButtonPressedAsADeviceDoesIsClickedOnce) {
    // Two copies of one button under one parent: the count in the path names the second.
    int first = 0, second = 0;
    auto* a = GameObject::Create("Btn(Clone)", center_->transform())->AddComponent<engine::UIButton>();
    engine::EventDelegate::Add(a->onClick, [&first] { ++first; });
    auto* b = GameObject::Create("Btn(Clone)", center_->transform())->AddComponent<engine::UIButton>();
    engine::EventDelegate::Add(b->onClick, [&second] { ++second; });
    const Played played = Play({Touch(RunStep::Kind::Press, "UI Root/AnchorCenter/Btn(Clone)#2")});
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(played.lines, std::vector<std::string>{"press UI Root/AnchorCenter/Btn(Clone)#2"});
}

}  // namespace
}  // namespace client

namespace client {
namespace {

// A piece of the world (no widget) with a smaller thing standing in front of its middle, as a room
// character stands before a piece of furniture: the finger goes down where the piece shows, and the
// ray there meets it and nothing in front of it. With nothing in front, it goes down in its middle.
TEST_F(DeviceTouchTest, AWorldObjectIsTouchedWhereNothingStandsBeforeIt) {
    auto* camera = engine::GameObject::Create("RoomCamera")->AddComponent<engine::Camera>();
    camera->transform()->SetPosition({0, 0, -10});
    GameObject* furniture = GameObject::Create("Product_102");
    furniture->AddComponent<engine::BoxCollider>()->size = {4, 2, 1};
    const engine::Vector2 alone = DeviceTouch::ScreenPoint(*furniture);
    const engine::Vector3 middle = camera->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(alone.x, middle.x, 0.5f);
    EXPECT_NEAR(alone.y, middle.y, 0.5f);
    GameObject* character = GameObject::Create("RoomChar_5002");
    character->transform()->SetPosition({0, 0, -1});
    character->AddComponent<engine::BoxCollider>()->size = {1, 1, 1};
    const engine::Vector2 at = DeviceTouch::ScreenPoint(*furniture);
    const std::vector<engine::RaycastHit> hits = engine::Physics::HitTest(camera, {at.x, at.y, 0});
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().gameObject(), furniture);
    for (const engine::RaycastHit& hit : hits)
        EXPECT_NE(hit.gameObject(), character) << "touched through the character in front";
}

// A world object with no touch area of its own (a room product) is touched where one of its
// children's touch areas shows (its picture), not at its origin.
TEST_F(DeviceTouchTest, AWorldObjectIsTouchedThroughItsChildrensTouchArea) {
    auto* camera = engine::GameObject::Create("RoomCamera")->AddComponent<engine::Camera>();
    camera->transform()->SetPosition({0, 0, -10});
    GameObject* product = GameObject::Create("Product_9001");
    GameObject* picture = GameObject::Create("Sprite", product->transform());
    picture->transform()->SetLocalPosition({3, 2, 0});
    picture->AddComponent<engine::BoxCollider>()->size = {1, 1, 1};
    const engine::Vector2 at = DeviceTouch::ScreenPoint(*product);
    const std::vector<engine::RaycastHit> hits = engine::Physics::HitTest(camera, {at.x, at.y, 0});
    ASSERT_FALSE(hits.empty()) << "the touch lands on the picture";
    EXPECT_EQ(hits.front().gameObject(), picture);
}

// A wait on another player says what it waits for and for how long, holds once its target shows, and
// once its bound has passed in the game seconds the run paces to the wall clock meanwhile, says the
// run is stuck instead of waiting on.
TEST_F(DeviceTouchTest, AWaitOnAnotherPlayerSaysSoAndRunsOutAtItsBound) {
    RunStep shows;
    shows.kind = RunStep::Kind::Wait;
    shows.wait = UntilTarget{UntilTarget::Kind::Object, "UI Root/AnchorCenter/Target", "object:Target"};
    shows.realSeconds = 60;
    RunStep never = shows;
    never.wait = UntilTarget{UntilTarget::Kind::Object, "UI Root/AnchorCenter/Nobody", "object:Nobody"};
    never.realSeconds = 30;
    PressQueue queue({shows, never}, 0.25);
    std::vector<std::string> lines;
    queue.onLine = [&](std::string_view kind, const std::string& detail) {
        lines.push_back(std::string(kind) + " " + detail);
    };
    queue.Poll(10);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "waiting object:Target (another player's doing; at most 60 real seconds)");
    EXPECT_EQ(lines[1], "reached object:Target");
    EXPECT_EQ(lines[2], "waiting object:Nobody (another player's doing; at most 30 real seconds)");
    EXPECT_TRUE(queue.pendingIsOtherWait());
    // Counted from the wait's start (10 s), not from the run's: it holds through 40 s and runs out
    // past it.
    for (const double at : {20.0, 39.9, 40.0}) {
        queue.Poll(at);
        EXPECT_FALSE(queue.otherWaitRanOut()) << at;
    }
    queue.Poll(40.1);
    EXPECT_TRUE(queue.otherWaitRanOut());
    EXPECT_EQ(queue.pending(), "object:Nobody");
    EXPECT_EQ(lines.size(), 3u);
}

// A sprite target holds while the sprite shows the name it waits for, and not while it is hidden.
TEST_F(DeviceTouchTest, ASpriteTargetHoldsWhileTheSpriteShowsItsName) {
    GameObject* mark = GameObject::Create("SpriteConnect", center_->transform());
    auto* sprite = mark->AddComponent<engine::UISprite>();
    sprite->SetSpriteName("user_on");
    const UntilTarget target{UntilTarget::Kind::Sprite, "UI Root/AnchorCenter/SpriteConnect",
                             "sprite:SpriteConnect=user_off", "user_off"};
    EXPECT_FALSE(UntilReached(target));
    sprite->SetSpriteName("user_off");
    EXPECT_TRUE(UntilReached(target));
    mark->SetActive(false);
    EXPECT_FALSE(UntilReached(target));
}

}  // namespace
}  // namespace client
