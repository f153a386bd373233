#include "skills/SkillClasses.h"

#include "engine/core/ClassRegistry.h"
#include "skills/A_0Skill.h"

void RegisterSkillClasses() {
    auto& r = engine::ComponentRegistry::Global();
    // The normal attack of a unit whose first skill has no master data.
    r.Register<A_0Skill>("A_0Skill");
}
