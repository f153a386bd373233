// What the room tests share: an engine on the virtual clock, a small master table of products and
// level rows, the room's environment recorded (popups, rewards, sounds, the calls that ended), a
// server clock that runs with the virtual clock, and the room scene built from its objects.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>

#include "boot/Define.h"
#include "boot/ServerCall.h"
#include "boot/tests/DevServerProcess.h"
#include "boot/tests/TestConfig.h"
#include "data/InitGameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/media/Camera.h"
#include "engine/platform/Http.h"
#include "engine/testing/EngineFixture.h"
#include "social/myroom/data/MyRoomDataManager.h"
#include "social/myroom/data/MyRoomEnvironment.h"
#include "social/myroom/scene/CameraController.h"
#include "social/myroom/scene/GridManager.h"
#include "social/myroom/scene/MenuMain.h"
#include "social/myroom/scene/Relay.h"
#include "social/myroom/scene/StructureCreator.h"
#include "social/myroom/scene/StructureSelector.h"
#include "social/myroom/scene/TestManager.h"

namespace myroom_test {

constexpr int kPlayer = 55;
constexpr int kGold = 10001;
// Master ids of the small table below.
constexpr int kOven = 51010201;    // producing, 2 x 2
constexpr int kGarden = 51010203;  // producing, 1 x 1
constexpr int kSofa = 51020211;    // pieced furniture, 3 x 1
constexpr int kLamp = 51030211;    // single sprite, 1 x 3
constexpr int kRug = 51040105;     // rug, 2 x 2
constexpr int kPoster = 51050116;  // wall decoration, 2 x 1
constexpr int kFloor = 51010301;   // the room's floor
constexpr int kWheel = 51010204;   // producing, 2 x 1

// The four roads of a call: the server accepts, refuses, acts and loses its reply, or answers what
// cannot be read.
enum class Road { Accepted, Refused, Lost, Unreadable };
constexpr struct {
    Road road;
    const char* name;
} kRoads[] = {{Road::Accepted, "accepted"},
              {Road::Refused, "refused"},
              {Road::Lost, "lost"},
              {Road::Unreadable, "unreadable"}};

inline r_myroom_product Product(int id, int type, int detail, int width, int height, int function,
                                int sell = 0) {
    r_myroom_product row;
    row.product_id = id;
    row.product_type = type;
    row.type_detail = detail;
    row.width = width;
    row.height = height;
    row.is_function = function;
    row.buy_count = 3;
    row.sell_price = sell;
    return row;
}

inline r_myroom_product_level Level(int id, int level, int time, int amount, int pickup, int storage,
                                    int up_time) {
    r_myroom_product_level row;
    row.product_id = id;
    row.product_level = level;
    row.reward = kGold;
    row.time = time;
    row.reward_amount = amount;
    row.pickup_min = pickup;
    row.storage = storage;
    row.up_time = up_time;
    return row;
}

class RoomFixture : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Input::Reset();
        BaseCreator::touched = false;
        MenuMain::isOpenSki = false;
        Define::Configure(boot_test::DevConfigPath());
        Use(nullptr);
        engine().AddFrameHook(engine::FramePhase::Services, [] { engine::HttpClient::Ins().Poll(); });
        hooks_ = ServerCallHooks::Ins();
        ServerCallHooks::Ins() = ServerCallHooks{};
        ServerCallHooks::Ins().ended = [this](const ServerCall& call, const ServerCallResult&) {
            paths.push_back(call.path);
        };
        ServerCallHooks::Ins().failure_popup = [this](const PopupText& p) { texts.push_back(p.text); };
        start_ = engine::DateTime::Now();
        MyRoomEnvironment& env = MyRoomEnvironment::Ins();
        env = MyRoomEnvironment{};
        env.playerUid = [] { return kPlayer; };
        env.serverTime = [this] { return Now(); };
        env.updateData = [this]() -> engine::Routine {
            ++accountRefreshes;
            co_return;
        };
        env.touchPopup = [this](const std::string& text, std::function<void()> close) {
            texts.push_back(text);
            closePopup = std::move(close);
        };
        env.rewardPopup = [this](const std::vector<std::pair<int, int>>& list, std::function<void()> close) {
            rewards.push_back(list);
            closePopup = std::move(close);
        };
        env.goShopQuestion = [this](std::function<void()> close) {
            ++shopQuestions;
            closePopup = std::move(close);
        };
        env.yesNoPopup = [this](const std::string&, std::function<void(bool, bool)> answer) {
            answer_ = std::move(answer);
        };
        env.playSound = [this](int id) { sounds.push_back(id); };
        InitGameManager* master = InitGameManager::Ins();
        master->RefMyRoomProduct.clear();
        for (const r_myroom_product& row :
             {Product(kOven, 1, 1, 2, 2, 1, 700), Product(kGarden, 1, 1, 1, 1, 1, 500),
              Product(kSofa, 1, 2, 3, 1, 0, 300), Product(kLamp, 3, 2, 1, 3, 0), Product(kRug, 3, 5, 2, 2, 0),
              Product(kPoster, 3, 16, 2, 1, 0), Product(kFloor, 3, 13, 1, 1, 0),
              Product(kWheel, 1, 1, 2, 1, 1)}) {
            master->RefMyRoomProduct[row.product_id] = row;
        }
        master->RefMyRoomProductLevel = {
            Level(kOven, 1, 60, 5, 10, 12, 30),   Level(kOven, 2, 60, 8, 10, 40, 60),
            Level(kGarden, 1, 60, 5, 10, 50, 30), Level(kWheel, 1, 60, 5, 10, 50, 30),
            Level(kWheel, 2, 60, 8, 10, 80, 60),  Level(kGarden, 2, 60, 8, 10, 80, 60)};
        master->RefMyRoomProductLevel[2].up_cost = 1500;  // the garden's first level
    }
    void TearDown() override {
        engine::HttpClient::Ins().AbortAll();
        ServerCallHooks::Ins() = hooks_;
        MyRoomEnvironment::Ins() = MyRoomEnvironment{};
        Define::shutdown();
        engine::Input::Reset();
        EngineFixture::TearDown();
    }

    // The server's clock: it runs with the virtual clock.
    engine::DateTime Now() const { return start_.AddSeconds(engine::Time::timeAsDouble()); }

    // nullptr: nothing listens there, a request is lost.
    void Use(const boot_test::DevServerProcess* server) {
        Define::Ins().SetWebServerPath(server ? server->base_url() : "http://127.0.0.1:1/");
    }
    static void Scenario(const boot_test::DevServerProcess& server, const std::string& names) {
        httplib::Client client("127.0.0.1", server.port());
        client.Put("/devserver/scenario", names, "text/plain");
    }
    // No scenario, and the server's player as its fixtures seed it: a case that starts afresh.
    static void Fresh(const boot_test::DevServerProcess& server) {
        Scenario(server, "");
        httplib::Client client("127.0.0.1", server.port());
        client.Put("/devserver/player", "", "text/plain");
    }
    // Reply faults of the server ("lose:api/..." or "garble:api/..."; empty: none).
    static void Fault(const boot_test::DevServerProcess& server, const std::string& faults) {
        httplib::Client client("127.0.0.1", server.port());
        client.Put("/devserver/fault", faults, "text/plain");
    }
    // The road of the next `path` call: refused by the refusing scenario, lost or unreadable by a
    // fault of that one reply (the server acts on the call all the same).
    static void Arm(const boot_test::DevServerProcess& server, Road road, const std::string& path) {
        Scenario(server, road == Road::Refused ? "myroom_refused" : "");
        Fault(server, road == Road::Lost ? "lose:" + path : road == Road::Unreadable ? "garble:" + path : "");
    }
    // The floor on screen stands as the room's records say: an object at its cell for every copy of
    // the floor, none for another.
    void ExpectFloorShowsRecords(const std::string& trace) const {
        size_t here = 0;
        for (const auto& [uid, record] : scene->room_product_List) {
            const r_myroom_product* row = scene->MasterRow(record->product_id);
            if (record->is_location != scene->floor || !row ||
                (row->type_detail >= 13 && row->type_detail <= 15))
                continue;
            ++here;
            StructureSelector* s = creator->Find(uid);
            ASSERT_NE(s, nullptr) << trace << ": copy " << uid << " has no object";
            if (!s->wallDeco) {
                EXPECT_EQ(s->iRow, record->product_y) << trace << ": copy " << uid;
                EXPECT_EQ(s->jCol, record->product_x) << trace << ": copy " << uid;
            }
            EXPECT_EQ(s->data, record) << trace << ": copy " << uid << " holds the room's record";
            EXPECT_FALSE(s->busy) << trace << ": copy " << uid << " takes taps";
        }
        EXPECT_EQ(creator->Products().size(), here) << trace;
    }

    // The room scene's objects; the scene manager starts its start-up on the next frame.
    TestManager* BuildRoom() {
        engine::GameObject* manager = engine::GameObject::Create("GameManager");
        creator = manager->AddComponent<StructureCreator>();
        relay = manager->AddComponent<Relay>();
        manager->AddComponent<MenuMain>();
        grid = engine::GameObject::Create("Grid")->AddComponent<GridManager>();
        engine::GameObject* camera = engine::GameObject::Create("MainCamera");
        camera->AddComponent<engine::Camera>();
        camera->AddComponent<CameraController>();
        scene = engine::GameObject::Create("Test")->AddComponent<TestManager>();
        return scene;
    }
    // The room built, with its start-up's room load ended.
    TestManager* OpenRoom() {
        BuildRoom();
        EXPECT_TRUE(StepUntil([this] { return scene->sceneDone; }));
        return scene;
    }
    // Takes the room objects down (end of frame), so that the next OpenRoom starts a fresh room.
    void CloseRoom() {
        for (const char* name : {"Test", "GameManager", "Grid", "MainCamera"}) {
            if (engine::GameObject* go = engine::GameObject::Find(name))
                engine::Object::Destroy(go);
        }
        Step(2);
        BaseCreator::touched = false;
        paths.clear();
        texts.clear();
        rewards.clear();
        sounds.clear();
        closePopup = nullptr;
        shopQuestions = accountRefreshes = 0;
    }
    // A copy of product `id` the player owns, as the room load would have it: stored (floor 0) or placed
    // on `floor` at column x, row y.
    p_myRoom_product& Own(int uid, int id, int floor = 0, int x = 0, int y = 0) {
        auto record = std::make_shared<p_myRoom_product>();
        record->product_uid = uid;
        record->product_id = id;
        record->product_level = 1;
        record->is_location = floor;
        record->product_x = x;
        record->product_y = y;
        scene->room_product_List[uid] = record;
        return *record;
    }
    // A record of the room shown, placed on the floor on screen through the creator.
    StructureSelector* Place(int uid, int id, int row, int column, double minutes_ago = 0, int rotate = 0) {
        p_myRoom_product& record = Own(uid, id, scene->floor, column, row);
        record.is_rotate = rotate;
        record.get_time = Now().AddMinutes(-minutes_ago);
        creator->AllDeleteStructure();
        creator->InitStructure();
        return creator->Find(uid);
    }
    void Answer(bool yes, bool with_producers = false) {
        if (auto answer = std::exchange(answer_, nullptr))
            answer(yes, with_producers);
    }
    // Where a world point stands on the screen, for a finger to press it.
    engine::Vector2 ScreenOf(engine::Vector3 world) const {
        const engine::Vector3 at = scene->cameraController->cam->WorldToScreenPoint(world);
        return {at.x, at.y};
    }
    int Count(const std::string& path) const {
        return static_cast<int>(std::count(paths.begin(), paths.end(), path));
    }
    // Whether a touch or failure popup said `text`.
    bool Told(const std::string& text) const {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    TestManager* scene = nullptr;
    StructureCreator* creator = nullptr;
    Relay* relay = nullptr;
    GridManager* grid = nullptr;
    std::vector<std::string> paths;  // the calls that ended, in order
    std::vector<std::string> texts;  // touch popups and failure popups
    std::vector<std::vector<std::pair<int, int>>> rewards;
    std::vector<int> sounds;
    std::function<void()> closePopup;
    int shopQuestions = 0;
    int accountRefreshes = 0;

  private:
    ServerCallHooks hooks_;
    engine::DateTime start_;
    std::function<void(bool, bool)> answer_;
};

// The shop, storage, sale and theme tests: a purse of luna each test sets.
class ShopFixture : public RoomFixture {
  protected:
    void SetUp() override {
        RoomFixture::SetUp();
        MyRoomEnvironment::Ins().luna = [this] { return luna; };
    }
    int luna = 100000;
};

// Any of the fixtures above with the development server running for the room's calls.
template <class Base>
class WithServer : public Base {
  protected:
    void SetUp() override {
        Base::SetUp();
        server = std::make_unique<boot_test::DevServerProcess>();
        ASSERT_GT(server->port(), 0);
    }
    void TearDown() override {
        engine::HttpClient::Ins().AbortAll();
        server.reset();
        Base::TearDown();
    }
    std::unique_ptr<boot_test::DevServerProcess> server;
};

}  // namespace myroom_test
