// One post to a development server a test started, as the client sends it: the form in its envelope,
// with the server's sign-in cookie.
#pragma once

#include <exception>
#include <string>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "boot/Common.h"
#include "boot/tests/DevServerProcess.h"

namespace boot_test {

// The reply opened, or null when none came or it did not open.
inline nlohmann::json PostToDevServer(const DevServerProcess& server, const std::string& path,
                                      const Form& form) {
    const RequestTime t = RequestTime::UtcNow();
    httplib::Client client("127.0.0.1", server.port());
    const auto cookie = server.headers();
    auto res = client.Post(("/" + path).c_str(), httplib::Headers(cookie.begin(), cookie.end()),
                           Common::WriteEnvelope(form, t), "application/json");
    if (!res || res->status != 200)
        return nullptr;
    std::string body = res->body;
    std::erase(body, '"');
    try {
        return nlohmann::json::parse(Common::DecryptPacket(body, t));
    } catch (const std::exception&) {
        return nullptr;
    }
}

// The account of `player` as the development server's fixtures seed it: the reply of its account read
// ("api/Common/getUserDataNeoEX") on a server of its own, started and stopped for it.
inline nlohmann::json SeededAccount(int player) {
    DevServerProcess server;
    return PostToDevServer(server, "api/Common/getUserDataNeoEX", Form{{"pi", player}});
}

}  // namespace boot_test
