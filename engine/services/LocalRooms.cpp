/*
 * Runs multiplayer rooms between clients of one process. A client checks its own connection and
 * room state, then calls the server, which changes the shared room table at once and pushes events
 * into the inboxes of the clients concerned. Listeners hear nothing until Service drains an inbox,
 * so a request never calls back into its caller. The client's room name and the server's player
 * list describe the same membership and are changed together in Create, Join and Leave.
 */
#include "engine/services/LocalRooms.h"

#include <algorithm>
#include <utility>

namespace engine {

const char* RoomErrorName(RoomError error) {
    switch (error) {
        case RoomError::None:
            return "None";
        case RoomError::NotConnected:
            return "NotConnected";
        case RoomError::RoomExists:
            return "RoomExists";
        case RoomError::RoomNotFound:
            return "RoomNotFound";
        case RoomError::RoomFull:
            return "RoomFull";
        case RoomError::AlreadyInRoom:
            return "AlreadyInRoom";
        case RoomError::InvalidName:
            return "InvalidName";
    }
    return "None";
}

// ---- LocalRoomServer ----

void LocalRoomServer::Register(LocalRoomClient* client) {
    clients_.push_back(client);
}

// Leaving comes first, so the other members are told and an emptied room is removed before the
// pointer is dropped.
void LocalRoomServer::Unregister(LocalRoomClient* client) {
    Leave(client);
    clients_.erase(std::remove(clients_.begin(), clients_.end(), client), clients_.end());
}

void LocalRoomServer::ServiceAll() {
    // A listener may create or destroy clients while it is being served. The loop therefore walks
    // a copy and looks each pointer up in the live list before using it; clients added meanwhile
    // wait for the next call.
    const auto snapshot = clients_;
    for (auto* client : snapshot) {
        if (std::find(clients_.begin(), clients_.end(), client) != clients_.end()) {
            client->Service();
        }
    }
}

std::vector<RoomInfo> LocalRoomServer::Rooms() const {
    std::vector<RoomInfo> rooms;
    for (const auto& [name, room] : rooms_) {
        rooms.push_back(room);
    }
    return rooms;
}

const RoomInfo* LocalRoomServer::FindRoom(const std::string& name) const {
    auto it = rooms_.find(name);
    return it == rooms_.end() ? nullptr : &it->second;
}

// Disconnected clients are skipped because they keep their last user id, which would otherwise
// still match.
LocalRoomClient* LocalRoomServer::ClientOf(const std::string& userId) const {
    for (auto* client : clients_) {
        if (client->IsConnected() && client->UserId() == userId) {
            return client;
        }
    }
    return nullptr;
}

RoomError LocalRoomServer::Create(LocalRoomClient* client, const std::string& name,
                                  const RoomProperties& properties, int maxPlayers) {
    // An empty name is the mark for being in no room, so no room may bear it.
    if (name.empty()) {
        return RoomError::InvalidName;
    }
    if (rooms_.count(name) > 0) {
        return RoomError::RoomExists;
    }
    RoomInfo room;
    room.name = name;
    room.properties = properties;
    // Zero means no limit, and negative values are folded into it.
    room.maxPlayers = maxPlayers < 0 ? 0 : maxPlayers;
    room.players.push_back(client->UserId());
    rooms_[name] = room;
    client->SetRoomName(name);
    // The lambdas capture copies of the room, so the listener sees it as it was at creation, even
    // if it changes before Service runs.
    client->Push([room](RoomListener& l) { l.OnCreatedRoom(room); });
    client->Push([room](RoomListener& l) { l.OnJoinedRoom(room); });
    return RoomError::None;
}

RoomError LocalRoomServer::Join(LocalRoomClient* client, const std::string& name) {
    auto it = rooms_.find(name);
    if (it == rooms_.end()) {
        return RoomError::RoomNotFound;
    }
    auto& room = it->second;
    // With maxPlayers 2, the creator fills one place and one more may join (1 < 2); the third
    // finds 2 >= 2 and gets RoomFull.
    if (room.maxPlayers > 0 && room.players.size() >= static_cast<std::size_t>(room.maxPlayers)) {
        return RoomError::RoomFull;
    }
    const std::string userId = client->UserId();
    // The members are told before the newcomer is added to the list, so it gets no entry event
    // about itself. Its own OnJoinedRoom is pushed after the addition and carries the full list.
    for (const auto& member : room.players) {
        if (auto* other = ClientOf(member)) {
            other->Push([userId](RoomListener& l) { l.OnPlayerEnteredRoom(userId); });
        }
    }
    room.players.push_back(userId);
    client->SetRoomName(name);
    client->Push([room](RoomListener& l) { l.OnJoinedRoom(room); });
    return RoomError::None;
}

void LocalRoomServer::Leave(LocalRoomClient* client) {
    // The lookup must precede the clearing of the name, which is its key. A client in no room
    // looks up the empty name, finds nothing and returns below.
    auto it = rooms_.find(client->RoomName());
    client->SetRoomName({});
    if (it == rooms_.end()) {
        return;
    }
    auto& players = it->second.players;
    const std::string userId = client->UserId();
    players.erase(std::remove(players.begin(), players.end(), userId), players.end());
    for (const auto& member : players) {
        if (auto* other = ClientOf(member)) {
            other->Push([userId](RoomListener& l) { l.OnPlayerLeftRoom(userId); });
        }
    }
    // A room lives while someone is in it.
    if (players.empty()) {
        rooms_.erase(it);
    }
}

void LocalRoomServer::SetProperties(LocalRoomClient* client, const RoomProperties& properties) {
    auto it = rooms_.find(client->RoomName());
    if (it == rooms_.end()) {
        return;
    }
    // Collects just what differs. If the room holds a=1 and b=2, a call with a=1, b=3, c=4
    // announces b=3 and c=4. Keys absent from the call keep their values.
    RoomProperties changed;
    auto& held = it->second.properties;
    for (const auto& [key, value] : properties) {
        auto found = held.find(key);
        if (found == held.end() || found->second != value) {
            held[key] = value;
            changed[key] = value;
        }
    }
    if (changed.empty()) {
        return;
    }
    // The caller is a member too, so it receives the update like everyone else.
    for (const auto& member : it->second.players) {
        if (auto* other = ClientOf(member)) {
            other->Push([changed](RoomListener& l) { l.OnRoomPropertiesUpdate(changed); });
        }
    }
}

// ---- LocalRoomClient ----

LocalRoomClient::LocalRoomClient(std::shared_ptr<LocalRoomServer> server, RoomListener& listener)
    : server_(std::move(server)), listener_(listener) {
    server_->Register(this);
}

LocalRoomClient::~LocalRoomClient() {
    server_->Unregister(this);
}

bool LocalRoomClient::Connect(const std::string& userId, const std::string& /*appVersion*/) {
    if (connected_ || userId.empty()) {
        return false;
    }
    userId_ = userId;
    connected_ = true;
    Push([](RoomListener& l) { l.OnConnected(); });
    return true;
}

void LocalRoomClient::Disconnect() {
    if (!connected_) {
        return;
    }
    const bool inRoom = !room_.empty();
    // Leave runs while the client still counts as connected, and inRoom was read earlier because
    // Leave clears the room name. Both events below are still delivered after the disconnect,
    // since Service does not look at connected_.
    server_->Leave(this);
    connected_ = false;
    if (inRoom) {
        Push([](RoomListener& l) { l.OnLeftRoom(); });
    }
    Push([](RoomListener& l) { l.OnDisconnected(); });
}

void LocalRoomClient::Service() {
    std::deque<std::function<void(RoomListener&)>> batch;
    // Taking the whole inbox first means that events pushed by a listener wait for the next
    // Service call instead of extending this loop.
    batch.swap(inbox_);
    // The listener may destroy this client. That releases alive_, the weak pointer expires, and
    // the loop returns before it touches a member again.
    std::weak_ptr<bool> alive = alive_;
    for (auto& event : batch) {
        event(listener_);
        if (alive.expired()) {
            return;
        }
    }
}

bool LocalRoomClient::CreateRoom(const std::string& name, const RoomProperties& properties, int maxPlayers) {
    // The server is asked only when both local checks pass. A failure is reported twice: by the
    // false result now, and by OnJoinRoomFailed at the next Service with a text such as
    // "RoomExists: lobby".
    RoomError error = !connected_      ? RoomError::NotConnected
                      : !room_.empty() ? RoomError::AlreadyInRoom
                                       : server_->Create(this, name, properties, maxPlayers);
    if (error != RoomError::None) {
        Push([error, name](RoomListener& l) {
            l.OnJoinRoomFailed(error, std::string(RoomErrorName(error)) + ": " + name);
        });
        return false;
    }
    return true;
}

bool LocalRoomClient::JoinRoom(const std::string& name) {
    RoomError error = !connected_      ? RoomError::NotConnected
                      : !room_.empty() ? RoomError::AlreadyInRoom
                                       : server_->Join(this, name);
    if (error != RoomError::None) {
        Push([error, name](RoomListener& l) {
            l.OnJoinRoomFailed(error, std::string(RoomErrorName(error)) + ": " + name);
        });
        return false;
    }
    return true;
}

bool LocalRoomClient::LeaveRoom() {
    if (!connected_ || room_.empty()) {
        return false;
    }
    server_->Leave(this);
    Push([](RoomListener& l) { l.OnLeftRoom(); });
    return true;
}

bool LocalRoomClient::SetRoomProperties(const RoomProperties& properties) {
    if (!connected_ || room_.empty()) {
        return false;
    }
    server_->SetProperties(this, properties);
    return true;
}

bool LocalRoomClient::RequestRoomList() {
    if (!connected_) {
        return false;
    }
    // The list is taken at the time of the request, in name order; rooms made before delivery are
    // not in it.
    Push([rooms = server_->Rooms()](RoomListener& l) { l.OnRoomListUpdate(rooms); });
    return true;
}

std::optional<RoomInfo> LocalRoomClient::CurrentRoom() const {
    if (const auto* room = server_->FindRoom(room_)) {
        return *room;
    }
    return std::nullopt;
}

std::unique_ptr<RoomClient> LocalRoomService::CreateClient(RoomListener& listener) {
    return std::make_unique<LocalRoomClient>(server_, listener);
}

}  // namespace engine
