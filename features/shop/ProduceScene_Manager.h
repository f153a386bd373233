// The gacha overlay: one object laid over the current scene by the quick-move bar, holding the
// character gacha screen on its child "Gacha". It plays the shop music while open and takes itself
// down by the back key, the top bar's back button, the result screen or the scene manager.
#pragma once

#include "app/scene/ScreenCtr.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class GachaCtr;
class RewardPopupCtr;

class ProduceScene_Manager : public ScreenCtr<ProduceScene_Manager> {
  public:
    static constexpr int kMusic = 921002;

    // The open overlay, or none; never made here.
    static ProduceScene_Manager* Ins();

    engine::Ref<GachaCtr> gachaCtr;
    engine::Ref<RewardPopupCtr> rewardPopup;
    int previousBGM = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The back-key handler the screen registers: off the list, then the overlay closes.
    void SceneMove(engine::GameObject* tapped = nullptr);
    void DestroyGacha();

  private:
    bool destroyed_ = false;
};
