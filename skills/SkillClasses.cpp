#include "skills/SkillClasses.h"

#include "engine/core/ClassRegistry.h"
#include "skills/211/Family211.h"
#include "skills/231/Family231.h"
#include "skills/251/Family251.h"
#include "skills/251/OneShotPlays251.h"
#include "skills/261/BeatPlays261.h"
#include "skills/261/Family261_001.h"
#include "skills/261/Family261_081.h"
#include "skills/261/StepPlays261.h"
#include "skills/261/TimedPlays261.h"
#include "skills/271-281/Family271_281.h"
#include "skills/271-281/Family281.h"
#include "skills/A_0Skill.h"

void RegisterSkillClasses() {
    auto& r = engine::ComponentRegistry::Global();
    // The normal attack of a unit whose first skill has no master data.
    r.Register<A_0Skill>("A_0Skill");
    // The families: effects first, so that logic rows name registered effects; then plays and logic.
    family271_281::RegisterOwnSteps();
    RegisterActiveEffectRows(family271_281::EffectRows());
    RegisterSkillPlayRows(family271_281::PlayRows());
    RegisterSkillLogicRows(family271_281::LogicRows());
    family281::Register();
    family211::RegisterOwnSteps();
    // 211077's two spirits rise over the field as 261008's figures do, from the same template: one family's
    // play under another's name, before the rows keep the name for the table play.
    r.Register<family261_timed::SP_261008>("SP_211077");
    // 211060's 24 slashes in batches of three over targets that never repeat are 261015's, without its
    // charge.
    r.Register<family261_timed::SlashStorm>("SP_211060");
    RegisterActiveEffectRows(family211::EffectRows());
    RegisterSkillPlayRows(family211::PlayRows());
    RegisterSkillLogicRows(family211::LogicRows());
    family261_beats::RegisterPlays();
    family261_timed::Register();
    family261_steps::Register();
    family261_001::Register();
    family231::RegisterOwnSteps();
    RegisterActiveEffectRows(family231::EffectRows());
    RegisterSkillPlayRows(family231::PlayRows());
    RegisterSkillLogicRows(family231::LogicRows());
    family251::RegisterOneShotPlays();
    family251::RegisterOwnSteps();
    RegisterActiveEffectRows(family251::EffectRows());
    RegisterSkillPlayRows(family251::PlayRows());
    RegisterSkillLogicRows(family251::LogicRows());
    family261_081::RegisterOwnSteps();
    RegisterActiveEffectRows(family261_081::EffectRows());
    RegisterSkillLogicRows(family261_081::LogicRows());
}
