// The buff dice: whether one buff or debuff of a skill lands on a target. Draws 0 (tutorial
// immunity), 1 (the rate roll failed, or own side) or 2 (the resistance roll) numbers from the
// battle's stream; neither the target's effects nor the caster's buffed stats enter.
#include <algorithm>

#include "battle/BattleRandom.h"
#include "battle/skills/SkillInfoBG.h"
#include "battle/skills/SkillUnitAccess.h"
#include "data/UserDataManager.h"

namespace su = skillunit;

namespace {
constexpr int kSkillUseTutorial = 891000;
constexpr float kResistanceCap = 0.85f;

int TutorialStep() {
    UserDataManager* user = UserDataManager::Ins();
    return user && user->userData ? user->userData->tutorial : 0;
}
}  // namespace

bool SkillInfoBG::RunBuffDice(BattleUnitCtr* caster, BattleUnitCtr* target, float rate) {
    if (!target)
        return false;
    if (su::KindOf(target) == su::Kind::BOSS && TutorialStep() == kSkillUseTutorial) {
        su::PopupStatMessage(target, su::kMessageImmune);
        return false;
    }
    // The caster's battle decides; a die cast without a caster reads the battle in play.
    engine::RandomSource& draw = su::Random(caster);
    if (!(rate * 0.01f > static_cast<float>(draw.Range(0, 1000)) * 0.001f))
        return false;
    if (caster == target || (caster && su::KindOf(caster) == su::KindOf(target)))
        return true;
    const float accuracy = caster ? static_cast<float>(su::EffectAccuracy(caster)) : 0.0f;
    const float chance =
        std::clamp(1.0f + accuracy * 0.01f - static_cast<float>(su::EffectImmunity(target)) * 0.01f, 0.0f,
                   kResistanceCap);
    if (chance > static_cast<float>(draw.Range(0, 1000)) * 0.001f)
        return true;
    su::PopupStatMessage(target, su::kMessageResistance);
    return false;
}
