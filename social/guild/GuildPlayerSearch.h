// The player search of the requests page's search tab and of the standalone search panels: the two
// kind buttons, the input's limit, default text and hint, the search call and the result table.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "social/guild/GuildRecords.h"
#include "social/guild/GuildRules.h"
#include "units/p_unit.h"

namespace guild_search {

// Where one search area's widgets lie under its root.
struct Widgets {
    std::string nicknameButton, idButton, input, hint;
};

// 18 characters for a nickname, 9 for an account id.
int InputLimit(guild_rules::SearchKind kind);
// The input takes the kind's limit and is emptied.
void ResetInput(engine::GameObject* root, const Widgets& w, guild_rules::SearchKind kind);
// The kind's button selected and the other not, the input's default text and the hint for the kind,
// the hint shown where the results will be.
void ShowKind(engine::GameObject* root, const Widgets& w, guild_rules::SearchKind kind);
// The text the player typed.
std::string InputText(engine::GameObject* root, const Widgets& w);
// Asks the server for the players (by account id, or by nickname); the caller reads
// GuildDataManager::Get_InvitationSearch_Bool and the result lists afterwards. `text` passed the
// input tests.
engine::Routine Search(guild_rules::SearchKind kind, std::string text);
// Lays a result table out at once, its scroll view back at the top, the rows entering one by one.
void LayOut(engine::GameObject* table);

// The last search's players, each with the unit the reply gives at its place (the reply lists the
// units in the order of the results; a result past the units shows none).
struct Found {
    std::vector<p_guild_invitation_search> results;
    std::vector<std::optional<p_unit>> units;
};
Found LastFound();
// One candidate row a player found under `table` ("Candidate0", ...), each laying the table out
// again through `relayout` when it leaves; the rows made, in order.
std::vector<engine::GameObject*> MakeCandidateRows(engine::GameObject* table, const Found& found,
                                                   std::function<void()> relayout);

}  // namespace guild_search
