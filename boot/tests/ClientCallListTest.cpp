// The client's call list read from a small source tree: literal paths in code, the paths a builder
// puts together (and a builder over a builder), and nothing a comment, a test or the server names.
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "boot/tests/ClientCallList.h"

namespace {

namespace fs = std::filesystem;

// The temporary stream closes at the end of its statement, so the text is on disk before the list
// is read.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

TEST(ClientCallList, ReadsLiteralsAndBuiltPathsButNoCommentTestOrServer) {
    const fs::path root = fs::temp_directory_path() / "client_call_list";
    // A tree left by an interrupted run would add its paths to the set.
    fs::remove_all(root);
    // The // inside the URL string must not start a comment, or AfterAUrlEX on the same line would
    // be lost.
    Write(root / "shop/Shop.cpp", R"(
// "api/Shop/InACommentEX" is no call
/* nor "api/Shop/InABlockEX" */
ServerCall Buy() { return ServerCall("Shop", "api/Shop/Buying_ShoppingEx"); }
const char* url = "http://127.0.0.1/"; const char* next = "api/Shop/AfterAUrlEX";
)");
    // TicketCall only hands action on, so it takes ArenaCall's prefix and suffix: "ArenaUseTicket"
    // becomes "api/Arena/ArenaUseTicketEX".
    Write(root / "arena/Calls.cpp", R"(
ServerCall ArenaCall(const char* action, bool withPlayer = true) {
    ServerCall call(kOwner, std::string("api/Arena/") + action + "EX");
    return call;
}
ServerCall TicketCall(const char* action, std::function<void(int)> result,
                      std::function<void(const ServerCallResult&)> ended) {
    ServerCall call = ArenaCall(action);
    return call;
}
void Use() { TicketCall("ArenaUseTicket", {}, {}); ArenaCall("ArenaInfoGet", false); }
)");
    // This builder has no suffix, so the EX in GetGuildDataEX comes from the call's own literal.
    Write(root / "guild/Guild.cpp", R"(
ServerCall Call(const char* path) {
    ServerCall call(kOwner, std::string("api/Guild/") + path);
    return call;
}
ServerCall PlayerCall(const char* path) { ServerCall call = Call(path); return call; }
void Found() { PlayerCall("Create_p_guild"); Call("GetGuildDataEX"); }
)");
    // This file and the next three are dropped by the folder names tests, devserver and build, and
    // by the .txt extension.
    Write(root / "shop/tests/ShopTest.cpp", R"(auto p = "api/Shop/OnlyATestEX";)");
    Write(root / "devserver/Rules.cpp", R"(auto p = "api/Shop/OnlyTheServerEX";)");
    Write(root / "build/gen.cpp", R"(auto p = "api/Shop/OnlyABuildEX";)");
    Write(root / "shop/notes.txt", R"("api/Shop/NotASourceEX")");

    std::set<std::string> paths;
    for (const auto& call : client_calls::ClientCallList(root))
        paths.insert(call.path);
    // Whole sets are compared, so a path too many fails as surely as one missing.
    EXPECT_EQ(paths, (std::set<std::string>{"api/Arena/ArenaInfoGetEX", "api/Arena/ArenaUseTicketEX",
                                            "api/Guild/Create_p_guild", "api/Guild/GetGuildDataEX",
                                            "api/Shop/AfterAUrlEX", "api/Shop/Buying_ShoppingEx"}));
    fs::remove_all(root);
}

}  // namespace
