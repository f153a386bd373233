#include "engine/services/LocalRooms.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

using Log = std::vector<std::string>;

class RecordingRoomListener : public RoomListener {
  public:
    void OnConnected() override { log.push_back("connected"); }
    void OnDisconnected() override { log.push_back("disconnected"); }
    void OnCreatedRoom(const RoomInfo& room) override { log.push_back("created:" + room.name); }
    void OnJoinedRoom(const RoomInfo& room) override {
        log.push_back("joined:" + room.name + ":" + std::to_string(room.players.size()));
    }
    void OnJoinRoomFailed(RoomError error, const std::string&) override {
        log.push_back(std::string("failed:") + RoomErrorName(error));
    }
    void OnLeftRoom() override { log.push_back("left"); }
    void OnRoomListUpdate(const std::vector<RoomInfo>& rooms) override {
        std::string names;
        for (const auto& r : rooms) {
            names += r.name + ";";
        }
        log.push_back("list:" + names);
    }
    void OnRoomPropertiesUpdate(const RoomProperties& changed) override {
        std::string text;
        for (const auto& [k, v] : changed) {
            text += k + "=" + v + ";";
        }
        log.push_back("props:" + text);
    }
    void OnPlayerEnteredRoom(const std::string& user) override { log.push_back("entered:" + user); }
    void OnPlayerLeftRoom(const std::string& user) override { log.push_back("left:" + user); }

    Log Take() {
        Log taken;
        taken.swap(log);
        return taken;
    }
    Log log;
};

struct Player {
    RecordingRoomListener listener;
    std::unique_ptr<RoomClient> client;
};

class RoomsTest : public ::testing::Test {
  protected:
    std::unique_ptr<Player> Connected(const std::string& id) {
        auto p = std::make_unique<Player>();
        p->client = service.CreateClient(p->listener);
        EXPECT_TRUE(p->client->Connect(id, "1.0"));
        p->client->Service();
        EXPECT_EQ(p->listener.Take(), (Log{"connected"}));
        return p;
    }
    LocalRoomService service;
};

TEST_F(RoomsTest, CreateJoinPropertiesAndLeave) {
    auto a = Connected("100");
    auto b = Connected("200");
    ASSERT_TRUE(a->client->CreateRoom("room_100", {{"owner", "100"}}, 2));
    service.ServiceAll();
    EXPECT_EQ(a->listener.Take(), (Log{"created:room_100", "joined:room_100:1"}));

    b->client->RequestRoomList();
    ASSERT_TRUE(b->client->JoinRoom("room_100"));
    service.ServiceAll();
    EXPECT_EQ(b->listener.Take(), (Log{"list:room_100;", "joined:room_100:2"}));
    EXPECT_EQ(a->listener.Take(), (Log{"entered:200"}));

    b->client->SetRoomProperties({{"owner", "100"}, {"theme", "7"}});
    service.ServiceAll();
    EXPECT_EQ(a->listener.Take(), (Log{"props:theme=7;"}));  // only what changed
    EXPECT_EQ(b->listener.Take(), (Log{"props:theme=7;"}));
    EXPECT_EQ(a->client->CurrentRoom()->properties.at("theme"), "7");

    auto c = Connected("300");
    EXPECT_FALSE(c->client->JoinRoom("room_100"));
    EXPECT_FALSE(c->client->CreateRoom("room_100", {}));
    EXPECT_FALSE(c->client->JoinRoom("nowhere"));
    c->client->Service();
    EXPECT_EQ(c->listener.Take(), (Log{"failed:RoomFull", "failed:RoomExists", "failed:RoomNotFound"}));

    b->client->LeaveRoom();
    a->client->Disconnect();
    service.ServiceAll();
    EXPECT_EQ(b->listener.Take(), (Log{"left"}));
    EXPECT_EQ(a->listener.Take(), (Log{"left:200", "left", "disconnected"}));
    EXPECT_EQ(service.Server().FindRoom("room_100"), nullptr);  // empty rooms close
}

TEST_F(RoomsTest, NothingWithoutAConnection) {
    Player p;
    p.client = service.CreateClient(p.listener);
    EXPECT_FALSE(p.client->CreateRoom("r", {}));
    EXPECT_FALSE(p.client->RequestRoomList());
    p.client->Service();
    EXPECT_EQ(p.listener.Take(), (Log{"failed:NotConnected"}));
    EXPECT_TRUE(service.Server().Rooms().empty());
}

}  // namespace
}  // namespace engine
