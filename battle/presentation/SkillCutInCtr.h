// SkillCutInCtr stages the moments around a skill: the cut-in of a player unit's third skill (the
// battle all but stops at a time scale of 0.0001 while a large figure slides over a backdrop with the
// skill's name, on real time), the dark background that stays while a skill performance runs, and the
// special skill backgrounds (SkillBgCtr, its child "Skill_Bg") that performances switch on and off.
//
// Presentation only: the caster's skill waits while isCutInNow, and the cut-in always ends and gives
// the battle its time scale back, even for a figure it never loaded.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/assets/SkeletonDataAsset.h"
#include "battle/BattleEventManager.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class SkeletonAnimation;
class TextureUVTween;
class UIPanel;
class UITexture;
class UIWidget;
}  // namespace engine

class BattleUnitCtr;
class BattleUnitData;
class BattleView;
class SkillPlayBG;
struct r_skill;

enum class SkillBgColor : int {
    BLACK = 0,
    BLUE = 1,
    RED = 2,
    GREEN = 3,
    YELLOW = 4,
    BLUE_HIT = 100,
    GREEN_HIT = 101,
    PUPPLE_HIT = 102
};
enum class SkillBgEffect : int { SPEED = 0, SHINE = 1, HIT = 2 };

class SkillBgCtr : public engine::Component {
  public:
    // The backdrop textures given with the template (their names).
    std::string blueBg, greenBg, redBg, yellowBg, blueBg_Hit, greenBg_Hit, puppleBg_Hit;
    void Deserialize(const nlohmann::json& fields) override;

    void BgEffectOn(int color, int effect, int direction);
    engine::Routine BgEffectOff(float delay);
    void OnEvent(BattleEventType type, engine::Component* sender, const BattleEventArgs& args);
    bool shown() const;

  private:
    void SetUpBg();
    bool setUp_ = false;
    engine::UIPanel* panel_ = nullptr;
    engine::UITexture* bg_ = nullptr;
    engine::TextureUVTween* bgScroll_ = nullptr;  // "BG"'s scroller, which starts as "BG" shows
    engine::UITexture* hit_ = nullptr;
    std::vector<engine::Ref<engine::GameObject>> effects_;  // "speed", "shine", "hit"
    engine::TweenPtr hitFlash_;
};

class SkillCutInCtr : public engine::Component {
  public:
    static constexpr float kFreezeTimeScale = 0.0001f;

    // The battle it stages (its speed, camera and dark cover), and what the scene does when a skill
    // starts its own staging; both handed in by the scene.
    std::shared_ptr<const BattleView> battle;
    std::function<void()> onSingleSkill;

    void Awake() override;
    void OnDestroy() override;

    bool isCutInNow() const { return isCutInNow_; }
    bool isCutInEnabled() const { return isCutInEnabled_; }
    int cutInUnitId() const { return cutInUnitId_; }
    float holdTime() const { return holdTime_; }

    void LoadSkeletonData(const std::vector<std::shared_ptr<BattleUnitData>>& players);
    // Whether the figure of this key (master id, "_L" for a linked unit) is loaded for the cut-ins.
    bool HasFigure(const std::string& key) const { return skeletonCache_.count(key) != 0; }
    void Init_SkillCutIn(BattleUnitCtr* caster, const r_skill* skill);
    void SetTime(float seconds);
    void SetTime(SkillPlayBG* play);
    void SkillSpecialBgEffectOn(int color, int effect, int direction);
    void SkillSpecialBgEffectOff(float delay);

    // The placement of the figure for a unit: a start position (when the table gives one) and the
    // rise it then makes; units without a row rise by their figure's height.
    struct Placement {
        bool hasPosition = false;
        float x = 100, y = 0;
        float rise = 0;
    };
    static Placement FigurePlacement(int unitId, bool linked, float skeletonHeight);

  private:
    engine::Routine PlayCutIn();
    engine::Routine DarkBackground(SkillPlayBG* play);
    void RestoreTimeScale();

    bool isCutInNow_ = false;
    bool isCutInEnabled_ = true;
    int cutInUnitId_ = 0;
    bool isLinkSkin_ = false;
    float holdTime_ = 0;
    std::map<std::string, SkeletonDataAssetPtr> skeletonCache_;
    engine::Ref<engine::GameObject> branchBg_;
    engine::Ref<SkillPlayBG> currentSkillPlay_;
    engine::TweenPtr darkBgFadeTween_;
    engine::SkeletonAnimation* figure_ = nullptr;
    engine::UIPanel* secondPanel_ = nullptr;
    SkillBgCtr* bgCtr_ = nullptr;
};
