// The supply expeditions on the run's player: a start sends units to an area until its time is up, a
// completion of a finished one grants the area's rewards and takes it off the list, once, and a cancel
// takes it off without them.
#include <array>
#include <limits>
#include <set>

#include "devserver/Progress.h"
#include "devserver/Turn.h"

namespace devserver {

namespace {

constexpr const char* kAreaTable = "data91";  // r_supply

std::array<std::string, 5> SentUnits(Turn& t) {
    std::array<std::string, 5> units;
    for (int i = 0; i < 5; ++i) {
        const std::string key = "unit" + std::to_string(i + 1) + "_uid";
        units[static_cast<std::size_t>(i)] = std::to_string(t.FormNumber(key.c_str()));
    }
    return units;
}

// A start of an area the master data does not list (-2), of no unit of the player's (-5: a unit the
// player does not hold is none to send), or of one unit twice (-8). A unit already out on an
// expedition, or the area already under way: the start is refused as the game refuses a unit sent
// twice (-8), which is also what a start sent again after a lost answer gets.
std::optional<std::string> AlreadyOut(Turn& t) {
    if (!t.FormIn("supply_id", 1, std::numeric_limits<int32_t>::max()) ||
        !t.MasterRow(kAreaTable, "supply_id", t.FormText("supply_id")))
        return "supply_unknown";
    std::set<std::string> sent;
    for (const std::string& unit : SentUnits(t)) {
        if (unit == "0")
            continue;
        if (!sent.insert(unit).second)
            return "again";
    }
    if (sent.empty())
        return "supply_no_unit";
    for (const std::string& unit : sent) {
        if (t.Row(kUnits, unit).is_null())
            return "supply_no_unit";
    }
    const json held = t.Rows(kSupply);
    if (Find(held, "supply_id", t.FormText("supply_id")))
        return "again";
    for (const std::string& unit : SentUnits(t)) {
        if (unit == "0")
            continue;
        for (const json& row : held) {
            for (int i = 1; i <= 5; ++i) {
                if (Field(row, ("unit" + std::to_string(i) + "_uid").c_str()) == unit)
                    return "again";
            }
        }
    }
    return std::nullopt;
}

void StartExpedition(Turn& t) {
    const std::string area = t.FormText("supply_id");
    const json* row = t.MasterRow(kAreaTable, "supply_id", area);
    const int64_t minutes = row ? Number(*row, "time_required") : 0;
    const json held = t.Rows(kSupply);
    json expedition = {
        {"player_uid", t.Uid()},
        {"supply_id", area},
        {"start_time", TimeText(t.now, false)},
        {"end_time", TimeText(t.now + minutes * 60'000, false)},
        {"live_idx", std::to_string(t.Player().NextNumber(kSupply.name, t.Highest(held, "live_idx")))}};
    const auto units = SentUnits(t);
    for (std::size_t i = 0; i < units.size(); ++i)
        expedition["unit" + std::to_string(i + 1) + "_uid"] = units[i];
    t.Write(kSupply, expedition, true);
}

// None held for the area: nothing to complete (-2), a completion sent again after a lost answer
// among them. One still under way: not yet (-5).
std::optional<std::string> NothingToComplete(Turn& t) {
    const json held = t.Row(kSupply, t.FormText("supply_id"));
    if (held.is_null())
        return "again";
    const auto end = ParseTime(Field(held, "end_time"));
    if (!end || *end > t.now)
        return "error";
    return std::nullopt;
}

// The area's rewards: its experience to each unit of the expedition (which raises its level), the least of
// each reward item the area gives; the expedition leaves the list. The reply lists the expedition's units and
// the whole inventory as they now stand.
void CompleteExpedition(Turn& t) {
    const std::string area = t.FormText("supply_id");
    const json expedition = t.Row(kSupply, area);
    if (expedition.is_null())
        return;
    const json* row = t.MasterRow(kAreaTable, "supply_id", area);
    const int64_t experience = row ? Number(*row, "reward_exp") : 0;
    std::vector<std::string> sent;
    for (int i = 1; i <= 5; ++i) {
        const std::string uid = Field(expedition, ("unit" + std::to_string(i) + "_uid").c_str());
        if (!uid.empty() && uid != "0")
            sent.push_back(uid);
    }
    for (const std::string& uid : sent)
        GainUnitExperience(t, uid, experience);
    if (row) {
        for (int i = 1; i <= 3; ++i) {
            const std::string n = std::to_string(i);
            t.Grant(Number(*row, ("q_reward_" + n).c_str()), Number(*row, ("reward_count_min_" + n).c_str()));
        }
    }
    t.Remove(kSupply, area);
    json units = json::array();
    for (const std::string& uid : sent) {
        if (json unit = t.Row(kUnits, uid); !unit.is_null())
            units.push_back(std::move(unit));
    }
    t.Reply()["p_unit"] = std::move(units);
    t.Reply()["p_main_inventory_item"] = t.Rows(kItems);
}

// A cancel brings the units home without rewards; an area not under way cannot be cancelled (-3).
std::optional<std::string> NothingToCancel(Turn& t) {
    return t.Row(kSupply, t.FormText("supply_id")).is_null() ? std::optional<std::string>("again")
                                                             : std::nullopt;
}

void CancelExpedition(Turn& t) {
    t.Remove(kSupply, t.FormText("supply_id"));
}

const Rule kSupplyRules[] = {
    {"api/Supply/StartSupplyEx", "data", StartExpedition, nullptr, nullptr, AlreadyOut},
    {"api/Supply/CompleteSupplyEx", "data", CompleteExpedition, nullptr, nullptr, NothingToComplete},
    {"api/Supply/CancelSupplyEx", "data", CancelExpedition, nullptr, nullptr, NothingToCancel},
};

}  // namespace

std::span<const Rule> SupplyRules() {
    return kSupplyRules;
}

}  // namespace devserver
