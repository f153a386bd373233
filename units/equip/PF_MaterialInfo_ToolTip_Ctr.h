// The resident material tooltip of a scene: an item's name and explanation above the pressed icon,
// kept inside the screen's width.
#pragma once

#include <string>

#include "app/scene/ScreenCtr.h"
#include "data/master/ItemRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class PF_MaterialInfo_ToolTip_Ctr : public ScreenCtr<PF_MaterialInfo_ToolTip_Ctr> {
  public:
    // The screen is this many units wide, centred on 0.
    static constexpr float kScreenWidth = 1080.0f;

    // The scene's tooltip (SceneManager's materialToolTip) with this controller; nullptr without one.
    static PF_MaterialInfo_ToolTip_Ctr* OfScene();

    void OnToolTip(const r_main_inventory_item& item, engine::Vector3 position, float width, float height);
    void OnToolTip(const std::string& title, const std::string& text, engine::Vector3 position, float width,
                   float height);
    void HideToolTip();
    // At `position`, raised by the icon's height and a gap, its x kept within the screen.
    void SetToolTipPostion(engine::Vector3 position, float offset, float unused);

  protected:
    // Measures the frame the placement keeps inside the screen.
    void BindParts() override;

  private:
    float frameWidth_ = 0;
    float frameHeight_ = 0;
};
