// The rules of the ready-to-battle screen that do not need the screen: which stored setting keeps
// the deck of a kind of stage, the enemy list of a stage's waves, the stage record a dungeon row
// makes, the entries left today, and the deck checks the scenes make before a battle.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "battle/prep/enemy_entry.h"
#include "data/master/WorldRecords.h"
#include "data/player/ProgressRecords.h"
#include "units/DeckRecords.h"
#include "units/p_unit.h"

namespace ready_rules {

// The template has this many enemy entries; a stage lists no more.
inline constexpr int kEnemyEntries = 16;
// The highest tutorial step during which the ready screens always use (and store) deck 1.
inline constexpr int kFirstDeckTutorialEnd = 891009;

// The key of the stored setting that remembers the deck of this kind of stage; empty for the kinds
// that always use deck 1 and store nothing. `daily`: today's entries (for the simulator room).
std::string LastDeckKey(const r_area& area, const std::optional<p_daily_quest>& daily);
// The key of a dungeon row opened in dungeon mode.
std::string LastDeckKey(const r_dungeon& dungeon);

// Whether the player is still in the first tutorial steps that pin deck 1. A finished player's
// tutorial value is 0, which does not count: their last deck is kept.
bool TutorialPinsFirstDeck(int tutorial);

// The enemies of the waves of `areaId` (a dungeon's waves carry its dungeon_id): every boss once per
// position it holds, then every other unit once, at the highest level met, in first-met order. A
// position whose unit id has no master row is skipped. At most kEnemyEntries entries.
std::vector<enemy_entry> EnemyList(int areaId, const std::vector<r_field>& fields,
                                   const std::vector<r_unit>& units);

// The stage record a dungeon row stands for on the ready screen and in the battle.
r_area AreaFromDungeon(const r_dungeon& dungeon);

// Entries left today for a quest dungeon: the quest's daily limit (its "unit_id" column) less the
// count used in the slot of quests 03 to 05 that holds its quest_id; 5 - quest05_count without a
// quest row.
int DungeonEntriesLeft(const r_dungeon& dungeon, const std::optional<p_daily_quest>& daily,
                       const std::vector<r_quest>& quests);
// False when a simulator-room or library stage has no entry left today (slots 01 and 02).
bool DailyStageHasEntries(const r_area& area, const std::optional<p_daily_quest>& daily,
                          const std::vector<r_quest>& quests);

// True when some slot of the deck holds a unit the player owns.
bool DeckHasOwnedUnit(const p_deck& deck, const std::vector<p_unit>& owned);
// The owned unit of that uid; none for 0 or a unit no longer owned.
const p_unit* OwnedUnit(int unitUid, const std::vector<p_unit>& owned);

// The index-th main deck (deck_type 1) of the list, counting from 0; none when there are fewer.
p_deck* MainDeckAt(std::vector<p_deck>& decks, int index);

// The attribute sprite of the ready screens ("type_2_L" earth, "type_1_L" water, "type_3_L" wind);
// empty for another value.
std::string AttributeSprite(int attribute);
// The branch sprite ("type_icon_4" .. "type_icon_6" for 130201 .. 130203); empty for another value.
std::string BranchSprite(int branch);

}  // namespace ready_rules
