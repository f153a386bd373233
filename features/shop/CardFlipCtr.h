// One result card: face down, it can appear with a small animation and flip open with sound and
// light. The gacha result sets its cards up from drawn units, the incubation page from equipment;
// the owner of a card row finds the cards among its children.
#pragma once

#include <functional>
#include <optional>

#include "data/master/UnitRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "units/p_equip.h"

namespace engine {
class GameObject;
class ParticleSystem;
class SkeletonAnimation;
}  // namespace engine

// One drawn unit of a character draw: its master id and whether the player did not own it before.
struct cgacha_result {
    int unit_id = 0;
    int is_new = 0;
};

class CardFlipCtr : public engine::Component {
  public:
    void Awake() override;

    // Equipment; none hides the card. A tap flips it.
    void InitItem(const p_equip* equipment, std::function<void()> completion);
    // A drawn unit; returns its "rare_type", or 0 (card hidden) when the unit table lacks it. The
    // unit form binds no tap: its owner flips it with a delay.
    int InitItem(const cgacha_result& drawn, std::function<void()> completion);

    bool CheckOpen() const { return isOpen_; }
    // The tap handler of the equipment form: a flip without delay, for a card with an aura.
    void FilpCard(engine::GameObject* tapped);
    // Flips after `delay` seconds; nothing while the card is flipping, open or appearing.
    void FilpCard(float delay);
    // Edge-on (scale (0, 1, 0)), then back to full size after the delay.
    void SetHidePiece();
    void AppearPiece(float delay);
    // To the row's origin, then faded in and moved home again.
    void SetHide();
    void AppearEffect(float delay);

    bool tappable() const { return tappable_; }
    bool isFigure() const { return isFigure_; }
    engine::GameObject* aura() const;
    const r_unit* shownUnit() const { return shownUnit_ ? &*shownUnit_ : nullptr; }

  private:
    engine::Routine FlipRoutine(float delay);
    engine::Routine AppearPieceRoutine(float delay);
    engine::Routine AppearEffectRoutine(float delay);
    void SetTappable(bool on);
    void ShowAura(engine::GameObject* next);
    void PlayAura();
    bool RareCard() const;

    bool isOpen_ = false;
    bool isFigure_ = false;
    bool tappable_ = false;
    bool equipmentForm_ = false;
    engine::Ref<engine::GameObject> aura_;
    std::function<void()> onOpened_;
    engine::Vector3 homePosition_;
    std::optional<p_equip> shownEquip_;
    std::optional<r_unit> shownUnit_;
};
