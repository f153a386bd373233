#include "devserver/RunState.h"

#include <atomic>

#include "boot/RowReader.h"

namespace devserver {

namespace {

constexpr const char* kMyRoomSave = "api/MyRoom/SetPlayerMyRoomShopDataEX";

bool NewCopyAsked(const std::string& apiPath, const nlohmann::json& form) {
    if (apiPath != kMyRoomSave) return false;
    const auto uid = form.find("pduid");
    return uid != form.end() && !uid->is_null() && rows::TextForm(*uid) == "0";
}

}  // namespace

void NumberBoughtCopies(const std::string& apiPath, const nlohmann::json& form, nlohmann::json& reply) {
    static std::atomic<int> next{9001};
    if (!NewCopyAsked(apiPath, form) || !reply.is_object()) return;
    const auto rows = reply.find("data1");
    if (rows == reply.end() || !rows->is_array()) return;
    for (nlohmann::json& row : *rows) {
        if (!row.is_object() || !row.contains("product_uid") || rows::TextForm(row["product_uid"]) != "0") continue;
        row["product_uid"] = std::to_string(next++);
    }
}

std::optional<std::string> MyRoomStateAfter(const std::string& apiPath, const nlohmann::json& form,
                                            const nlohmann::json& reply) {
    if (!NewCopyAsked(apiPath, form)) return std::nullopt;
    const auto rows = reply.find("data1");
    if (rows == reply.end() || !rows->is_array() || rows->empty() || !(*rows)[0].is_object()) return std::nullopt;
    const auto uid = (*rows)[0].find("product_uid");
    if (uid == (*rows)[0].end() || rows::TextForm(*uid) == "0") return std::nullopt;
    const auto id = form.find("pdid");
    if (id == form.end() || id->is_null()) return std::nullopt;
    const std::string product = rows::TextForm(*id);
    if (product.empty() || product.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    return "myroom_bought_" + product;
}

std::optional<std::string> StateAfter(const std::string& apiPath, const nlohmann::json& form,
                                      const nlohmann::json& reply) {
    if (apiPath == kMyRoomSave) return MyRoomStateAfter(apiPath, form, reply);
    if (apiPath != "api/Shop/Buying_ShoppingEx") return std::nullopt;
    const auto data = reply.find("data");
    if (data == reply.end() || !data->is_array() || data->empty() || !(*data)[0].is_object()) return std::nullopt;
    const auto rt = (*data)[0].find("rt");
    if (rt == (*data)[0].end() || rows::TextForm(*rt) != "1") return std::nullopt;
    const auto shop = form.find("shop_id");
    if (shop == form.end() || shop->is_null()) return std::nullopt;
    const std::string id = rows::TextForm(*shop);
    if (id.empty() || id.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    return "bought_" + id;
}

}  // namespace devserver
