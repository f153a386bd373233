/*
 * Works out from a request and its reply what later replies of the run will show.
 * NumberBoughtCopies has to run on a reply before StateAfter does, since a MyRoom purchase yields
 * a state only once its first row has a uid other than 0. Guestbook keeps its own lines under a
 * mutex, with Note changing them and Show appending them to a reply. Form and reply values are
 * compared as text through rows::TextForm.
 */
#include "devserver/RunState.h"

#include <atomic>
#include <chrono>
#include <cstdio>

#include "boot/RowReader.h"

namespace devserver {

namespace {

constexpr const char* kMyRoomSave = "api/MyRoom/SetPlayerMyRoomShopDataEX";

// Gates both the numbering and the MyRoom state, so the two apply to the same requests.
bool NewCopyAsked(const std::string& apiPath, const nlohmann::json& form) {
    if (apiPath != kMyRoomSave)
        return false;
    const auto uid = form.find("pduid");
    return uid != form.end() && !uid->is_null() && rows::TextForm(*uid) == "0";
}

}  // namespace

void NumberBoughtCopies(const std::string& apiPath, const nlohmann::json& form, nlohmann::json& reply) {
    // One counter for the whole process, atomic so that requests handled at the same time get
    // different uids: "9001", then "9002".
    static std::atomic<int> next{9001};
    if (!NewCopyAsked(apiPath, form) || !reply.is_object())
        return;
    const auto rows = reply.find("data1");
    if (rows == reply.end() || !rows->is_array())
        return;
    for (nlohmann::json& row : *rows) {
        // A row that already has a uid keeps it. The contains test comes first because operator[]
        // would add a missing key to the row.
        if (!row.is_object() || !row.contains("product_uid") || rows::TextForm(row["product_uid"]) != "0")
            continue;
        row["product_uid"] = std::to_string(next++);
    }
}

std::optional<std::string> MyRoomStateAfter(const std::string& apiPath, const nlohmann::json& form,
                                            const nlohmann::json& reply) {
    if (!NewCopyAsked(apiPath, form))
        return std::nullopt;
    const auto rows = reply.find("data1");
    // Only the first row decides, so an empty list leaves no state.
    if (rows == reply.end() || !rows->is_array() || rows->empty() || !(*rows)[0].is_object())
        return std::nullopt;
    const auto uid = (*rows)[0].find("product_uid");
    if (uid == (*rows)[0].end() || rows::TextForm(*uid) == "0")
        return std::nullopt;
    const auto id = form.find("pdid");
    if (id == form.end() || id->is_null())
        return std::nullopt;
    const std::string product = rows::TextForm(*id);
    // Digits only, as the state becomes part of a variant's file name: pdid 205 gives
    // "myroom_bought_205".
    if (product.empty() || product.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return "myroom_bought_" + product;
}

std::optional<std::string> StateAfter(const std::string& apiPath, const nlohmann::json& form,
                                      const nlohmann::json& reply) {
    if (apiPath == kMyRoomSave)
        return MyRoomStateAfter(apiPath, form, reply);
    if (apiPath != "api/Shop/Buying_ShoppingEx")
        return std::nullopt;
    const auto data = reply.find("data");
    if (data == reply.end() || !data->is_array() || data->empty() || !(*data)[0].is_object())
        return std::nullopt;
    const auto rt = (*data)[0].find("rt");
    // Only a first row with rt 1 counts as bought; shop_id 12 then gives "bought_12".
    if (rt == (*data)[0].end() || rows::TextForm(*rt) != "1")
        return std::nullopt;
    const auto shop = form.find("shop_id");
    if (shop == form.end() || shop->is_null())
        return std::nullopt;
    const std::string id = rows::TextForm(*shop);
    if (id.empty() || id.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return "bought_" + id;
}

}  // namespace devserver

namespace devserver {
namespace {

// On a reply that is not an object, find returns end(), so it counts as not accepted.
bool AcceptedReply(const nlohmann::json& reply) {
    const auto data = reply.find("data");
    if (data == reply.end() || !data->is_array() || data->empty() || !(*data)[0].is_object())
        return false;
    const auto rt = (*data)[0].find("rt");
    return rt != (*data)[0].end() && rows::TextForm(*rt) == "1";
}

// A missing field and a null one both give empty text, so callers have one case to test.
std::string FormText(const nlohmann::json& form, const char* key) {
    const auto it = form.find(key);
    return it == form.end() || it->is_null() ? std::string() : rows::TextForm(*it);
}

std::string UtcNow() {
    using namespace std::chrono;
    const auto t = floor<seconds>(system_clock::now());
    // Rounding down to midnight splits the time into a calendar day and the rest, which hh_mm_ss
    // breaks up.
    const auto day = floor<days>(t);
    const year_month_day ymd{day};
    const hh_mm_ss hms{t - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                  static_cast<int>(hms.seconds().count()));
    return text;
}

}  // namespace

// The room load names the player in puid, the chat and unit reads in player_uid. Any other path
// leaves key null and has no room.
std::optional<std::string> RoomOf(const std::string& apiPath, const nlohmann::json& form) {
    const char* key = nullptr;
    if (apiPath == "api/MyRoom/GetPlayerMyRoomShopDataEX")
        key = "puid";
    if (apiPath == "api/MyRoom/GetMyRoomChatEX")
        key = "player_uid";
    if (apiPath == "api/MyRoom/GetMyRoomUnitEX")
        key = "player_uid";
    if (!key)
        return std::nullopt;
    const std::string uid = FormText(form, key);
    if (uid.empty() || uid.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return "room_" + uid;
}

void Guestbook::Note(const std::string& apiPath, const nlohmann::json& form, const nlohmann::json& reply) {
    if (!AcceptedReply(reply))
        return;
    // Covers next_uid_ as well as lines_, so each line gets its own uid, from "901" on.
    std::lock_guard lock(mutex_);
    if (apiPath == "api/MyRoom/SetMyRoomChatEX") {
        // The owner comes from muid and is kept only for Show, which matches it against
        // player_uid.
        lines_.push_back({{"chat_uid", std::to_string(next_uid_++)},
                          {"puid", FormText(form, "puid")},
                          {"cid", "111002"},
                          {"c_linked", "0"},
                          {"nick", "Guest"},
                          {"txt", FormText(form, "txt")},
                          {"chatTime", UtcNow()},
                          {"owner", FormText(form, "muid")}});
    } else if (apiPath == "api/MyRoom/DelMyRoomChatEX") {
        const std::string uid = FormText(form, "chat_uid");
        // Deletes by uid alone; a uid that is not among the stored lines removes nothing.
        std::erase_if(lines_, [&uid](const nlohmann::json& line) { return line["chat_uid"] == uid; });
    }
}

void Guestbook::Show(const std::string& apiPath, const nlohmann::json& form, nlohmann::json& reply) const {
    if (apiPath != "api/MyRoom/GetMyRoomChatEX" || !reply.is_object())
        return;
    const auto list = reply.find("data1");
    if (list == reply.end() || !list->is_array())
        return;
    const std::string owner = FormText(form, "player_uid");
    std::lock_guard lock(mutex_);
    for (const nlohmann::json& line : lines_) {
        if (line["owner"] != owner)
            continue;
        // Works on a copy, so the stored line keeps its owner for the next read while the reply
        // goes out without it.
        nlohmann::json row = line;
        row.erase("owner");
        list->push_back(std::move(row));
    }
}

}  // namespace devserver
