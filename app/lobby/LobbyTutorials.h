// Which lobby tutorial the player's current tutorial step starts: a guided popup, a notice that sends
// the player to the scene where the tutorial goes on, or the opening battle.
#pragma once

#include <string>

#include "data/player/p_content_open.h"

namespace lobby {

enum class TutorialEntryKind {
    NONE,
    ADV_BATTLE,  // the opening battle
    POPUP,       // a tutorial popup made under the lobby
    NOTICE,      // the ready-to-touch notice whose touch loads a scene
};

struct LobbyTutorial {
    int kind = 0;            // the tutorial id
    const char* entry = "";  // "TutorialGacha", ...
    TutorialEntryKind what = TutorialEntryKind::NONE;
    const char* flag = nullptr;    // the content-open flag that must be 1; none: no test
    const char* prefab = nullptr;  // POPUP: the template entry
    int startStep = 0;             // POPUP: the start step; -1: the record's "tutorial2"
    const char* scene = nullptr;   // NOTICE: the scene loaded on touch
};

// The lobby tutorial of a tutorial id; none for the kinds that start nothing in the lobby.
const LobbyTutorial* FindLobbyTutorial(int tutorialId);

struct TutorialChoice {
    const LobbyTutorial* tutorial = nullptr;  // what runs; none: nothing runs
    bool lobbyMusic = false;                  // the lobby music starts first
};
// `rowExists`: the master data has an r_tutorial row for the id. The music starts for every found
// row but the opening battle, before the flag is tested.
TutorialChoice ChooseLobbyTutorial(int tutorialId, bool rowExists, const p_content_open& open);

}  // namespace lobby
