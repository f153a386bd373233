// A gift to a MyRoom character on the run's player: the gifts given leave the player's gift rows and
// the unit's affinity grows by the gift's points, up to the top of the highest affinity level.
#include "devserver/Turn.h"

namespace devserver {

namespace {

int64_t Count(Turn& t) {
    return t.FormNumber("gift_count");
}

// The most affinity a unit can hold: where the highest level starts.
int64_t TopAffinity(Turn& t) {
    int64_t top = 0;
    for (const json& row : t.Master("r_unit_affinity"))
        top = std::max(top, Number(row, "affinity_exp"));
    return top;
}

// A unit the player does not hold, fewer gifts than given, or a unit at the top already: refused
// (-1), with nothing changed.
std::optional<std::string> CannotGive(Turn& t) {
    const json unit = t.Row(kUnits, t.FormText("unit_uid"));
    const json gift = t.Row(kGifts, t.FormText("gift_id"));
    if (unit.is_null() || gift.is_null() || Count(t) < 1 || Number(gift, "item_count") < Count(t) ||
        Number(unit, "affinity") >= TopAffinity(t))
        return "gift_lack";
    return std::nullopt;
}

void Give(Turn& t) {
    const std::string uid = t.FormText("unit_uid");
    const std::string giftId = t.FormText("gift_id");
    const json unit = t.Row(kUnits, uid);
    const json gift = t.Row(kGifts, giftId);
    if (unit.is_null() || gift.is_null())
        return;
    const json* product = t.MasterRow("product", "product_id", giftId);
    const int64_t points = (product ? Number(*product, "add_point") : 0) * Count(t);
    const int64_t affinity = std::min(Number(unit, "affinity") + points, TopAffinity(t));
    t.Write(kUnits, {{"unit_uid", uid}, {"affinity", std::to_string(affinity)}}, false);
    t.Write(kGifts,
            {{"item_id", giftId}, {"item_count", std::to_string(Number(gift, "item_count") - Count(t))}},
            false);
    t.Reply()["data1"] = json::array({t.Row(kUnits, uid)});
    t.Reply()["data2"] = json::array({t.Row(kGifts, giftId)});
}

const Rule kMyRoomGiftRules[] = {
    {"api/MyRoom/GiveUnitGiftEX", "rt_type", Give, nullptr, nullptr, CannotGive},
};

}  // namespace

std::span<const Rule> MyRoomGiftRules() {
    return kMyRoomGiftRules;
}

}  // namespace devserver
