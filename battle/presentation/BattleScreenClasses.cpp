/*
 * Fills the engine's global component registry with one entry per class, pairing a C++ type with
 * the text key that data uses to ask for it. The function keeps no state of its own, and has to
 * run before anything is built from data that names these components.
 */
#include "battle/presentation/BattleScreenClasses.h"

#include "battle/presentation/BattleDamageHUD_Ctr.h"
#include "battle/presentation/BattleStartAndEndCutScene.h"
#include "battle/presentation/BossSkillInfoCtr.h"
#include "battle/presentation/CameraControlManager.h"
#include "battle/presentation/EffectManager.h"
#include "battle/presentation/SkillCutInCtr.h"
#include "battle/presentation/SkillSlotCtr.h"
#include "battle/presentation/SkillToolTips.h"
#include "battle/presentation/SmallBattleEffects.h"
#include "battle/presentation/TouchEffects.h"
#include "engine/core/ClassRegistry.h"

// Type and key are separate arguments, so the compiler does not notice when they differ. Whoever
// renames a class has to keep its key, or change the data that uses it too.
void RegisterBattleScreenClasses() {
    auto& r = engine::ComponentRegistry::Global();
    r.Register<CameraControlManager>("CameraControlManager");
    r.Register<EffectManager>("EffectManager");
    r.Register<TrackingEffectOffCheck>("TrackingEffectOffCheck");
    r.Register<BattleStartAndEndCutScene>("BattleStartAndEndCutScene");
    r.Register<SkillCutInCtr>("SkillCutInCtr");
    r.Register<SkillBgCtr>("SkillBgCtr");
    r.Register<BossSkillInfoCtr>("BossSkillInfoCtr");
    r.Register<SkillSlotPressAndClickCtr>("SkillSlotPressAndClickCtr");
    r.Register<SkillToolTipCtr>("SkillToolTipCtr");
    r.Register<SkillSlotCtr>("SkillSlotCtr");
    r.Register<ActiveSkillInfoPanelCtr>("ActiveSkillInfoPanelCtr");
    r.Register<BattleDamageHUD_Ctr>("BattleDamageHUD_Ctr");
    r.Register<ComboEffect>("ComboEffect");
    r.Register<CriticalEffect>("CriticalEffect");
    r.Register<Judgement>("Judgement");
    r.Register<AimEffector>("AimEffector");
    r.Register<TouchEffectController>("TouchEffectController");
    r.Register<TestTxtBeamEffectCtr>("TestTxtBeamEffectCtr");
}
