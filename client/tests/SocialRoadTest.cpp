// The social road whole, with the program's own wiring in this process, chatting through the
// development server's relay while a second chat client on the same server listens: the road's
// mailbox, chat and profile steps end on the player's own chat row, and the message typed there
// reaches the other client, sent by the signed-in player.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include <httplib.h>

#include "boot/Common.h"
#include "boot/Define.h"
#include "boot/tests/DevServerProcess.h"
#include "client/ClientRun.h"
#include "client/Options.h"
#include "client/Transcript.h"
#include "client/tests/RoadRun.h"
#include "client/tests/RoadSteps.h"
#include "client/tests/TestFiles.h"
#include "engine/platform/Http.h"
#include "engine/services/NetChat.h"

namespace {

namespace fs = std::filesystem;

// The other player: its own thread services its own client until told to stop.
class Listener : public engine::ChatListener {
  public:
    std::mutex mutex;
    std::vector<std::string> heard;  // "sender:message"
    bool connected = false;

    void DebugReturn(engine::ChatDebugLevel, const std::string&) override {}
    void OnDisconnected() override {}
    void OnConnected() override { connected = true; }
    void OnChatStateChange(engine::ChatState) override {}
    void OnGetMessages(const std::string&, const std::vector<std::string>& senders,
                       const std::vector<std::string>& messages) override {
        std::lock_guard lock(mutex);
        for (std::size_t i = 0; i < messages.size(); ++i)
            heard.push_back(senders[i] + ":" + messages[i]);
    }
    void OnPrivateMessage(const std::string&, const std::string&, const std::string&) override {}
    void OnSubscribed(const std::vector<std::string>&, const std::vector<bool>&) override {}
    void OnUnsubscribed(const std::vector<std::string>&) override {}
    void OnStatusUpdate(const std::string&, int, bool, const std::string&) override {}
    void OnUserSubscribed(const std::string&, const std::string&) override {}
    void OnUserUnsubscribed(const std::string&, const std::string&) override {}
};

// The uid and chat token of a second player, signed in on the same server (a device of its own, an
// account of its own) before the road: the relay takes a sign-on only with the token its sign-in gave.
std::pair<std::string, std::string> SecondPlayer(const boot_test::DevServerProcess& server,
                                                 const fs::path& config) {
    httplib::Client admin("127.0.0.1", server.port());
    Define::Configure(config.string());
    const RequestTime time = RequestTime::UtcNow();
    Form form;
    form["userId"] = "second-player-device";
    form["userPw"] = "second-player-device";
    form["storeType"] = "play";
    const auto reply = admin.Post("/api/LoginPage/CheckPlayerLoginEX", Common::WriteEnvelope(form, time),
                                  "application/json");
    std::pair<std::string, std::string> player;
    if (reply && reply->status == 200) {
        std::string body = reply->body;
        std::erase(body, '"');
        const auto opened = nlohmann::json::parse(Common::DecryptPacket(body, time), nullptr, false);
        if (opened.is_object() && opened.contains("data1") && !opened["data1"].empty()) {
            player.first = opened["data1"][0].value("player_uid", "");
            player.second = opened["data1"][0].value("chat_token", "");
        }
    }
    Define::shutdown();
    return player;
}

TEST(SocialRoad, MailChatAndProfileEndOnTheOwnRowAndTheMessageCrossesToAnotherClient) {
    const fs::path dir = fs::temp_directory_path() / ("client_social_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    boot_test::DevServerProcess server;
    ASSERT_GT(server.port(), 0);
    ASSERT_GT(server.chat_port(), 0);
    nlohmann::json config =
        nlohmann::json::parse(client_test::Slurp(std::string(CLIENT_SOURCE_DIR) + "/config/dev.json"));
    for (auto& [name, set] : config["serverSets"].items()) {
        set["web"] = server.base_url();
        set["content"] = server.base_url() + "content/";
    }
    const fs::path configFile = dir / "client.json";
    std::ofstream(configFile) << config.dump();

    const std::pair<std::string, std::string> second = SecondPlayer(server, configFile);
    const std::string uid = second.first;
    const std::string token = second.second;
    ASSERT_FALSE(token.empty()) << "the second player's sign-in hands out its chat token";
    Listener listener;
    std::atomic<bool> stop{false};
    const engine::ChatRelayAddress relay{"127.0.0.1", server.chat_port()};
    std::thread other([&listener, &stop, relay, uid, token] {
        engine::NetChatClient client(relay, listener);
        engine::ChatAuthValues auth;
        auth.userId = uid;
        auth.token = token;
        client.Connect("dev", "1.0", auth);
        bool subscribed = false;
        while (!stop) {
            client.Service();
            if (client.CanChat() && !subscribed)
                subscribed = client.Subscribe({"World_1"});
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });

    const std::vector<std::string> road = client_test::ScriptSteps("--social");
    ASSERT_FALSE(road.empty()) << "scripts/run --social --print-steps";
    std::vector<std::string> args = {"--config",           configFile.string(),
                                     "--data-dir",         (dir / "data").string(),
                                     "--max-game-seconds", "900",
                                     "--chat-relay",       "127.0.0.1:" + std::to_string(server.chat_port())};
    args.insert(args.end(), road.begin(), road.end());
    client::ParsedCommandLine parsed = client::ParseCommandLine(args);
    ASSERT_TRUE(parsed.options) << parsed.message;
    client::RunSettings settings;
    settings.options = std::move(*parsed.options);
    settings.assetsRoot = client::FindAssetsRoot("");
    // The sign-in's player uid, as the chat must sign on with it, and the about-me text sent.
    std::string word;
    engine::HttpClient::Observer previous = engine::HttpClient::Ins().SetObserver(
        {[&](const engine::HttpRequest& request) {
             if (client::Transcript::UrlPath(request.Url()) == "api/Common/change_wordEX") {
                 word = Common::OpenEnvelope(request.Body())
                            .form.value("word", nlohmann::json::object())
                            .value("word", "");
             }
         },
         {}});
    std::ostringstream out;
    std::ostringstream err;
    const int code = client::RunClient(settings, out, err);
    engine::HttpClient::Ins().SetObserver(std::move(previous));
    // The relay delivers in real time: give the other client a moment past the road's end.
    for (int i = 0; i < 500; ++i) {
        {
            std::lock_guard lock(listener.mutex);
            if (!listener.heard.empty())
                break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    stop = true;
    other.join();
    server.Stop();
    fs::remove_all(dir);

    const std::string transcript = out.str();
    EXPECT_EQ(code, 0) << transcript << err.str();
    EXPECT_EQ(word, "Hello from the lobby");
    for (const char* step : {"api/Mail/GetMailEX", "api/Mail/ReadMailEX", "api/Mail/GetMailGiftEX",
                             "PF_RewardPopup", "api/Chat/Send_Chat_LogEx", "api/Common/change_wordEX"}) {
        EXPECT_NE(transcript.find(step), std::string::npos) << step << "\n" << transcript;
    }
    std::lock_guard lock(listener.mutex);
    ASSERT_EQ(listener.heard.size(), 1u) << "the other client heard the typed message, once";
    const std::string& heard = listener.heard.front();
    const auto colon = heard.find(':');
    const std::string sender = heard.substr(0, colon);
    EXPECT_NE(sender, "0");
    EXPECT_NE(heard.find("\"message\":\"Hello relay\""), std::string::npos) << heard;
    EXPECT_NE(heard.find("\"player_uid\":" + sender + ","), std::string::npos)
        << "sent as the signed-in player: " << heard;
}

// With the chat relay out of reach, the typed line is not sent and not swallowed: the player is told.
TEST(SocialRoad, ALineTypedWithTheRelayOutOfReachIsToldNotSent) {
    const std::string top = "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorCenter/TopPanel";
    std::vector<std::string> steps = client_test::RoadStepsUpTo(
        "--social", "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorCenter/Chat/SendBox/buttonSend");
    ASSERT_FALSE(steps.empty());
    // Port 1 on loopback: nothing listens there.
    steps.insert(steps.begin(), {"--chat-relay", "127.0.0.1:1"});
    steps.insert(steps.end(), {"--until", "object:" + top + "/pfPopUpMsg(Clone)"});
    const client_test::Played run = client_test::PlaySteps("social_no_relay", {}, steps, 300);
    ASSERT_TRUE(run.message.empty()) << run.message;
    EXPECT_EQ(run.code, 0) << run.transcript;
    client_test::ExpectInOrder(
        run.transcript,
        {"press _SceneManager/pf_SceneManagerRoot(Clone)/AnchorCenter/Chat/SendBox/buttonSend",
         "\"메시지를 보내지 못했습니다.\"", "end reached object:" + top + "/pfPopUpMsg(Clone) (exit 0)"});
}

// A birthday saved on the own profile page whose reply is lost after the server stored it: the player
// is told, the account is read again, and the open page shows the birthday the server holds (it kept
// the old one).
TEST(SocialRoad, ABirthdayWhoseReplyIsLostShowsWhatTheServerHolds) {
    const std::string center = "UI Root/AnchorCenter";
    const std::string message =
        "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorCenter/TopPanel/pfPopUpMsg(Clone)";
    const std::string page = center + "/pf_MyProfilePage(Clone)";
    const std::string input = page + "/BG/Birthday_Input_Obj";
    const std::string shown = page + "/BG/Info_Panel/Profile_Info_Panel/Birthday_Num_Label";
    std::vector<std::string> steps = client_test::ScriptSteps("--lobby");
    ASSERT_FALSE(steps.empty());
    steps.insert(
        steps.end(),
        {"--wait",  "object:" + center + "/MainBtns",
         "--press", "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorTop/TopInfo_Moonkindle/InfoSet/Unit_Spr",
         "--press", center + "/pf_MyProfile(Clone)/ButtonProfilePage",
         "--wait",  "label:" + shown + "=2000-01-01",
         "--press", shown,
         "--press", input + "/Birthday_Input_Back_Spr/Birthday_Input",
         "--type",  "19991231",
         "--press", input + "/OK_Button_Spr",
         "--wait",  "object:" + message,
         "--until", "label:" + shown + "=1999-12-31"});
    const client_test::Played run =
        client_test::PlaySteps("birthday_lost", {"--fault", "lose:api/Common/change_birthdayEX"}, steps, 120);
    ASSERT_TRUE(run.message.empty()) << run.message;
    EXPECT_EQ(run.code, 0) << run.transcript;
    EXPECT_EQ(run.Posts("api/Common/change_birthdayEX"), 1u);
    client_test::ExpectInOrder(
        run.transcript, {"call api/Common/change_birthdayEX: transport error",
                         "\"네트워크 오류가 발생했습니다.\"", "call api/Common/getUserDataNeoEX: result 1",
                         "end reached label:" + shown + "=1999-12-31 (exit 0)"});
}

}  // namespace
