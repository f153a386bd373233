// The scenario switch talks HTTP itself; its header stays out of the test files, whose record names
// the resolver's macros would otherwise take over.
#include <httplib.h>

#include <string>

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

}  // namespace guild_test
