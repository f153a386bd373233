// Incubation on the run's player: a recipe's gold and materials, times the tries, for a unit (code 1)
// or a piece of equipment a try (code 3): the recipe's own piece for a recipe of one piece.
#include "devserver/Turn.h"

namespace devserver {

namespace {

const json* Recipe(Turn& t) {
    return t.MasterRow("r_incubate", "incubate_id", t.FormText("_incubate_id"));
}

// The page makes one to ten at a time; any other count is refused before it is multiplied.
constexpr int64_t kMostTries = 10;

std::optional<int64_t> TriesSent(Turn& t) {
    if (t.FormText("_count").empty())
        return 1;
    return t.FormIn("_count", 1, kMostTries);
}

int64_t Tries(Turn& t) {
    return TriesSent(t).value_or(1);
}

bool MakesEquipment(const json& recipe) {
    return Number(recipe, "incubate_type") == 2;
}

// An unknown recipe or a count out of range (-1), gold short (-2) or a material short (-3), as the
// page tells them apart.
std::optional<std::string> CannotMake(Turn& t) {
    const json* recipe = Recipe(t);
    if (!recipe || !TriesSent(t))
        return "incubate_unknown";
    const int64_t tries = Tries(t);
    if (t.Holding(Number(*recipe, "cost_id")) < Number(*recipe, "cost_amount") * tries)
        return "error";
    for (int k = 1; k <= 6; ++k) {
        const std::string n = std::to_string(k);
        const int64_t item = Number(*recipe, ("material" + n + "_id").c_str());
        if (item > 0 && t.Holding(item) < Number(*recipe, ("material" + n + "_amount").c_str()) * tries)
            return "incubate_lack";
    }
    return std::nullopt;
}

// An equipment recipe is answered with pieces, a unit recipe with the unit.
std::optional<std::string> KindOfAnswer(Turn& t) {
    const json* recipe = Recipe(t);
    return recipe && MakesEquipment(*recipe) ? std::optional<std::string>("incubate_equip") : std::nullopt;
}

bool Made(Turn& t) {
    const json& rows = t.Reply()["data"];
    return rows.is_array() && !rows.empty() && Number(rows.front(), "rt") > 0;
}

// The costs are taken; the made unit, or a piece for each try shaped as the answer's pieces, joins the
// player's; the reply shows them and the whole inventory (and equipment) as they now stand.
void Make(Turn& t) {
    const json* recipe = Recipe(t);
    if (!recipe)
        return;
    const int64_t tries = Tries(t);
    t.Spend(Number(*recipe, "cost_id"), Number(*recipe, "cost_amount") * tries);
    for (int k = 1; k <= 6; ++k) {
        const std::string n = std::to_string(k);
        t.Spend(Number(*recipe, ("material" + n + "_id").c_str()),
                Number(*recipe, ("material" + n + "_amount").c_str()) * tries);
    }
    json& reply = t.Reply();
    if (MakesEquipment(*recipe)) {
        const json shapes = reply.contains("get_p_equip") && reply["get_p_equip"].is_array()
                                ? reply["get_p_equip"]
                                : json::array();
        json made = json::array();
        const int64_t held = std::max<int64_t>(9000, t.Highest(t.Rows(kEquips), "equip_uid"));
        // A recipe of one piece names that piece's origin: what is made is that piece. The equipment
        // recipe makes the answer's pieces in turn, each as its own master row stands.
        const json* own = t.MasterRow("r_equip", "origin_id", Field(*recipe, "incubate_id"));
        for (int64_t i = 0; i < tries && !shapes.empty(); ++i) {
            json piece = shapes[static_cast<std::size_t>(i) % shapes.size()];
            const json* row = own ? own : t.MasterRow("r_equip", "origin_id", Field(piece, "origin_id"));
            if (row) {
                for (const char* key : {"equip_id", "origin_id", "tier", "rare", "parts", "branch", "type",
                                        "basic_option1", "basic_option1_value", "basic_option2",
                                        "basic_option2_value", "basic_option3", "basic_option3_value"})
                    piece[key] = Field(*row, key);
                piece["equip_name_tk"] = Field(*row, "name_tk");
            }
            piece["equip_uid"] = std::to_string(t.Player().NextNumber(kEquips.name, held));
            piece["player_uid"] = t.Uid();
            piece["unit_id"] = "0";
            piece["is_new"] = "1";
            piece["get_time"] = TimeText(t.now, false).substr(0, 19);
            t.Write(kEquips, piece, true);
            made.push_back(std::move(piece));
        }
        reply["get_p_equip"] = std::move(made);
        reply["p_equip"] = t.Rows(kEquips);
    } else {
        const json units = t.Rows(kUnits);
        json unit = NewUnit(t, units.empty() ? json::object() : units.front(), Field(*recipe, "incubate_id"),
                            t.Highest(units, "unit_uid") + 1);
        t.Write(kUnits, unit, true);
        reply["p_unit"] = json::array({std::move(unit)});
    }
    reply["p_main_inventory_item"] = t.Rows(kItems);
}

const Rule kIncubationRules[] = {
    {"api/Unit/Create_IncubateEX", nullptr, Make, KindOfAnswer, Made, CannotMake},
};

}  // namespace

std::span<const Rule> IncubationRules() {
    return kIncubationRules;
}

}  // namespace devserver
