// Shared by the scene tests: a loopback game server whose answers a test scripts per path, and a
// fixture with the scene manager on the frame loop pointed at it.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "boot/Common.h"
#include "boot/Define.h"
#include "boot/ServerCall.h"
#include "engine/core/Scenes.h"
#include "engine/platform/Http.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/testing/EngineFixture.h"

namespace scene_test {

using nlohmann::json;

// What the loopback server answers for one request.
struct Answer {
    json reply = json::object();  // sealed with the request time
    std::string raw;              // when set, sent as it is instead
};

class LoopbackServer {
  public:
    using Script = std::function<Answer(const std::string& path, const json& form)>;

    LoopbackServer() {
        server_.Post(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            const std::string path = req.matches[1];
            Common::OpenedEnvelope envelope;
            try {
                envelope = Common::OpenEnvelope(req.body);
            } catch (const std::exception&) {
                res.status = 400;
                return;
            }
            Script script;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                requests_.push_back({path, envelope.form});
                auto it = scripts_.find(path);
                if (it == scripts_.end()) {
                    res.status = 404;
                    return;
                }
                script = it->second;
            }
            // Outside the lock: a script may hold its answer back while other requests are served.
            const Answer answer = script(path, envelope.form);
            const std::string body =
                answer.raw.empty() ? "\"" + Common::EncryptPacket(answer.reply.dump(), envelope.time) + "\""
                                   : answer.raw;
            res.set_content(body, "application/json");
        });
        server_.set_keep_alive_max_count(1);  // no idle connection to wait for when stopping
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())
            std::this_thread::yield();
    }
    ~LoopbackServer() {
        server_.stop();
        thread_.join();
    }

    std::string base_url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

    void On(const std::string& path, Script script) {
        std::lock_guard<std::mutex> lock(mutex_);
        scripts_[path] = std::move(script);
    }
    void On(const std::string& path, json reply) {
        On(path, [reply](const std::string&, const json&) { return Answer{reply, {}}; });
    }

    struct Request {
        std::string path;
        json form;
    };
    std::vector<Request> requests() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }
    int count(const std::string& path) const {
        int n = 0;
        for (const Request& r : requests())
            n += r.path == path ? 1 : 0;
        return n;
    }

  private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::map<std::string, Script> scripts_;
    std::vector<Request> requests_;
};

inline json ServerState(int state) {
    return {{"server_state", json::array({{{"rt", std::to_string(state)}}})}};
}

inline json FullCheck(int state = 1, const std::string& time = "2026-03-01 10:00:00") {
    return {
        {"server_state", json::array({{{"rt", std::to_string(state)}}})},
        {"link_url", json::array({{{"cafe_url", "https://cafe.example/game"},
                                   {"playstore_url", "https://play.example/app"},
                                   {"onestore_url", "https://one.example/app"},
                                   {"appstore_url", "https://apple.example/app"}}})},
        {"client_version", json::array({{{"minor", "0"}, {"minor_ex", "0"}}})},
        {"content_open_state",
         json::array({{{"simulator_room", "1"}, {"lost_library", "1"}, {"dungeon", "0"}, {"raid", "1"}}})},
        {"time", json::array({{{"server_time", time}}})},
        {"UserData", json::array()},
        {"ShopData", json::array()},
        {"EventData", json::array()},
    };
}

// An engine with the scene manager, HTTP polled once a frame, and the game server at a loopback stub
// that answers every check with the normal state.
class SceneFixture : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::PlayerPrefs::Store().DeleteAll();
        Define::Configure(std::string(CLIENT_SOURCE_DIR) + "/config/dev.json");
        engine().AddFrameHook(engine::FramePhase::Services, [] { engine::HttpClient::Ins().Poll(); });
        hooks_ = ServerCallHooks::Ins();
        server_.On("api/Common/getSeverStateEX", ServerState(1));
        server_.On("api/Common/verifyNetworkStateEX", ServerState(1));
        server_.On("api/Common/verifyNetworkStateAndServerStateEX", FullCheck());
        // A lobby that comes up synchronises with nothing to merge (an unanswered one is offered
        // again from the network popup).
        server_.On("api/MainScene/ServerCommunicationIntegrationEX",
                   json{{"data", json::array({{{"rt", "1"}}})}});
        // Every server set is the stub: a start scene that picks its set again (as the start-up does)
        // still talks to it.
        for (auto& [type, set] : Define::Ins().serverSets)
            set.web = server_.base_url();
        Define::Ins().SetServer();
        sm_ = SceneManager::Ins();
        ASSERT_NE(sm_, nullptr);
    }
    void TearDown() override {
        engine::HttpClient::Ins().AbortAll();
        ServerCallHooks::Ins() = hooks_;
        Define::shutdown();
        EngineFixture::TearDown();
    }

    // Runs a routine on the manager to its end.
    bool RunRoutine(engine::Routine routine) {
        engine::Coroutine handle = sm_->StartCoroutine(std::move(routine));
        return StepUntil([&] { return handle.IsDone(); });
    }

    // Waits until the switch has opened its target scene, reports completion for it and waits for the
    // cover to lift.
    bool FinishSwitch(const std::string& target) {
        if (!StepUntil(
                [&] { return engine::Scenes::activeSceneName() == target && sm_->s_nextScene == target; })) {
            return false;
        }
        Step();
        sm_->CompleteToLoadScene();
        return StepUntil([&] { return sm_->NormalLoading && !sm_->NormalLoading->activeSelf(); });
    }

    LoopbackServer server_;
    SceneManager* sm_ = nullptr;

  private:
    ServerCallHooks hooks_;
};

}  // namespace scene_test
