// The static layout of the station maps, as data ("World/StationLayoutTable", a JSON text resource): for
// a map continent id the nine map positions (the eight stations in master order, then the dungeon
// station), and for a map station id up to eight positions of its line dots relative to its marker,
// (0, 0) for no dot. Continents and stations that share a layout name it.
#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

class StationLayoutTable {
  public:
    static constexpr std::string_view kResourcePath = "World/StationLayoutTable";

    // The table read from the resource once; an unreadable resource gives an empty table and a log line.
    static const StationLayoutTable& Ins();
    // Reads a table from its JSON text; throws nlohmann::json errors on a malformed text.
    static StationLayoutTable Parse(std::string_view text);

    // Nine positions, or null for a continent without a layout.
    const std::vector<engine::Vector2>* ContinentStationPositions(int continent_id) const;
    // Up to eight dot positions, or null for a station without an entry.
    const std::vector<engine::Vector2>* StationLinePositions(int station_id) const;

  private:
    std::map<int, std::vector<engine::Vector2>> continents_;
    std::map<int, std::vector<engine::Vector2>> stations_;
};
