// The lobby's synchronisation call: the player's daily state, refreshed on every entry into the lobby.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "boot/RowList.h"
#include "boot/RowReader.h"
#include "boot/ServerCall.h"

class UserDataManager;

namespace lobby {

inline constexpr const char* kSyncPath = "api/MainScene/ServerCommunicationIntegrationEX";

// Merges the reply into the player data key by key. A key that is missing, not a list, or holds a
// row that does not read leaves its data as it was and the merge goes on with the next key; the
// skipped keys are returned in reply order. Lists of other managers go through the player data's
// hand-off registry. The call reads the reply by simdjson; a tree reply merges alike.
std::vector<std::string> MergeLobbySync(UserDataManager& users, const rows::Tables& reply);

// How many unreadable replies, and how many refusals, the lobby asks again for before it goes on
// with the data it holds.
inline constexpr int kSyncTries = 3;

// The call on the common road: "player_uid" only; a reply whose "data" carries a code other than 1
// merges nothing. A lost reply is offered again from the network popup, an unreadable one up to
// kSyncTries times. `done` runs however each attempt ended.
ServerCall LobbySyncCall(UserDataManager& users, std::function<void(const ServerCallResult&)> done);

}  // namespace lobby
