// The popup in which the player opens boxes: the items a box can give (up to eight), the one chosen
// for a choice box, and how many boxes to open. Confirming asks the inventory screen to use them.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "data/master/ItemRecords.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class UseItemPanelCtr : public ScreenCtr<UseItemPanelCtr> {
  public:
    static constexpr int kCells = 8;

    // The yes/no question and the one-button message (its touch runs `then`). Unset: the popup manager's.
    std::function<void(const std::string& text, std::function<void()> yes)> ask;
    std::function<void(const std::string& text, std::function<void()> then)> message;

    // The master rows a box offers, in master-table order.
    static std::vector<r_main_inventory_item> Candidates(int boxItemId,
                                                         const std::vector<r_main_inventory_item>& items);

    void Awake() override;
    void InitItem(int boxItemId);
    void OnClickPlus();
    void OnClickMinus();
    void OnClickMin();
    void OnClickMax();
    void OnClickCandidate(int cell);
    void OnClickUse();
    void ClosePanel();
    int count() const { return count_; }
    const std::vector<r_main_inventory_item>& candidates() const { return candidates_; }

  private:
    void ConfirmUse();
    void SetCount(int count);
    bool ChoiceBox() const;

    std::optional<r_main_inventory_item> box_;
    int count_ = 1;
    int owned_ = 0;
    std::vector<r_main_inventory_item> candidates_;
    int selected_ = -1;
    bool asked_ = false;
};
