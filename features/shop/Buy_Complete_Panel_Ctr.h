// The full-screen panel of a unit that has joined the player (a star reward of the story): her
// figure, rarity mark and name, brought in by a short appearance sequence.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/scene/ScreenCtr.h"
#include "data/master/UnitRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/tween/Sequence.h"

class Buy_Complete_Panel_Ctr : public ScreenCtr<Buy_Complete_Panel_Ctr> {
  public:
    // The look of a "birth_rare_type"; none for another value (the panel keeps its look).
    struct Rarity {
        const char* grade;
        const char* prefix;
        const char* background;
    };
    static std::optional<Rarity> RarityOf(int birthRareType);

    // Shows the character-story popups waiting for the player when the panel closes.
    std::function<void()> playOpenStoryPopup;

    void Awake() override;
    void Init_Buy_Complete_Panel(const r_unit& unit);
    void Close(engine::GameObject* tapped = nullptr);
    const r_unit* unitData() const { return unit_ ? &*unit_ : nullptr; }

  private:
    engine::Routine Appear();
    // Ends a sequence still on its way and puts what it moves back where the panel starts from.
    void StopAppearing();

    void BindParts() override;
    std::optional<r_unit> unit_;
    engine::Coroutine appear_;
    engine::SequencePtr finale_;
    engine::Vector3 decoHome_;  // where the decoration behind the rarity mark rests
};
