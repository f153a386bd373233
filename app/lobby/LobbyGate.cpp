/*
 * Turns the player's records and the quest table into a GateView that a page can write out without
 * further rules. ComputeGates reads nothing but its GateInputs: locks come from the open flags,
 * room counts from one quest row each, and the dungeon figures from the station's rows combined
 * with the daily record. Absent quests or an absent daily record are replaced by empty defaults.
 * The view keeps pointers into the quest list it was given, so that list must stay alive and
 * unchanged while the view is used.
 */
#include "app/lobby/LobbyGate.h"

#include <algorithm>

namespace lobby {
namespace {

const r_quest* QuestById(const std::vector<r_quest>& quests, int questId) {
    for (const r_quest& quest : quests) {
        if (quest.quest_id == questId)
            return &quest;
    }
    return nullptr;
}

// A room quest's count: its limit is the row's unit_id; a missing row counts nothing.
GateCount RoomCount(const std::vector<r_quest>& quests, int questId, int used) {
    const r_quest* quest = QuestById(quests, questId);
    if (!quest)
        return {};
    // A unit_id of 3 with 1 used gives 2 of 3. The difference is not clamped, so a used count
    // above the limit shows as negative.
    return {quest->unit_id - used, quest->unit_id};
}

}  // namespace

int SupplySlotCount(int playerLevel) {
    if (playerLevel < 40)
        return 2;
    if (playerLevel < 60)
        return 3;
    return 4;
}

std::string GateCountLabel(const GateCount& count, bool locked) {
    if (locked)
        return "[6f6f6f]" + std::to_string(count.remaining) + "/" + std::to_string(count.limit);
    return "[FD4E4E]" + std::to_string(count.remaining) + "[9fa8bd]/" + std::to_string(count.limit);
}

int DayColumn(const r_quest& quest, engine::DayOfWeek day) {
    switch (day) {
        case engine::DayOfWeek::Sunday:
            return quest.sun;
        case engine::DayOfWeek::Monday:
            return quest.mon;
        case engine::DayOfWeek::Tuesday:
            return quest.tue;
        case engine::DayOfWeek::Wednesday:
            return quest.wed;
        case engine::DayOfWeek::Thursday:
            return quest.thu;
        case engine::DayOfWeek::Friday:
            return quest.fri;
        case engine::DayOfWeek::Saturday:
            return quest.sat;
    }
    return 0;
}

GateView ComputeGates(const GateInputs& in) {
    static const std::vector<r_quest> kNoQuests;
    // The empty list is static because the reference needs something that outlives this line.
    const std::vector<r_quest>& quests = in.quests ? *in.quests : kNoQuests;
    const p_daily_quest daily = in.daily.value_or(p_daily_quest{});
    GateView view;

    view.supplyLocked = in.open.supply == 0;
    view.produceLocked = in.open.produce == 0;
    view.simulatorLocked = in.open.simulator_room == 0;
    view.libraryLocked = in.open.lost_library == 0;
    view.dungeonLocked = in.open.dungeon == 0;

    view.supplyCount = "[f17bff]" + std::to_string(in.runningSupplies) + "[9fa8bd]/" +
                       std::to_string(SupplySlotCount(in.playerLevel));

    view.simulator = RoomCount(quests, kSimulatorRoomQuest, daily.quest_count[0]);
    // The open flag is tested too, since a locked room can still have entries left.
    view.simulatorBadge = view.simulator.remaining >= 1 && in.open.simulator_room != 0;
    view.library = RoomCount(quests, kLostLibraryQuest, daily.quest_count[1]);
    view.libraryBadge = view.library.remaining >= 1 && in.open.lost_library != 0;
    view.explorationBadge = view.simulatorBadge || view.libraryBadge;

    std::vector<const r_quest*> station;
    for (const r_quest& quest : quests) {
        if (quest.station_id == kDungeonStation)
            station.push_back(&quest);
    }
    // The position after sorting picks the daily record's slot below, so the order must not depend
    // on how the master table is arranged.
    std::stable_sort(station.begin(), station.end(),
                     [](auto* a, auto* b) { return a->quest_id < b->quest_id; });
    // Slots 0 and 1 of the daily record belong to the two rooms, so station rows 0 to 2 use slots
    // 2 to 4. A named quest with unit_id 2 and a count of 1 adds 2 to the limit and 1 to the
    // remaining entries.
    for (size_t i = 0; i < 3 && i < station.size(); ++i) {
        if (DayColumn(*station[i], in.today) <= 0)
            continue;
        // The entries allowed come from the quest the player's daily record names in this slot.
        const r_quest* named = QuestById(quests, daily.quest_id[2 + i]);
        if (!named)
            continue;
        view.dungeon.limit += named->unit_id;
        view.dungeon.remaining += named->unit_id - daily.quest_count[2 + i];
    }

    for (const r_quest* quest : station) {
        if (DayColumn(*quest, in.today) == 1)
            view.todaysDungeons.push_back(quest);
    }
    for (const r_quest* quest : view.todaysDungeons) {
        // The markers do not follow the id order: 362102 sets the third and 362103 the second.
        if (quest->quest_id == 362101)
            view.dayMarkers[0] = true;
        if (quest->quest_id == 362102)
            view.dayMarkers[2] = true;
        if (quest->quest_id == 362103)
            view.dayMarkers[1] = true;
    }
    view.dayMarkers[3] = !view.todaysDungeons.empty();
    return view;
}

}  // namespace lobby
