/*
 * Joins the path with either the order id or the dumped form into one comparable key.
 */
#include "devserver/RepeatKey.h"

namespace devserver {

std::optional<std::string> RepeatKey(const std::string& apiPath, const nlohmann::json& form) {
    if (apiPath == "api/Shop/Buying_ShoppingEx") {
        const auto order = form.find("order_id");
        if (order == form.end() || !order->is_string() || order->get<std::string>().empty())
            return std::nullopt;
        return apiPath + "\norder " + order->get<std::string>();
    }
    // nlohmann::json dumps object keys sorted, so field order does not change the key.
    return apiPath + "\n" + form.dump();
}

}  // namespace devserver
