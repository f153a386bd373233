// The popup of one piece in full: an owned piece (name, main stat, sub options, enchantment, lock,
// branch and weapon limits, or a special piece's fixed stats and skill text) or a master row, read
// only. Lock goes to the server; enhance and enchant go out as events to whichever screen listens.
#pragma once

#include <optional>

#include "app/scene/ScreenCtr.h"
#include "data/master/EquipRecords.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "units/SceneEventBus.h"
#include "units/p_equip.h"

class EquipInfoCtr : public ScreenCtr<EquipInfoCtr> {
  public:
    static constexpr float kHiddenX = -3000.0f;

    std::optional<p_equip> equip;
    std::optional<r_equip> equipRow;

    bool isChange() const { return change_; }
    void isChange(bool on) { change_ = on; }
    bool isDrag() const { return drag_; }
    void isDrag(bool on) { drag_ = on; }
    bool isImplant() const { return implant_; }
    void isImplant(bool on) { implant_ = on; }

    // The lobby's instance (csLoadMainPage's equipInfo) with this controller; nullptr outside the lobby.
    static EquipInfoCtr* OfLobby();

    void Awake() override;
    // Finds its objects and listens on the scene's equipment bus; the host binds it (Parts) at
    // creation, as the popup may stay hidden until first shown.
    void BindParts() override;
    // The main inventory's cells: an owned piece.
    void SetEquipInfo2(const p_equip& piece);
    // The item popups: an owned piece, with the change labels and the change mode.
    void SetEquipInfo(const p_equip& piece);
    void SetEquipInfo(const r_equip& row);

    engine::GameObject* GetEnhanceButtonTrnasform();
    void EquipEnhanceForTutorial();

    void ClickEnhanceButton(engine::GameObject* button);
    void ClickEnchantButton(engine::GameObject* button);
    void ClickChangeButton(engine::GameObject* button);
    void ClickLockButton(engine::GameObject* button);
    void OnLockResult(int code, const p_equip* piece);
    void ClosePopup(engine::GameObject* button);
    bool lockSending() const { return lockSending_; }

  private:
    void OnEquipEvent(EquipEventType type);
    void CloseByBack();
    void Owned(const p_equip& piece, bool forChange);
    void HideAll();
    void Frame(float width, float height);
    void LockSprite(engine::GameObject* layout, int isLock);
    void Open();

    engine::GameObject* root_ = nullptr;
    bool change_ = false;
    bool drag_ = false;
    bool implant_ = false;
    bool lockSending_ = false;
    bool closing_ = false;
};
