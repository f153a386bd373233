#include "battle/skills/SkillPrefabManagerBG.h"

SkillPrefabManagerBG* SkillPrefabManagerBG::Ins() { return nullptr; }
SkillPrefabManagerBG::Slot* SkillPrefabManagerBG::SlotByName(std::string_view) { return nullptr; }
SkillPrefabManagerBG::Slot SkillPrefabManagerBG::Get(std::string_view) { return nullptr; }
engine::GameObject* SkillPrefabManagerBG::CopyOf(std::string_view, engine::Transform*, engine::Vector3, engine::Vector3) {
    return nullptr;
}
void SkillPrefabManagerBG::LoadSkillPrefabBG() {}
void SkillPrefabManagerBG::LoadSkillPrefabBG(int) {}
std::vector<std::string> SkillPrefabManagerBG::SlotsOfSkill(int) { return {}; }
int SkillPrefabManagerBG::BgEffectIdOf(int backgroundId) { return backgroundId; }
engine::GameObject* SkillPrefabManagerBG::LoadBgEffectprefab(int) { return nullptr; }
void SkillPrefabManagerBG::OnDestroy() {}
