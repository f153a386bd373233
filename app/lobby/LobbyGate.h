// What the lobby's gate page shows, worked out from the records held: the supply count, the daily
// entries left at the simulator room, the lost library and the day-of-week dungeons, the locks and
// today's dungeons. The page itself (csLoadMainPage) only writes this onto its objects.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "data/master/WorldRecords.h"
#include "data/player/ProgressRecords.h"
#include "data/player/p_content_open.h"
#include "engine/platform/DateTime.h"

namespace lobby {

inline constexpr int kSimulatorRoomQuest = 352101;
inline constexpr int kLostLibraryQuest = 352102;
inline constexpr int kDungeonStation = 322103;

// Expedition slots by player level: 2 below 40, 3 from 40 to 59, 4 from 60 on.
int SupplySlotCount(int playerLevel);

struct GateCount {
    int remaining = 0;
    int limit = 0;
};
// "[6f6f6f]" remaining "/" limit on a locked gate, "[FD4E4E]" remaining "[9fa8bd]/" limit otherwise.
std::string GateCountLabel(const GateCount& count, bool locked);

struct GateInputs {
    int playerLevel = 0;
    int runningSupplies = 0;
    p_content_open open;
    const std::vector<r_quest>* quests = nullptr;
    std::optional<p_daily_quest> daily;
    engine::DayOfWeek today = engine::DayOfWeek::Sunday;
};

struct GateView {
    std::string supplyCount;
    GateCount simulator, library, dungeon;
    bool supplyLocked = false, produceLocked = false, simulatorLocked = false, libraryLocked = false,
         dungeonLocked = false;
    bool simulatorBadge = false, libraryBadge = false;
    // The exploration button's badge is only ever shown from here, never hidden.
    bool explorationBadge = false;
    std::array<bool, 4> dayMarkers{};  // "Item0".."Item3"
    std::vector<const r_quest*> todaysDungeons;
};

GateView ComputeGates(const GateInputs& in);

// The column of `day` in a quest row (`sun` for Sunday ...).
int DayColumn(const r_quest& quest, engine::DayOfWeek day);

}  // namespace lobby
