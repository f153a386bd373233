// The component of the unit figure template: a unit's small animated figure on a sorting layer, its
// poses by number, the red blink and mirroring. The skeleton component sits on a child of the
// template.
#pragma once

#include <functional>
#include <string>

#include "app/assets/SkeletonDataAsset.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "units/p_unit.h"

class SpineUnitCtr : public engine::Component {
  public:
    // Where small figures come from; unset: the asset manager's (bundle or built-in stand-in).
    static inline std::function<SkeletonDataAssetPtr(int id)> UnitSkeletons;
    // The small figure of a skeleton id, or null.
    static SkeletonDataAssetPtr SmallFigure(int id);

    void Awake() override;
    void OnDestroy() override;

    void SetSpineUnit(const p_unit& unit, const std::string& sortingLayer, float scale,
                      const std::string& skin, bool keepFacing, int sortingOrder);
    void SetSpineUnit(const r_unit& unit, int linked, const std::string& sortingLayer, float scale,
                      const std::string& skin);
    void SetSpineUnit(const r_unit& unit, const std::string& sortingLayer, float scale,
                      const std::string& skin) {
        SetSpineUnit(unit, 0, sortingLayer, scale, skin);
    }
    void SetSpineUnit(int skeletonId, const std::string& sortingLayer, float scale);

    void PlayAnimation(int number, float timeScale);
    std::string GetAnimationName();
    float GetAnimationTime(const std::string& name) const;
    void Blinking_Spine_Red();
    void Blinking_Spine_Red_Stop();
    void Flip(bool mirrored);
    void SetSkeletonAnimationOrder(int order);

    engine::SkeletonAnimation* animation() const { return animation_; }
    bool blinking() const { return blink_.IsRunning(); }

    // The skins of a unit skeleton: "Char_1" before link, "Char_2" after; ids from 120000 have none.
    static void SpineSetSkin_1(engine::SkeletonAnimation* animation, int id, int linked);
    static void SpineSetSkin_2(engine::SkeletonAnimation* animation, const p_unit& unit);
    // The offset of the still character picture some units are drawn with.
    static engine::Vector3 TempGetChangeSpriteChar(int unit_id);

  private:
    bool Show(int skeletonId, float scale, float mix);
    void LoopIdle(bool linked, bool bareId);
    engine::Routine Blink();

    engine::SkeletonAnimation* animation_ = nullptr;
    engine::SkeletonDataPtr data_;
    engine::Coroutine blink_;
};
