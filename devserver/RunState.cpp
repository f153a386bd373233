#include "devserver/RunState.h"

#include "boot/RowReader.h"

namespace devserver {

std::optional<std::string> StateAfter(const std::string& apiPath, const nlohmann::json& form,
                                      const nlohmann::json& reply) {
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
