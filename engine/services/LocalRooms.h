// In-process room server shared by the clients of this process.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/RoomService.h"

namespace engine {

// Declares the in-process room server, its clients and the service that joins them. The service
// and every client it creates share ownership of one server, while the server keeps plain pointers
// back to the clients. A client registers on construction and unregisters on destruction, which
// keeps those pointers valid.
class LocalRoomClient;

class LocalRoomServer {
  public:
    std::vector<RoomInfo> Rooms() const;
    // Null if there is no such room; the pointer is good only until that room is removed.
    const RoomInfo* FindRoom(const std::string& name) const;
    void ServiceAll();

    // --- used by LocalRoomClient ---
    void Register(LocalRoomClient* client);
    void Unregister(LocalRoomClient* client);
    RoomError Create(LocalRoomClient* client, const std::string& name, const RoomProperties& properties,
                     int maxPlayers);
    RoomError Join(LocalRoomClient* client, const std::string& name);
    void Leave(LocalRoomClient* client);
    void SetProperties(LocalRoomClient* client, const RoomProperties& properties);

  private:
    LocalRoomClient* ClientOf(const std::string& userId) const;

    // Not owned; the order of registration is also the order of service.
    std::vector<LocalRoomClient*> clients_;
    // Keyed by room name; a room is erased when its last player leaves.
    std::map<std::string, RoomInfo> rooms_;
};

class LocalRoomClient : public RoomClient {
  public:
    LocalRoomClient(std::shared_ptr<LocalRoomServer> server, RoomListener& listener);
    ~LocalRoomClient() override;

    bool Connect(const std::string& userId, const std::string& appVersion) override;
    void Disconnect() override;
    void Service() override;
    bool IsConnected() const override { return connected_; }
    std::string UserId() const override { return userId_; }
    bool CreateRoom(const std::string& name, const RoomProperties& properties, int maxPlayers = 0) override;
    bool JoinRoom(const std::string& name) override;
    bool LeaveRoom() override;
    bool SetRoomProperties(const RoomProperties& properties) override;
    bool RequestRoomList() override;
    std::optional<RoomInfo> CurrentRoom() const override;

    // --- used by LocalRoomServer ---
    void Push(std::function<void(RoomListener&)> event) { inbox_.push_back(std::move(event)); }
    const std::string& RoomName() const { return room_; }
    void SetRoomName(std::string room) { room_ = std::move(room); }

  private:
    std::shared_ptr<LocalRoomServer> server_;
    // Held by reference, so the listener must outlive the client's last Service call.
    RoomListener& listener_;
    // Never read for its value: its lifetime tells Service whether a callback destroyed the
    // client.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::string userId_;
    // Empty while the client is in no room.
    std::string room_;
    bool connected_ = false;
    // Events wait here until Service, even across a disconnect.
    std::deque<std::function<void(RoomListener&)>> inbox_;
};

class LocalRoomService : public RoomService {
  public:
    LocalRoomService() : server_(std::make_shared<LocalRoomServer>()) {}
    std::unique_ptr<RoomClient> CreateClient(RoomListener& listener) override;
    void ServiceAll() override { server_->ServiceAll(); }
    LocalRoomServer& Server() { return *server_; }

  private:
    std::shared_ptr<LocalRoomServer> server_;
};

}  // namespace engine
