// The scenario switch talks HTTP itself; its header stays out of the test files, whose record names
// the resolver's macros would otherwise take over (here they come after every record).
#include "social/tests/guild/GuildFixture.h"

#include <httplib.h>

#include <string>

#include "boot/tests/DevServerPlayers.h"

namespace guild_test {

bool SetScenarios(int port, const std::string& names) {
    httplib::Client admin("127.0.0.1", port);
    return static_cast<bool>(admin.Put("/devserver/scenario", names, "text/plain"));
}

bool SetFaults(int port, const std::string& faults) {
    httplib::Client admin("127.0.0.1", port);
    auto reply = admin.Put("/devserver/fault", faults, "text/plain");
    return reply && reply->status == 200;
}

bool ResetPlayer(int port) {
    httplib::Client admin("127.0.0.1", port);
    auto reply = admin.Put("/devserver/player", "", "text/plain");
    return reply && reply->status == 200;
}

nlohmann::json PostAs(int port, const std::string& path, const Form& form, const std::string& cookie) {
    return players_test::Post(port, path, form, cookie).body;
}

std::string FieldOf(const nlohmann::json& reply, const char* list, const char* field) {
    return players_test::FieldOf(reply, list, field);
}

}  // namespace guild_test
