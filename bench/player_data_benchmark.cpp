// The full refresh of the player data (the reply of "api/Common/getUserDataNeoEX") grown to a large
// account, read both ways from its decrypted text: parsed into an nlohmann tree and copied from it,
// and read by simdjson into a row document and copied from that, with the unit manager and readers
// of the other large lists listening; beside them a bare simdjson DOM parse of the same text as the
// floor. Each copy reads every row into its records.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <simdjson.h>
#include <nlohmann/json.hpp>

#include "boot/RowDocument.h"
#include "boot/RowList.h"
#include "data/UserDataManager.h"
#include "data/player/InventoryRecords.h"
#include "data/player/ProgressRecords.h"
#include "engine/core/Engine.h"
#include "units/UnitDataManager.h"

namespace {

const std::filesystem::path kRoot = CLIENT_SOURCE_DIR;

engine::EngineOptions Options() {
    engine::EngineOptions options;
    options.assetsRoot = kRoot / "assets";
    return options;
}

// The shipped reply with `rows` rows in each of the large lists (units, equipment, items, dialogues,
// areas, achievements, decks), each row a copy of the shipped first one under an id of its own.
std::string LargeReply(int rows) {
    std::ifstream in(kRoot / "devserver/fixtures/api/Common/getUserDataNeoEX.json");
    nlohmann::json reply = nlohmann::json::parse(in);
    for (auto& [key, list] : reply.items()) {
        for (nlohmann::json& row : list) {
            for (auto& [field, value] : row.items()) {
                if (value == "{{form.pi}}")
                    value = "7";
            }
        }
    }
    const std::pair<const char*, const char*> grown[] = {
        {"p_unit", "unit_uid"},        {"p_equip", "equip_uid"}, {"p_main_inventory_item", "item_id"},
        {"p_dialogue", "dialogue_id"}, {"p_area", "area_id"},    {"p_achieve", "achieve_id"},
        {"p_deck", "deck_no"},
    };
    for (const auto& [key, id] : grown) {
        const nlohmann::json first = reply[key][0];
        nlohmann::json list = nlohmann::json::array();
        for (int i = 0; i < rows; ++i) {
            nlohmann::json row = first;
            row[id] = std::to_string(1000 + i);
            list.push_back(std::move(row));
        }
        reply[key] = std::move(list);
    }
    return reply.dump();
}

// The player data and the managers that read its lists.
struct Listeners {
    explicit Listeners(UserDataManager& users) {
        UnitDataManager::Ins();
        // The equipment rows are handed on unread (the shipped rows carry only their ids).
        users.handoff["p_main_inventory_item"] = [this](const rows::RowList& list) {
            items = rows::ReadList<p_main_inventory_item>(list, "p_main_inventory_item");
        };
        users.handoff["p_dialogue"] = [this](const rows::RowList& list) {
            dialogues = rows::ReadList<p_dialogue>(list, "p_dialogue");
        };
        users.handoff["p_area"] = [this](const rows::RowList& list) {
            areas = rows::ReadList<p_area>(list, "p_area");
        };
    }
    std::vector<p_main_inventory_item> items;
    std::vector<p_dialogue> dialogues;
    std::vector<p_area> areas;
};

// A copy that fails ends the case with its reason.
template <class Copy>
bool Copied(benchmark::State& state, Copy copy) {
    try {
        copy();
        return true;
    } catch (const rows::RowError& e) {
        state.SkipWithError(e.what());
        return false;
    }
}

void Report(benchmark::State& state, const std::string& text) {
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
    state.counters["reply_MB"] = static_cast<double>(text.size()) / 1e6;
}

void BM_UserDataReplyTree(benchmark::State& state) {
    engine::Engine engine{Options()};
    UserDataManager* users = UserDataManager::Ins();
    Listeners listeners(*users);
    const std::string text = LargeReply(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const nlohmann::json reply = nlohmann::json::parse(text);
        if (!Copied(state, [&] { users->CopyFullRefresh(reply); }))
            return;
        benchmark::DoNotOptimize(UnitDataManager::Ins()->p_Unit_List.data());
    }
    Report(state, text);
}

void BM_UserDataReplyDocument(benchmark::State& state) {
    engine::Engine engine{Options()};
    UserDataManager* users = UserDataManager::Ins();
    Listeners listeners(*users);
    const std::string text = LargeReply(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // The reply text as the cipher hands it over: a fresh string, moved into the document.
        rows::RowDocument reply(std::string(text), "reply");
        if (!Copied(state, [&] { users->CopyFullRefresh(rows::Tables(reply)); }))
            return;
        benchmark::DoNotOptimize(UnitDataManager::Ins()->p_Unit_List.data());
    }
    Report(state, text);
}

// The floor: a bare simdjson DOM parse of the text, no records.
void BM_UserDataReplyBareSimdjsonDom(benchmark::State& state) {
    const std::string text = LargeReply(static_cast<int>(state.range(0)));
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element element;
        if (parser.parse(text).get(element)) {
            state.SkipWithError("the reply does not parse");
            return;
        }
        benchmark::DoNotOptimize(element);
    }
    Report(state, text);
}

BENCHMARK(BM_UserDataReplyTree)->Arg(3000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UserDataReplyDocument)->Arg(3000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UserDataReplyBareSimdjsonDom)->Arg(3000)->Unit(benchmark::kMillisecond);

}  // namespace
