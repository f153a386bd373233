// The shelter page of the lobby: four section tabs over the junk market screen, which it makes on
// first use and shows a section of after fetching the player's junk market row.
#pragma once

#include "app/scene/ScreenCtr.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class JunkmarketCtr;

class ShelterCtr : public ScreenCtr<ShelterCtr> {
  public:
    void OpenShelter();
    void ClickTab(int index);
    void Close(engine::GameObject* tapped);

    engine::Ref<JunkmarketCtr> junkmarket;
    int selectedTab = 0;
    // Set when the page is made; cleared by the first junk market reply the page receives.
    bool waiting = true;

  private:
    void FindWidgets();
    engine::Routine ShowSection(int index);
};
