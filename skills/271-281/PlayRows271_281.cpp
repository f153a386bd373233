#include "skills/271-281/Family271_281.h"

#include <vector>

namespace family271_281 {
namespace {

SkillPlayRow Play(int id, SkillPlayKind kind, std::string_view clip, SkillHitRule hits) {
    SkillPlayRow r;
    r.id = id;
    r.kind = kind;
    r.clip = clip;
    r.hits = hits;
    return r;
}

}  // namespace

std::span<const SkillPlayRow> PlayRows() {
    static const std::vector<SkillPlayRow> rows = {
        Play(271008, SkillPlayKind::ONE_SHOT, "Skill", SkillHitRule::SKILL),
        Play(271084, SkillPlayKind::PERSISTENT, "Skill", SkillHitRule::SKILL),
    };
    return rows;
}

}  // namespace family271_281
