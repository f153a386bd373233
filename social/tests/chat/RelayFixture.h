// The development server's chat relay in this process, with the server's own chat accounts behind
// it: players get their chat tokens from sign-in replies and guilds their members from member lists,
// as the server answers them, so the tests speak to the relay over real sockets as the game does.
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "devserver/ChatAccounts.h"
#include "devserver/ChatRelay.h"
#include "engine/services/ChatFrame.h"
#include "engine/services/NetChat.h"

namespace relay_test {

// Writes every callback as one line.
struct Heard : engine::ChatListener {
    std::vector<std::string> log;  // "pub:channel:sender:text", "sys:channel:text", "priv:...", "sub:c", ...
    std::vector<std::string> errors;
    bool connected = false;
    bool disconnected = false;
    void DebugReturn(engine::ChatDebugLevel, const std::string& message) override {
        errors.push_back(message);
    }
    void OnDisconnected() override { disconnected = true; }
    void OnConnected() override { connected = true; }
    void OnChatStateChange(engine::ChatState) override {}
    void OnGetMessages(const std::string& channel, const std::vector<std::string>& senders,
                       const std::vector<std::string>& messages) override {
        for (std::size_t i = 0; i < messages.size(); ++i)
            log.push_back("pub:" + channel + ":" + senders[i] + ":" + messages[i]);
    }
    void OnPrivateMessage(const std::string& sender, const std::string& message,
                          const std::string& channel) override {
        log.push_back("priv:" + channel + ":" + sender + ":" + message);
    }
    void OnSubscribed(const std::vector<std::string>& channels, const std::vector<bool>& results) override {
        for (std::size_t i = 0; i < channels.size(); ++i)
            log.push_back((results[i] ? "sub:" : "refused:") + channels[i]);
    }
    void OnUnsubscribed(const std::vector<std::string>& channels) override {
        for (const auto& c : channels)
            log.push_back("unsub:" + c);
    }
    void OnStatusUpdate(const std::string& user, int status, bool, const std::string&) override {
        log.push_back("status:" + user + ":" + std::to_string(status));
    }
    void OnUserSubscribed(const std::string&, const std::string&) override {}
    void OnUserUnsubscribed(const std::string&, const std::string&) override {}
    bool Has(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }
    bool HasPrefix(const std::string& prefix) const {
        return std::any_of(log.begin(), log.end(),
                           [&](const std::string& l) { return l.starts_with(prefix); });
    }
};

class Relay {
  public:
    explicit Relay(devserver::ChatRelayLimits limits = {}) : relay(accounts, limits) {
        accounts.SetRelay(&relay);
        port = relay.Start(0);
    }

    // The chat token the sign-in of `uid` hands out, through the server's own reading of its reply.
    std::string SignIn(int uid) {
        nlohmann::json reply = {{"data1", {{{"rt_type", "1"}, {"player_uid", std::to_string(uid)}}}}};
        accounts.AfterReply("api/LoginPage/CheckPlayerLoginEX", nlohmann::json::object(), reply);
        return reply["data1"][0].value("chat_token", "");
    }
    // The server answers a member list of `guild`: those are its members from now on.
    void Members(int guild, const std::vector<std::pair<int, std::string>>& members) {
        nlohmann::json rows = nlohmann::json::array();
        for (const auto& [uid, name] : members) {
            rows.push_back({{"guild_uid", std::to_string(guild)},
                            {"guild_member_uid", std::to_string(uid)},
                            {"player_name", name}});
        }
        nlohmann::json reply = {{"p_guild_member", rows}};
        accounts.AfterReply("api/Guild/Get_p_guild_memberEx", nlohmann::json::object(), reply);
    }
    // The server accepts a call of `path` with `form` (a ban, a leave).
    void Accepted(const std::string& path, const nlohmann::json& form) {
        nlohmann::json reply = {{"data", {{{"rt", "1"}}}}};
        accounts.AfterReply(path, form, reply);
    }

    devserver::ChatAccounts accounts;
    devserver::ChatRelay relay;
    int port = -1;
};

// A socket that speaks to the relay as a broken or hostile client would; -1 when none could be made.
inline int RawConnection(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    ::inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

inline bool SendRaw(int fd, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

inline std::string Frame(const nlohmann::json& request) {
    return engine::EncodeChatFrame(request.dump());
}

// Everything the relay sends until it closes the connection (or `limit` bytes).
inline std::string ReadToEnd(int fd, std::size_t limit = std::size_t{1} << 20) {
    std::string answer;
    char buffer[4096];
    for (ssize_t got; answer.size() < limit && (got = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
        answer.append(buffer, static_cast<std::size_t>(got));
    return answer;
}

// What the relay sends within `ms` of quiet, or until it closes the connection.
inline std::string ReadFor(int fd, int ms, std::size_t limit = std::size_t{1} << 22) {
    timeval wait{ms / 1000, (ms % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    return ReadToEnd(fd, limit);
}

// Network chat clients serviced together until a condition holds; real sockets, so each turn waits
// a little.
class Clients {
  public:
    explicit Clients(int port) { relay_.port = port; }

    std::unique_ptr<engine::NetChatClient> SignOn(Heard& heard, const std::string& user,
                                                  const std::string& token) {
        auto client = std::make_unique<engine::NetChatClient>(relay_, heard);
        engine::ChatAuthValues auth;
        auth.userId = user;
        auth.token = token;
        EXPECT_TRUE(client->Connect("dev", "1.0", auth));
        clients_.push_back(client.get());
        return client;
    }
    bool Until(const std::function<bool()>& done, int turns = 2000) {
        for (int turn = 0; turn < turns; ++turn) {
            for (auto* client : clients_)
                client->Service();
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    void Forget(engine::NetChatClient* client) { std::erase(clients_, client); }

  private:
    engine::ChatRelayAddress relay_;
    std::vector<engine::NetChatClient*> clients_;
};

}  // namespace relay_test
