// The few master-data lookups of the sign-in and the downloads, kept in a file of their own so the
// start screen's code does not need the whole master-table set.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "data/master/WorldRecords.h"

namespace start_scene {

// Voice ids of the title voices (voice kind TITLE), in table order.
std::vector<int> TitleVoiceIds();
// Every shop id of the master shop table.
std::vector<int> ShopIds();
// The area row of `areaId`, or none.
const r_area* FindArea(int areaId);
// The first line (type 2, order 1) of dialogue `dialogueId`, or none.
std::optional<int> FirstDialogueLine(int dialogueId);
// Puts the player's nickname into the dialogue texts.
void DialoguePlayerNickNameAdd(std::string_view nickname);

}  // namespace start_scene
