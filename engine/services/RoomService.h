// The multiplayer room service: connect, then create, join and leave named rooms that carry custom
// properties. Like the chat client, results reach the listener only inside Service().
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

using RoomProperties = std::map<std::string, std::string>;

struct RoomInfo {
    std::string name;
    RoomProperties properties;
    std::vector<std::string> players;  // user ids, in joining order
    int maxPlayers = 0;                // 0: no limit
};

enum class RoomError { None, NotConnected, RoomExists, RoomNotFound, RoomFull, AlreadyInRoom, InvalidName };
const char* RoomErrorName(RoomError error);

class RoomListener {
  public:
    virtual ~RoomListener() = default;
    virtual void OnConnected() = 0;
    virtual void OnDisconnected() = 0;
    virtual void OnCreatedRoom(const RoomInfo& room) = 0;
    virtual void OnJoinedRoom(const RoomInfo& room) = 0;
    virtual void OnJoinRoomFailed(RoomError error, const std::string& message) = 0;
    virtual void OnLeftRoom() = 0;
    virtual void OnRoomListUpdate(const std::vector<RoomInfo>& rooms) = 0;
    // Only the properties that changed.
    virtual void OnRoomPropertiesUpdate(const RoomProperties& changed) = 0;
    virtual void OnPlayerEnteredRoom(const std::string& userId) = 0;
    virtual void OnPlayerLeftRoom(const std::string& userId) = 0;
};

class RoomClient {
  public:
    virtual ~RoomClient() = default;
    virtual bool Connect(const std::string& userId, const std::string& appVersion) = 0;
    virtual void Disconnect() = 0;
    virtual void Service() = 0;
    virtual bool IsConnected() const = 0;
    virtual std::string UserId() const = 0;
    // Create fails (OnJoinRoomFailed) when the name is taken; the creator joins the new room.
    virtual bool CreateRoom(const std::string& name, const RoomProperties& properties,
                            int maxPlayers = 0) = 0;
    virtual bool JoinRoom(const std::string& name) = 0;
    virtual bool LeaveRoom() = 0;
    // Merges into the current room's properties; every member hears of the change.
    virtual bool SetRoomProperties(const RoomProperties& properties) = 0;
    // Asks for the room list; it arrives as OnRoomListUpdate.
    virtual bool RequestRoomList() = 0;
    virtual std::optional<RoomInfo> CurrentRoom() const = 0;
};

class RoomService {
  public:
    virtual ~RoomService() = default;
    virtual std::unique_ptr<RoomClient> CreateClient(RoomListener& listener) = 0;
    virtual void ServiceAll() = 0;
};

}  // namespace engine
