/*
 * Keeps what the chat needs to know about players and guilds by reading the server's replies as
 * they go out. AfterReply puts a fresh token into a successful sign-in's reply and remembers it by
 * player, and copies the guild member lists it sees; SignOnAllowed and GuildMember answer from
 * those two maps, which mutex_ guards. An accepted ban or departure goes on to Announce, which
 * takes the player off the remembered list, then posts a system line to the guild's channel and
 * calls the relay's Leave for that player.
 */
#include "devserver/ChatAccounts.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include "boot/RowReader.h"

namespace devserver {

namespace {

using nlohmann::json;

constexpr const char* kSignInPath = "api/LoginPage/CheckPlayerLoginEX";
constexpr const char* kBanPath = "api/Guild/Guild_Member_FireEx";
constexpr const char* kLeavePath = "api/Guild/Secession_p_guildEx";
constexpr int kGuildTab = 2;

// A number the server wrote as text or as a number.
std::optional<int> IntOf(const json& object, const char* key) {
    // On a json value that is not an object find gives end(), so such a value reads as a missing
    // key.
    const auto it = object.find(key);
    if (it == object.end())
        return std::nullopt;
    int32_t value = 0;
    if (it->is_number_integer())
        return it->get<int>();
    if (it->is_string() && rows::ParseInt(it->get<std::string>(), value))
        return value;
    return std::nullopt;
}

// Whether the reply's first "data" row says 1.
bool Accepted(const json& reply) {
    const auto data = reply.find("data");
    // The order of the tests matters: front() may only be called on an array that is not empty. A
    // missing or unreadable "rt" compares unequal to 1.
    return data != reply.end() && data->is_array() && !data->empty() && data->front().is_object() &&
           IntOf(data->front(), "rt") == 1;
}

// 16 bytes from the system's cryptographic source, as hexadecimal; none when it has nothing to give.
std::optional<std::string> NewToken() {
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1)
        return std::nullopt;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string token;
    for (const unsigned char byte : bytes) {
        // High half first: the byte 0xa7 gives "a" then "7", so the token is 32 characters long.
        token.push_back(kHex[byte >> 4]);
        token.push_back(kHex[byte & 0x0f]);
    }
    // A plain memset just before the buffer goes out of scope could be optimised away; this call
    // is not.
    OPENSSL_cleanse(bytes, sizeof bytes);
    return token;
}

std::string ChatTimeNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &utc);
    return text;
}

}  // namespace

bool ChatAccounts::SignOnAllowed(const std::string& user, const std::string& token) const {
    std::lock_guard lock(mutex_);
    const auto it = tokens_.find(user);
    // The lengths must match first, because the comparison below reads token.size() bytes from
    // both strings. It takes the same time wherever they differ.
    if (it == tokens_.end() || token.size() != it->second.size())
        return false;
    return CRYPTO_memcmp(token.data(), it->second.data(), token.size()) == 0;
}

bool ChatAccounts::GuildMember(int uid, int guildUid) const {
    // Once the world reports a guild change for the player, its answer replaces the lists seen in
    // replies.
    if (world_ && world_->GuildChanged(std::to_string(uid)))
        return world_->IsGuildMember(std::to_string(uid), std::to_string(guildUid));
    std::lock_guard lock(mutex_);
    const auto guild = members_.find(guildUid);
    return guild != members_.end() && guild->second.contains(uid);
}

std::string ChatAccounts::AnnouncementText(const std::string& textKey, const std::string& name, int tab) {
    // An ordered_json keeps the keys as inserted; plain json would sort them.
    nlohmann::ordered_json line;
    line["player_name"] = "";
    line["player_uid"] = 0;
    line["receive_uid"] = 0;
    line["unit_id"] = 0;
    line["unit_link"] = 0;
    line["message"] = textKey;
    line["messageType"] = tab;
    line["isSystemMessage"] = 1;
    line["chat_time"] = ChatTimeNow();
    line["message_values"] = {{"#1", name}};
    nlohmann::ordered_json text;
    text["chatSend"] = nlohmann::ordered_json::array({line});
    // A name that is not valid UTF-8 gets replacement characters here, where the default handler
    // would throw.
    return text.dump(-1, ' ', false, json::error_handler_t::replace);
}

void ChatAccounts::AfterReply(const std::string& path, const json& form, json& reply) {
    if (!reply.is_object())
        return;
    if (path == kSignInPath) {
        const auto rows = reply.find("data1");
        if (rows == reply.end() || !rows->is_array())
            return;
        // The row the client reads its player from: the last that names one, on codes 1 and 2.
        for (auto row = rows->rbegin(); row != rows->rend(); ++row) {
            if (!row->is_object() || !row->contains("player_uid"))
                continue;
            const std::optional<int> code = IntOf(*row, "rt_type");
            // The last row naming a player decides alone: with code 1 in an earlier row and 3 in
            // the last, no token is made.
            const std::optional<int> uid = IntOf(*row, "player_uid");
            if (!uid || !code || (*code != 1 && *code != 2))
                return;
            const std::optional<std::string> token = NewToken();
            if (!token) {
                std::fprintf(stderr, "devserver: chat relay: no chat token could be made at a sign-in\n");
                return;
            }
            (*row)["chat_token"] = *token;
            std::lock_guard lock(mutex_);
            // A new sign-in overwrites the player's earlier token, which then no longer matches.
            tokens_[std::to_string(*uid)] = *token;
            return;
        }
        return;
    }
    // Every member list the server answers is that guild's, as it holds it.
    std::map<int, std::map<int, std::string>> seen;
    for (const auto& [key, value] : reply.items()) {
        if (key != "p_guild_member" || !value.is_array())
            continue;
        for (const auto& row : value) {
            const std::optional<int> guild = row.is_object() ? IntOf(row, "guild_uid") : std::nullopt;
            const std::optional<int> member = row.is_object() ? IntOf(row, "guild_member_uid") : std::nullopt;
            if (!guild || !member)
                continue;
            const auto name = row.find("player_name");
            seen[*guild][*member] = name != row.end() && name->is_string() ? name->get<std::string>() : "";
        }
    }
    // Each guild's list is replaced whole, so a member absent from the new one is dropped, while
    // guilds the reply does not mention keep theirs.
    if (!seen.empty()) {
        std::lock_guard lock(mutex_);
        for (auto& [guild, members] : seen)
            members_[guild] = std::move(members);
    }
    if ((path == kBanPath || path == kLeavePath) && Accepted(reply))
        Announce(path, form);
}

void ChatAccounts::Announce(const std::string& path, const json& form) {
    const std::optional<int> player = IntOf(form, "player_uid");
    const std::optional<int> gone = path == kBanPath ? IntOf(form, "guild_member_uid") : player;
    if (!player || !gone)
        return;
    int guild = 0;
    std::string name;
    {
        std::lock_guard lock(mutex_);
        // The guild of the player who asked, which holds the player who goes.
        for (auto& [uid, members] : members_) {
            if (members.contains(*player) && members.contains(*gone)) {
                guild = uid;
                // The name is copied before the erase removes it.
                name = members[*gone];
                members.erase(*gone);
                break;
            }
        }
    }
    // A guild of 0 means no list held both players. The lock is already released when the relay is
    // called.
    if (guild == 0 || !relay_)
        return;
    const std::string channel = "Guild_" + std::to_string(guild);
    relay_->PostSystemLine(
        channel, AnnouncementText(path == kBanPath ? "GUILD_BAN" : "GUILD_SECESSION", name, kGuildTab));
    relay_->Leave(std::to_string(*gone), channel);
}

}  // namespace devserver
