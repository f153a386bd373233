// The whole master-data load (parse and records) of a large generated document, beside bare parses
// of the same text: simdjson's DOM parse (the floor) and nlohmann's. The document is the sample's tables with
// every row repeated until it passes 20 MB; key columns of the keyed tables are shifted per copy so the load
// succeeds. The load over its floor is also measured on the sample document itself, as the client loads it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <simdjson.h>

#include "bench/OverFloor.h"
#include "boot/RowDocument.h"
#include "data/InitGameManager.h"
#include "data/master/MasterDataLoader.h"
#include "engine/core/Engine.h"

namespace {

constexpr size_t kTargetBytes = 20u * 1024 * 1024;

// The sample document as it stands in the repository, which is what the client's local database holds.
const std::string& SampleDocument() {
    static const std::string text = [] {
        auto path = std::filesystem::path(CLIENT_SOURCE_DIR) / "assets/masterdata/sample.json";
        std::ifstream in(path, std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        return buffer.str();
    }();
    return text;
}

const std::string& LargeDocument() {
    static const std::string text = [] {
        const rows::Json doc = rows::Json::parse(SampleDocument());
        const size_t copies = kTargetBytes / doc.dump().size() + 1;
        // Columns that must stay unique (map keys, buff ids that level rows look up).
        const std::map<std::string, std::string> keyed = {
            {"daily_mission", "mission_id"}, {"r_achieve", "achieve_id"}, {"r_unit_growth_rate", "rare"},
            {"product", "product_id"},       {"r_buff", "buff_id"},       {"r_skill", "skill_id"},
            {"r_skill_level", "skill_id"}};
        rows::Json large = rows::Json::object();
        for (const auto& [table, list] : doc.items()) {
            rows::Json out = rows::Json::array();
            for (size_t copy = 0; copy < copies; ++copy) {
                for (rows::Json row : list) {
                    if (copy > 0) {
                        if (table == "r_translation") {
                            // Not "_N": the sample's own keys end so ("..._1" for a level's text).
                            row["keyword"] = row["keyword"].get<std::string>() + "#" + std::to_string(copy);
                        } else if (auto it = keyed.find(table); it != keyed.end()) {
                            row[it->second] = row[it->second].get<int>() + static_cast<int>(copy) * 1'000'000;
                        }
                    }
                    out.push_back(std::move(row));
                }
            }
            large[table] = std::move(out);
        }
        return large.dump();
    }();
    return text;
}

void BM_JsonParse(benchmark::State& state) {
    const std::string& text = LargeDocument();
    for (auto _ : state) {
        rows::Json parsed = rows::Json::parse(text);
        benchmark::DoNotOptimize(parsed);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["MB"] = static_cast<double>(text.size()) / (1024 * 1024);
}
BENCHMARK(BM_JsonParse)->Unit(benchmark::kMillisecond);

// The floor's one parse; false, with the case skipped, when simdjson refuses the text.
bool ParseFloor(benchmark::State& state, simdjson::dom::parser& parser,
                const simdjson::padded_string& padded) {
    simdjson::dom::element root;
    if (parser.parse(padded).get(root)) {
        state.SkipWithError("simdjson cannot parse the document");
        return false;
    }
    benchmark::DoNotOptimize(root);
    return true;
}

// The floor: the text in a padded buffer made once, so each parse reads it where it lies (a string
// without the padding is copied into one on every parse).
void BM_SimdjsonDomParse(benchmark::State& state) {
    const std::string& text = LargeDocument();
    const simdjson::padded_string padded(text);
    simdjson::dom::parser parser;
    for (auto _ : state) {
        if (!ParseFloor(state, parser, padded))
            break;
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
// Wall time and the whole process's CPU time (the load's workers included) beside each other.
BENCHMARK(BM_SimdjsonDomParse)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The text as the packet cipher hands it over: with a little room after it. Making it is the cipher's
// work, not the load's, and the bare parses read their text where it lies.
std::string HandedOver(const std::string& text) {
    std::string copy;
    copy.reserve(text.size() + 64);
    copy.assign(text);
    return copy;
}

// The holder's tables freed, as before the client's start-up load.
void EmptyTables(InitGameManager* holder) {
    MasterTables previous;
    std::swap(static_cast<MasterTables&>(*holder), previous);
}

// One whole load of `text` into the holder; false, with the case skipped, when it fails.
bool LoadInto(benchmark::State& state, InitGameManager* holder, std::string text) {
    auto loader = holder->MakeLoader(std::move(text));
    while (loader->Step()) {
    }
    if (loader->state() != MasterDataLoader::State::Succeeded) {
        state.SkipWithError(loader->errorMessage().c_str());
        return false;
    }
    return true;
}

// The load of the text, `emptyFirst` freeing the holder's tables untimed before each one.
void LoadMasterData(benchmark::State& state, bool emptyFirst) {
    const std::string& text = LargeDocument();
    engine::Engine engine;
    InitGameManager* holder = InitGameManager::Ins();
    for (auto _ : state) {
        state.PauseTiming();
        std::string copy = HandedOver(text);
        if (emptyFirst)
            EmptyTables(holder);
        state.ResumeTiming();
        if (!LoadInto(state, holder, std::move(copy)))
            break;
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["units"] = static_cast<double>(holder->data_r_unit_list.size());
}

// Into empty tables, as the client's start-up load: freeing earlier tables is no part of a load.
void BM_MasterDataLoad(benchmark::State& state) {
    LoadMasterData(state, true);
}
BENCHMARK(BM_MasterDataLoad)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// Over full tables, as a reload: the tables of the load before last are freed beside it.
void BM_MasterDataReload(benchmark::State& state) {
    LoadMasterData(state, false);
}
BENCHMARK(BM_MasterDataReload)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

using overfloor::Clocks;
using overfloor::Median;
using overfloor::Now;

// The floor and the load (into empty tables) one right after the other in each iteration, so that
// what else the machine runs weighs on both alike, where the cases above run seconds apart: the load's
// wall and whole-process CPU time over the floor's, the median of the iterations. The time shown is
// the load's wall time.
void LoadOverFloor(benchmark::State& state, const std::string& text) {
    const simdjson::padded_string padded(text);
    simdjson::dom::parser parser;
    engine::Engine engine;
    InitGameManager* holder = InitGameManager::Ins();
    std::vector<double> wall;
    std::vector<double> cpu;
    for (auto _ : state) {
        std::string copy = HandedOver(text);
        EmptyTables(holder);
        const Clocks start = Now();
        if (!ParseFloor(state, parser, padded))
            break;
        const Clocks parsed = Now();
        if (!LoadInto(state, holder, std::move(copy)))
            break;
        const Clocks loaded = Now();
        state.SetIterationTime(loaded.wall - parsed.wall);
        wall.push_back((loaded.wall - parsed.wall) / (parsed.wall - start.wall));
        cpu.push_back((loaded.cpu - parsed.cpu) / (parsed.cpu - start.cpu));
    }
    if (!wall.empty()) {
        state.counters["wall_x_floor"] = Median(wall);
        state.counters["cpu_x_floor"] = Median(cpu);
    }
    state.counters["MB"] = static_cast<double>(text.size()) / (1024 * 1024);
}

void BM_MasterDataLoadOverFloor(benchmark::State& state) {
    LoadOverFloor(state, LargeDocument());
}
BENCHMARK(BM_MasterDataLoadOverFloor)->Unit(benchmark::kMillisecond)->UseManualTime();

// The same at the sample's own size, where a fixed cost of the load weighs far more than at 20 MB.
void BM_SampleMasterDataLoadOverFloor(benchmark::State& state) {
    LoadOverFloor(state, SampleDocument());
}
BENCHMARK(BM_SampleMasterDataLoadOverFloor)->Unit(benchmark::kMillisecond)->UseManualTime();

// Where the load's time goes: the document's index alone, then every list walked with no record made.
void BM_RowDocumentIndex(benchmark::State& state) {
    const std::string& text = LargeDocument();
    for (auto _ : state) {
        state.PauseTiming();
        std::string copy = HandedOver(text);
        state.ResumeTiming();
        rows::RowDocument document(std::move(copy), "");
        benchmark::DoNotOptimize(document);
    }
}
BENCHMARK(BM_RowDocumentIndex)->Unit(benchmark::kMillisecond);

void BM_RowDocumentWalk(benchmark::State& state) {
    const std::string& text = LargeDocument();
    size_t rowsSeen = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::string copy = HandedOver(text);
        state.ResumeTiming();
        rows::RowDocument document(std::move(copy), "");
        for (const auto& table : master::DocumentTables()) {
            document.EachRow(
                table.key, [](size_t) {}, [&rowsSeen](const rows::Row&) { ++rowsSeen; });
        }
    }
    benchmark::DoNotOptimize(rowsSeen);
}
BENCHMARK(BM_RowDocumentWalk)->Unit(benchmark::kMillisecond);

}  // namespace
