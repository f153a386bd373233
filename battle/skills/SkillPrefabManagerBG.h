// SkillPrefabManagerBG: the battle's one store of effect templates. Each template battle code needs by
// name has one slot (PF_BS_Skill_261024, PF_SPE_BluntHit, PF_Stun). Readers make copies; the registry
// never copies a slot template itself and never owns one (templates belong to their bundle or to the
// built-in resources).
//
// Contract:
// - LoadSkillPrefabBG() fills the 95 shared slots from the built-in resources; a missing path leaves
//   its slot empty. LoadSkillPrefabBG(id) fills the slot(s) of one skill id from bundle 67 "Skill_PF"
//   (asset text after "PF_BS_Skill_"); every call asks again and overwrites; an id without an entry
//   changes nothing.
// - A slot no loader filled reads as empty. CopyOf(slot name) gives a clear miss for it (none and one
//   log line naming the slot), never a copy of nothing.
// - One registry per battle scene: Ins() finds or makes "_SkillPrefabManagerBG", not kept across scene
//   loads, so every battle loads afresh.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/skills/SkillPrefabSlots.h"
#include "engine/assets/Resources.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"

class SkillPrefabManagerBG : public engine::Component {
  public:
    using Slot = std::shared_ptr<const engine::Template>;

    static SkillPrefabManagerBG* Ins();

    // ---- slots ----
#define SKILL_PREFAB_DECLARE_ID(id) Slot PF_BS_Skill_##id;
    SKILL_PREFAB_OWN_IDS(SKILL_PREFAB_DECLARE_ID)
    SKILL_PREFAB_UNFILLED_IDS(SKILL_PREFAB_DECLARE_ID)
#undef SKILL_PREFAB_DECLARE_ID
    Slot PF_BS_Skill_261018_R;
#define SKILL_PREFAB_DECLARE_RESOURCE(slot, path) Slot slot;
    SKILL_PREFAB_RESOURCE_SLOTS(SKILL_PREFAB_DECLARE_RESOURCE)
#undef SKILL_PREFAB_DECLARE_RESOURCE

    // The slot of that name ("PF_Stun", "PF_BS_Skill_261018_R"); nullptr for a name that is no slot.
    Slot* SlotByName(std::string_view name);
    // The slot's template, or none.
    Slot Get(std::string_view name);
    // A copy of the slot's template under `parent`; none with one log line when the slot is empty or
    // no slot has that name.
    engine::GameObject* CopyOf(std::string_view name, engine::Transform* parent,
                               engine::Vector3 localPosition = engine::Vector3::zero,
                               engine::Vector3 localScale = engine::Vector3::one);
    // The slot's template as a scene object to copy (what BuffAdd takes), named as the slot: made once,
    // kept under an inactive holder of the registry so it never plays; none for an empty slot. A loader
    // that fills the slot again drops it.
    engine::GameObject* ModelOf(std::string_view name);

    // ---- loaders ----
    void LoadSkillPrefabBG();
    void LoadSkillPrefabBG(int skillId);
    // The slot names a skill id fills, in fill order (empty for an id without an entry).
    static std::vector<std::string> SlotsOfSkill(int skillId);
    // The effect id of a battle background id.
    static int BgEffectIdOf(int backgroundId);
    // A new copy of the background's animated effect, or none. The caller owns it.
    engine::GameObject* LoadBgEffectprefab(int backgroundId);

    void OnDestroy() override;

  private:
    void DropModels();
    engine::Ref<engine::GameObject> modelHolder_;
    // The shared slots, by their place in the list, whose files were not there while file lookups
    // were shared: a kept registry would otherwise look for them every battle.
    engine::MissingWhileShared missing_;
    std::map<std::string, engine::Ref<engine::GameObject>, std::less<>> models_;
};
