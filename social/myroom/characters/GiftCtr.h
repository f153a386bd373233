// Gifts to the room characters: the gift window (the player's gift items, each with its affinity and a
// present button), the choice of the receiver among the room characters, and the present popup with
// its count and the gauge the present would reach. A present changes nothing until the server accepted
// it, and cannot be sent twice while one is on its way.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "data/master/UnitRecords.h"
#include "data/player/InventoryRecords.h"
#include "engine/core/Component.h"
#include "social/myroom/characters/AffinityLevel.h"

namespace engine {
class BoxCollider;
class GameObject;
class UILabel;
class UIProgressBar;
}  // namespace engine
class TestChar;
class PF_ItemCtr;
class UnitCardCtr;
class GiftPopupCtr;

class GiftItemCtr : public engine::Component {
  public:
    p_gift giftInfo;
    engine::UILabel* AffinityLabel = nullptr;
    engine::UILabel* MyItemCountLabel = nullptr;
    engine::UILabel* ItemNameLabel = nullptr;
    engine::GameObject* PresentButton = nullptr;

    void UISetting();
    void UpdateItemInfo(const p_gift& gift);
    void OnClickPresent();
    static void SetBoxCollider(engine::GameObject* root, bool on, std::vector<engine::BoxCollider*>& out);
};

// A gift row of another form that nothing shows: it finds its parts and holds an item id; its amount
// and its button do nothing.
class GiftItemScript : public engine::Component {
  public:
    engine::GameObject* ItemIcon = nullptr;
    engine::GameObject* Amount = nullptr;
    engine::GameObject* Name = nullptr;
    int itemId = 0;

    void Awake() override;
    void SetItem(int item_id) { itemId = item_id; }
    void SetAmount() {}
};

class GiftCtr : public ScreenCtr<GiftCtr> {
  public:
    bool _wait_select_character = false;
    std::optional<p_gift> selectedPlayerGift;
    std::vector<engine::BoxCollider*> giftItemCtrBoxCollider;
    std::vector<p_gift> playerGiftList;
    engine::GameObject* grid = nullptr;
    engine::GameObject* noItem = nullptr;

    void Init();
    void UISetting();
    void ListUpdate();
    void CloseGift(engine::GameObject* from = nullptr);
    void StartSelectCharacter(const p_gift& gift);
    void CancelSelectCharacter();
    // A room character below the top level was tapped while a receiver is chosen.
    void ChooseReceiver(TestChar* character);
    // The room products' colliders switched back on.
    void RestoreColliders();
    GiftPopupCtr* Popup() const;

  private:
    bool closing_ = false;
};

class GiftPopupCtr : public ScreenCtr<GiftPopupCtr> {
  public:
    p_gift gift;
    engine::Ref<TestChar> character;
    int unitUid = 0;
    int unitId = 0;
    int affinityBefore = 0;
    AffinityLevel levelRows;  // currentLevelRow, nextLevelRow
    int addPoint = 0;
    int needExp = 0;
    int maxCount = 0;
    int giftCount = 1;
    int gaugeExp = 0;
    int gaugeMax = 0;
    int levelBefore = 0;
    int levelAfter = 0;
    // A present is on its way.
    bool sending = false;

    engine::UILabel* giftName = nullptr;
    engine::UILabel* characterName = nullptr;
    engine::UILabel* gaugeText = nullptr;
    engine::UILabel* levelText = nullptr;
    engine::UIProgressBar* gauge = nullptr;
    engine::UILabel* countLabel = nullptr;
    PF_ItemCtr* itemIcon = nullptr;
    UnitCardCtr* unitCard = nullptr;

    void Init(const p_gift& given, TestChar* receiver);
    void UISetting();
    void SetGiftInfo(const p_gift& given, int unit_uid);
    void SetGaugeText(int value, int span);
    void Preview();
    void OnClickCountButton(engine::GameObject* button);
    void OnClickPresent(engine::GameObject* button = nullptr);
    void OnGiftResult(int code);
    void OnPresentEffectEnd();
    void ClosePopup(engine::GameObject* from = nullptr);

  private:
    engine::Routine CoPresent();
    void Hide();
    GiftCtr* Window() const;
};
