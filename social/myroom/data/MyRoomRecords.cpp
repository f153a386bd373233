/*
 * Turns a product copy from a server row into a record and back into JSON, and builds the record
 * of a copy not bought yet. The row constructor and ToJson use the same ten field names, so a
 * field added to one belongs in the other.
 */
#include "social/myroom/data/MyRoomRecords.h"

#include "data/master/MasterDate.h"

p_myRoom_product::p_myRoom_product(const rows::Row& row)
    : product_uid(row.Int("product_uid")),
      product_id(row.Int("product_id")),
      product_level(row.Int("product_level")),
      product_x(row.Int("product_x")),
      product_y(row.Int("product_y")),
      is_location(row.Int("is_location")),
      is_rotate(row.Int("is_rotate")),
      is_upgraded(row.Int("is_upgraded")),
      get_time(ReadDate(row, "get_time")),
      upgrade_time(ReadDate(row, "upgrade_time")) {}

// The uid, grid position and floor keep their zero defaults, which mark the copy as unbought and
// in storage.
p_myRoom_product p_myRoom_product::NewCopy(int product_id, engine::DateTime now) {
    p_myRoom_product copy;
    copy.product_id = product_id;
    copy.product_level = 1;
    copy.get_time = now;
    copy.upgrade_time = now;
    return copy;
}

namespace {

std::string TimeText(const engine::DateTime& time) {
    if (time.Kind() == engine::DateTimeKind::Unspecified)
        return time.ToString("s");
    // The "s" form carries no zone, so the "Z" is added by hand, and only after the conversion to
    // universal time.
    return time.ToUniversalTime().ToString("s") + "Z";
}

}  // namespace

nlohmann::ordered_json p_myRoom_product::ToJson() const {
    nlohmann::ordered_json out;
    out["product_uid"] = product_uid;
    out["product_id"] = product_id;
    out["product_level"] = product_level;
    out["product_x"] = product_x;
    out["product_y"] = product_y;
    out["is_location"] = is_location;
    out["is_rotate"] = is_rotate;
    out["is_upgraded"] = is_upgraded;
    out["get_time"] = TimeText(get_time);
    out["upgrade_time"] = TimeText(upgrade_time);
    return out;
}
