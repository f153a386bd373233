// AreaBattleReadyCtr: the small ready page of one area: its name and one of the player's four main
// decks, switched by four buttons; the start button plays the area's start dialogue when it has not
// been seen and then enters the battle with the chosen deck.
#pragma once

#include <array>
#include <optional>

#include "data/master/WorldRecords.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/OnePress.h"

class UnitCardCtr;

class AreaBattleReadyCtr : public engine::Component {
  public:
    void Awake() override;

    void Init_AreaBattleReady(const r_area& area);
    void OnClickDeckSelect(engine::GameObject* button);
    void OnClickBattleStart(engine::GameObject* button);
    void OnClickBack(engine::GameObject* button);

    std::optional<r_area> area;
    int deckNumber = 1;
    // The unit uid each card shows (0 for an empty card).
    const std::array<int, 5>& shownUnits() const { return shownUnits_; }

  private:
    void ShowDeck();
    engine::Routine CoEnter();
    engine::Routine CoBattle();

    std::array<engine::Ref<UnitCardCtr>, 5> unitCards_{};
    std::array<int, 5> shownUnits_{};
    engine::kit::OnePress entering_;                      // the battle's entry on its way
    std::optional<engine::kit::OnePress::Hold> entered_;  // an entry taken: the battle loads
};
