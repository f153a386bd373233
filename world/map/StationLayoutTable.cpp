#include "world/map/StationLayoutTable.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Debug.h"

namespace {

std::vector<engine::Vector2> Points(const nlohmann::json& list) {
    std::vector<engine::Vector2> points;
    for (const auto& p : list)
        points.push_back({p.at(0).get<float>(), p.at(1).get<float>()});
    return points;
}

}  // namespace

StationLayoutTable StationLayoutTable::Parse(std::string_view text) {
    const nlohmann::json doc = nlohmann::json::parse(text);
    StationLayoutTable table;
    const auto& layouts = doc.at("layouts");
    for (const auto& [id, name] : doc.at("continents").items())
        table.continents_[std::stoi(id)] = Points(layouts.at(name.get<std::string>()));
    const auto& dotLists = doc.at("dotLists");
    for (const auto& [id, ref] : doc.at("stations").items()) {
        // "<dot list>:<station number 1..8>"
        const std::string where = ref.get<std::string>();
        const size_t colon = where.find(':');
        const auto& list = dotLists.at(where.substr(0, colon));
        table.stations_[std::stoi(id)] = Points(list.at(std::stoi(where.substr(colon + 1)) - 1));
    }
    return table;
}

const StationLayoutTable& StationLayoutTable::Ins() {
    static const StationLayoutTable table = [] {
        auto text = engine::Resources::Load<engine::TextAsset>(kResourcePath);
        if (!text) {
            engine::Debug::LogError("StationLayoutTable");
            return StationLayoutTable();
        }
        try {
            return Parse(text->text);
        } catch (const std::exception& e) {
            engine::Debug::LogError(std::string("StationLayoutTable ") + e.what());
            return StationLayoutTable();
        }
    }();
    return table;
}

const std::vector<engine::Vector2>* StationLayoutTable::ContinentStationPositions(int continent_id) const {
    auto it = continents_.find(continent_id);
    return it == continents_.end() ? nullptr : &it->second;
}

const std::vector<engine::Vector2>* StationLayoutTable::StationLinePositions(int station_id) const {
    auto it = stations_.find(station_id);
    return it == stations_.end() ? nullptr : &it->second;
}
