// Players of the development server as a test plays them: posts in an envelope under a player's
// session cookie, sign-ins of devices, and fields of the replies.
#pragma once

#include <string>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "boot/Common.h"

namespace players_test {

using nlohmann::json;

constexpr const char* kSignIn = "api/LoginPage/CheckPlayerLoginEX";
// The fixtures' player: the uid the sign-in's fixture names.
constexpr const char* kFixturesUid = "1042";

struct Reply {
    json body;           // the opened reply; null when none came or it did not open
    std::string cookie;  // "sid=..." when the reply set the session's cookie
    int status = 0;      // the HTTP status (0: no reply)
    std::string text;    // the body of a reply other than 200, as sent
};

inline Reply Post(int port, const std::string& path, const Form& form, const std::string& cookie) {
    const RequestTime t = RequestTime::UtcNow();
    httplib::Client client("127.0.0.1", port);
    // Many players posting at once on a loaded machine (or a sanitized build) wait their turn in the
    // server's pool longer than the library's five seconds; a reply that never comes still ends the read.
    client.set_read_timeout(60, 0);
    httplib::Headers headers;
    if (!cookie.empty())
        headers.emplace("Cookie", cookie);
    auto res = client.Post(("/" + path).c_str(), headers, Common::WriteEnvelope(form, t), "application/json");
    Reply reply;
    if (!res)
        return reply;
    reply.status = res->status;
    if (res->status != 200) {
        reply.text = res->body;
        return reply;
    }
    if (res->has_header("Set-Cookie")) {
        const std::string line = res->get_header_value("Set-Cookie");
        reply.cookie = line.substr(0, line.find(';'));
    }
    std::string body = res->body;
    std::erase(body, '"');
    try {
        reply.body = json::parse(Common::DecryptPacket(body, t));
    } catch (const std::exception&) {
    }
    return reply;
}

// A field of the first row of `list` (or the row whose `key` is `id`), as text; "none" without it.
inline std::string FieldOf(const json& reply, const char* list, const char* field, const char* key = nullptr,
                           const std::string& id = {}) {
    if (!reply.is_object() || !reply.contains(list) || !reply[list].is_array())
        return "none";
    for (const json& row : reply[list]) {
        if (key && (!row.contains(key) || row[key] != id))
            continue;
        if (!row.contains(field))
            return "none";
        return row[field].is_string() ? row[field].get<std::string>() : row[field].dump();
    }
    return "none";
}

struct Player {
    std::string uid;
    std::string code;  // the sign-in's "rt_type"
    std::string cookie;
};

inline Player SignIn(int port, const std::string& device) {
    const Reply reply =
        Post(port, kSignIn, Form{{"userId", device}, {"userPw", device}, {"storeType", "play"}}, "");
    return {FieldOf(reply.body, "data1", "player_uid"), FieldOf(reply.body, "data1", "rt_type"),
            reply.cookie};
}

inline std::string Nickname(int port, const Player& player) {
    return FieldOf(Post(port, "api/Common/getUserDataNeoEX", Form{{"pi", player.uid}}, player.cookie).body,
                   "UserData", "player_nickName");
}

inline std::string Gems(int port, const Player& player) {
    return FieldOf(Post(port, "api/Common/getUserDataNeoEX", Form{{"pi", player.uid}}, player.cookie).body,
                   "UserData", "lon");
}

}  // namespace players_test
