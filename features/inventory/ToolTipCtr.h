// The equipment tooltip beside a held icon: an owned piece's name by tier, tier, part, enhancement,
// main, sub and enchant options, or a special piece's skill text and stars; a master row with the note
// of random sub options or a fixed pattern's sub options. One lives under the scene root; the lists
// switch it off while they are dragged.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "app/scene/ScreenCtr.h"
#include "data/master/EquipRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "units/p_equip.h"

namespace engine {
class GameObject;
class UILabel;
class UISprite;
}  // namespace engine

class ToolTipCtr : public ScreenCtr<ToolTipCtr> {
  public:
    static constexpr float kScreenWidth = 1080.0f;
    static constexpr float kPlainHeight =
        310.0f;  // a normal piece without enchantment, any normal master row
    static constexpr float kEnchantHeight = 380.0f;  // a normal piece with enchantment
    static constexpr float kSpecialHeight = 426.0f;  // a special piece
    static constexpr int kStars = 5;

    // The scene's shared tooltip (SceneManager's equipToolTip) with this controller; nullptr without one.
    static ToolTipCtr* OfScene();

    bool isDrag() const { return drag_; }
    void isDrag(bool on) { drag_ = on; }

    void Awake() override;
    // Each does nothing while a list is dragged. The anchor is the pressed icon's world position and
    // height; its width plays no part.
    void SetEquipInfo(const p_equip& piece, engine::Vector3 anchor, float height, float width);
    void SetEquipInfo(const r_equip& row, engine::Vector3 anchor, float height, float width, bool areaReward);
    void SetEquipInfo(const r_equip& row, engine::Vector3 anchor, float height, float width,
                      const r_fixed_pattern& pattern);
    void EquipDataUpdate(const r_equip& row, bool areaReward);
    void EquipDataUpdate(const r_equip& row, const r_fixed_pattern& pattern);
    void HideTooltip();
    void FillFromPiece(const p_equip& piece);
    void PlaceNear(engine::Vector3 anchor, float height);
    float backgroundHeight() const { return height_; }
    float backgroundWidth() const { return width_; }

  protected:
    struct Widgets {
        engine::UILabel* name = nullptr;
        engine::UILabel* enhance = nullptr;
        engine::UILabel* enchantName = nullptr;
        engine::UILabel* enchantValue = nullptr;
        engine::GameObject* enchantNameObject = nullptr;
        engine::GameObject* enchantValueObject = nullptr;
        engine::UISprite* parts = nullptr;
        engine::UISprite* background = nullptr;
        engine::GameObject* backSprite = nullptr;
        engine::GameObject* normal = nullptr;
        engine::GameObject* special = nullptr;
        engine::GameObject* specialA = nullptr;
        engine::UILabel* tier = nullptr;
        std::array<engine::GameObject*, kStars> stars{};
    };
    // The widgets under `root` (the tooltip's own root for stars and tier).
    void FindWidgets(engine::GameObject* root);
    void BindParts() override;
    void CommonStart(const std::string& name, int tier);
    void MasterMainOption(const r_equip& row);
    void SetHeight(float height);
    void Finish(int tier);

    Widgets w_;
    bool drag_ = false;
    float height_ = 0;
    float width_ = 0;
};

// The tooltip whose panel sits under "EquipmentToolTip" and stands above a given sprite.
class ToolTipForEquipmentCtr : public ToolTipCtr {
  public:
    void SetEquipInfo(const r_equip& row, engine::UISprite* anchor);
    using ToolTipCtr::SetEquipInfo;

  protected:
    void BindParts() override;
    engine::GameObject* panel_ = nullptr;
};

// A fixed info panel of one owned piece with its icon, or the "None_Select" mark without one.
class PF_Normal_Info_Ctr : public engine::Component {
  public:
    std::optional<p_equip> piece;

    void Awake() override;
    void SetInfo(const p_equip* shown);
    // The stat's name with one "+" per raised level.
    static std::string OptionNameWithLevel(int code, int level);
};
