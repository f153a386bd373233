// The start of a story battle, shared by the main story and the side story: the search entries, the
// capsule and deck checks, the stored deck and continent, the area's start dialogue, the battle's
// announcement and the battle scene. A refusal takes the wait indicator down and puts the ready
// screen back where the player left it.
#pragma once

#include "data/master/WorldRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "units/DeckRecords.h"

namespace world {

enum class SearchGate { Go, NoneLeft, CanBuy };
// A search area with no entries left can be bought more of only while it has resets left; an area
// without a search record counts as having entries.
SearchGate CheckSearchEntries(const r_area& area);
int SearchEntriesLeft(int area_id);
// The ready screen's "Ticket/Count_Txt" after a purchase.
void ShowSearchEntries(engine::GameObject* ready, int area_id);

// At least one of the deck's slots holds a unit the player owns.
bool DeckHasOwnedUnit(const p_deck& deck);

// Run on `host`; `ready` is the ready-to-battle screen. One start at a time: while one is under way
// (from the press until a refusal puts the ready screen back, or, once the entry is accepted, until
// its host goes with the scene) another start does nothing.
engine::Routine StartStoryBattle(engine::Component* host, r_area area, p_deck deck,
                                 engine::GameObject* ready);
engine::Routine EnterStoryBattle(engine::Component* host, engine::GameObject* ready);
bool StoryBattleStarting();
// The wait indicator down and the ready screen shown at its place.
void RestoreReadyScreen(engine::GameObject* ready);

}  // namespace world
