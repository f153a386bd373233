// The arena's rename popup for one of the four main decks: the same rule and the same stored names
// as the deck editor's own rename, so a deck carries one name everywhere.
#pragma once

#include "app/scene/ScreenCtr.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class DeckNameChangePopup : public ScreenCtr<DeckNameChangePopup> {
  public:
    void PopupDeckNameChange(int deckIndex);
    void OnConfirm();
    void Close();

    int deckIndexToRename = 0;
};
