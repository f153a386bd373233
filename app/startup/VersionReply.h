// The reply of "api/Start/GetClientVersionNewEX" as the start screen reads it: the server's versions,
// the local database version, whether master data must come from the server, the pass flag, the
// server state, the links and the notice texts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "boot/Define.h"

struct VersionReply {
    // "result" (last row wins).
    std::string server_path;
    std::string login_path;
    int32_t major = 0;
    int32_t minor = 0;
    int32_t major_ex = 0;
    int32_t minor_ex = 0;
    int32_t prologue = 0;
    int32_t privacyAndTerm = 0;
    int32_t sqlite_ver = 0;
    int32_t emergency_refdata_load = 0;
    // "isPass": none when the list has no row.
    std::optional<int32_t> isPass;
    // "server_state": 1 (running) when the list has no row; 0 is maintenance.
    int32_t server_state = 1;
    // "link_url": none when the list has no row. The store page is the one of the build's store
    // (none for a store the reply does not serve).
    std::optional<std::string> cafe_url;
    bool hasLinkRow = false;
    std::optional<std::string> storeLink;
    // "bl_maintenance_text": none when the list has no row.
    std::optional<std::string> maintenance;
    std::optional<std::string> version_up;

    // Reads the decrypted reply object. Every one of the six lists must be present and a list, and
    // "result" must hold a row; anything else (or a bad row) throws rows::RowError naming the list.
    static VersionReply Read(const nlohmann::json& reply, StoreType store);
};

// Turns every backslash-n pair of a server notice text into a line break.
std::string NoticeText(std::string text);
