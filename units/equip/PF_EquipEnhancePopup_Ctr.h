// The popup in which a piece is enhanced with the four enhancement materials: the preview of the
// level, experience, main value, active sub options and gold cost, the request, and the result panel
// with what the server returned.
#pragma once

#include <array>
#include <functional>
#include <optional>

#include "app/scene/ScreenCtr.h"
#include "data/master/EquipRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "units/p_equip.h"

namespace engine {
class ParticleSystem;
}

class PF_EquipEnhancePopup_Ctr : public ScreenCtr<PF_EquipEnhancePopup_Ctr> {
  public:
    static constexpr int kMaxEnhanceLevel = 20;
    static constexpr int kFirstMaterial = 740501;  // slot i spends item 740501 + i
    static constexpr int kEnhanceTutorialStep = 891008;
    // The levels from which sub options 1 to 3 are active.
    static constexpr std::array<int, 3> kSubThresholds = {5, 10, 15};

    void SetEndAction(std::function<void()> action) { endAction_ = std::move(action); }
    void Awake() override;
    void InitPopup(const p_equip& piece);
    // A press on a slot adds one at once and, held past half a second, one more every 0.2 s; a press
    // on its delete button takes them off the same way.
    static constexpr float kHoldDelay = 0.5f;
    static constexpr float kRepeatSeconds = 0.2f;
    void OnPressMaterial(int slot, bool pressed);
    void OnPressDelete(int slot, bool pressed);
    void ChangeCount(int slot, int delta);
    void OnClickCancel();
    void ClickEnhance();
    void OnEnhanceResult(int code, const p_equip* piece);
    void CloseResultPanel();
    void CloseImmediately();
    // The background's and the back key's close: the popup folds away, then hides.
    void ClosePopupEffect();
    // The equipment enhancement tutorial's hooks: the first material slot and the enhance button it
    // points at, one of a material chosen (at most the owned amount), and the popup put away.
    engine::GameObject* TutorialEnhanceMatrialTrn() const;
    engine::GameObject* TutorialEnhanceBtnTrn() const;
    void TutorialAddMat(int slot, int amount);
    void TutorialBattlePath3Start();

    const p_equip& targetEquip() const { return *target_; }
    const p_equip& previewEquip() const { return *preview_; }
    int selectedCount(int slot) const { return counts_[static_cast<size_t>(slot)]; }
    int Cost() const;
    bool isEnhancing() const { return enhancing_; }
    const std::array<bool, 3>& newSubOptions() const { return newSubOptions_; }

  private:
    void SetMaterials();
    void UpdateExpPreview();
    void UpdateCost();
    void UpdateButtons();
    void ShowBefore(const p_equip& piece);
    void ShowAfter(const p_equip& piece);
    void FillResult(const p_equip& before, const p_equip& after);
    void OpenResultPanel();
    int Owned(int slot) const;
    int Total() const;
    engine::Routine EnhanceRoutine();
    engine::Routine EffectRoutine();
    void EnhanceTutorialStep();
    engine::Routine HoldDelay();
    engine::Routine AddHoldRoutine(int slot);
    engine::Routine RemoveHoldRoutine(int slot);
    engine::Routine IconBumpRoutine(int times);
    engine::Routine ResultBeamRoutine();
    void MoveGauge(int exp, int level, float target);
    engine::TweenPtr FillTween(float to, float seconds);
    void StopGauge();
    void StopHold(engine::Coroutine& hold);
    void StopPresentation();
    void HideNow();
    bool closing_ = false;
    engine::ParticleSystem* MaterialEffect(int slot) const;

    std::optional<p_equip> target_;
    std::optional<p_equip> preview_;
    std::optional<r_equip_grow> grow_;
    std::array<int, 4> points_{};
    std::array<int, 4> counts_{};
    std::array<bool, 3> newSubOptions_{};
    bool enhancing_ = false;
    // The accepted enhancement's result sequence: the button takes no press until the result has
    // shown, as the choice it would send is the one just spent.
    engine::Coroutine result_{};
    bool levelRose_ = false;
    std::function<void()> endAction_;
    engine::Coroutine addHold_{};
    engine::Coroutine removeHold_{};
    // What the gauge showed last, and its two tweens: the run through the levels passed, then the fill.
    int lastShownExp_ = 0;
    int lastShownLevel_ = 0;
    engine::TweenPtr stepTween_;
    engine::TweenPtr fillTween_;
};
