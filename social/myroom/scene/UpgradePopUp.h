// The question before a placed product's upgrade: its cost in luna, its effect now and after, and the
// time it takes; the confirm starts the upgrade call and the popup closes when the call has ended.
#pragma once

#include <optional>

#include "data/master/FacilityRecords.h"
#include "engine/core/Component.h"
#include "social/myroom/data/MyRoomRecords.h"

namespace engine {
class UILabel;
}

class UpgradePopUp : public engine::Component {
  public:
    engine::UILabel* titleTxt = nullptr;
    engine::UILabel* priceTxt = nullptr;
    engine::UILabel* effectTxt_before = nullptr;
    engine::UILabel* effectTxt_after = nullptr;
    engine::UILabel* upgradeTimeTxt = nullptr;

    int product_uid = 0;
    std::optional<r_myroom_product> product;
    std::optional<r_myroom_product_level> current;
    std::optional<r_myroom_product_level> next;
    // The upgrade call is on its way.
    bool upgrading = false;

    void InitData(const p_myRoom_product& owned, const r_myroom_product_level& level);
    void OnUpgrade();
    void OnCancel();
    // An effect text as shown: "#color" becomes `colour`, each "/ " a line break.
    static std::string EffectText(std::string text, const char* colour);

    void Awake() override;

  private:
    engine::Routine CoUpgrade();
    void Close();
};
