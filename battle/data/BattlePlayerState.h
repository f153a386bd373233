// The player's tutorial progress as the battle reads it (the player record's `tutorial` and
// `tutorial2`); 0, 0 when no player record is loaded.
#pragma once

struct PlayerTutorialState {
    int tutorial = 0;
    int tutorial2 = 0;
};

PlayerTutorialState CurrentPlayerTutorial();
// tutorial2 + 1 on the player record (the skill-use tutorial's eighth step moves itself on).
void AdvancePlayerTutorial2();
