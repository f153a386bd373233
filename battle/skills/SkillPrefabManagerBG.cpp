/*
 * Keeps battle effect templates in named slots and hands out copies of them. A name table built
 * from macro lists links each slot name to its member, and lookups by name, skill loading and the
 * final release go through it. Loading comes first: one overload fills the slots of a single
 * skill, the other fills the empty resource slots by path. After that, callers can take a fresh
 * copy or a shared model that is cached until the next load drops it. Background effects bypass
 * the slots and are loaded on request.
 */
#include "battle/skills/SkillPrefabManagerBG.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

#include "app/assets/LoadAssetManager.h"
#include "app/prefab/PrefabManager.h"
#include "battle/skills/NameTable.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace {

using Slot = SkillPrefabManagerBG::Slot;

// Slot names to members, built once from the slot tables.
const NameTable<Slot SkillPrefabManagerBG::*>& SlotTable() {
    static const auto table = [] {
        NameTable<Slot SkillPrefabManagerBG::*> t;
// The id is both turned into text and pasted into the member name, so 261018 would pair
// "PF_BS_Skill_261018" with the member of that same name and the two cannot drift apart.
#define SKILL_PREFAB_ID_ENTRY(id) t.emplace("PF_BS_Skill_" #id, &SkillPrefabManagerBG::PF_BS_Skill_##id);
        SKILL_PREFAB_OWN_IDS(SKILL_PREFAB_ID_ENTRY)
        SKILL_PREFAB_UNFILLED_IDS(SKILL_PREFAB_ID_ENTRY)
#undef SKILL_PREFAB_ID_ENTRY
        t.emplace("PF_BS_Skill_261018_R", &SkillPrefabManagerBG::PF_BS_Skill_261018_R);
#define SKILL_PREFAB_RESOURCE_ENTRY(slot, path) t.emplace(#slot, &SkillPrefabManagerBG::slot);
        SKILL_PREFAB_RESOURCE_SLOTS(SKILL_PREFAB_RESOURCE_ENTRY)
#undef SKILL_PREFAB_RESOURCE_ENTRY
        return t;
    }();
    return table;
}

// At most two short texts, kept in place: asked for every skill of every battle's units.
struct AssetTexts {
    AssetTexts() = default;
    AssetTexts(std::initializer_list<std::string> texts) {
        for (const std::string& t : texts)
            text[count++] = t;
    }
    const std::string* begin() const { return text.data(); }
    const std::string* end() const { return text.data() + count; }
    std::array<std::string, 2> text;
    size_t count = 0;
};

// The asset texts a skill id loads, in fill order (the slot is "PF_BS_Skill_" + the text).
AssetTexts AssetTextsOf(int skillId) {
    // The id lists expand to case labels, so an id may stand in only one of them: a repeated label
    // does not compile. An id found nowhere gives an empty result, and the loops over it do
    // nothing.
    switch (skillId) {
#define SKILL_PREFAB_OWN_CASE(id) case id:
        SKILL_PREFAB_OWN_IDS(SKILL_PREFAB_OWN_CASE)
        SKILL_PREFAB_UNFILLED_IDS(SKILL_PREFAB_OWN_CASE)
#undef SKILL_PREFAB_OWN_CASE
        if (skillId == 261018)
            return {"261018", "261018_R"};
        return {std::to_string(skillId)};
#define SKILL_PREFAB_SHARED_CASE(id, owner) \
    case id:                                \
        return {#owner};
        SKILL_PREFAB_SHARED_IDS(SKILL_PREFAB_SHARED_CASE)
#undef SKILL_PREFAB_SHARED_CASE
        // The skills that play either way round of 261018's template.
        case 211062:
        case 281102:
            return {"261018", "261018_R"};
        default:
            return {};
    }
}

}  // namespace

// Returns the cached instance while it is alive and not about to be destroyed. Otherwise it adopts
// one found in the scene or creates one. The result is null when there is no current engine, so
// callers need to check it.
SkillPrefabManagerBG* SkillPrefabManagerBG::Ins() {
    static engine::Ref<SkillPrefabManagerBG> instance;
    if (SkillPrefabManagerBG* live = instance.get(); live && !live->destroyPending())
        return live;
    if (!engine::Engine::Current())
        return nullptr;
    SkillPrefabManagerBG* found = engine::GameObject::FindObjectOfType<SkillPrefabManagerBG>(true);
    if (!found || found->destroyPending())
        found = engine::GameObject::Create("_SkillPrefabManagerBG")->AddComponent<SkillPrefabManagerBG>();
    instance = found;
    return found;
}

// The pointer leads into this object, so writing through it fills the slot. Null means the name is
// unknown, which differs from a known slot that is still empty.
Slot* SkillPrefabManagerBG::SlotByName(std::string_view name) {
    const auto& table = SlotTable();
    auto it = table.find(name);
    return it == table.end() ? nullptr : &(this->*(it->second));
}

// Gives null both for an unknown name and for an empty slot; SlotByName tells the two apart.
Slot SkillPrefabManagerBG::Get(std::string_view name) {
    Slot* slot = SlotByName(name);
    return slot ? *slot : nullptr;
}

engine::GameObject* SkillPrefabManagerBG::CopyOf(std::string_view name, engine::Transform* parent,
                                                 engine::Vector3 localPosition, engine::Vector3 localScale) {
    Slot* slot = SlotByName(name);
    if (!slot || !*slot) {
        engine::Debug::LogWarning("SkillPrefabManagerBG----------------------------------- " +
                                  std::string(name) + (slot ? " is empty" : " is no slot"));
        return nullptr;
    }
    return engine::Instantiate(**slot, parent, localPosition, localScale);
}

// The first request for a name makes a copy and later ones share it, so a change to the model is
// seen by everyone who asked for it. A failed copy is not stored, so the name is tried again once
// its slot is filled.
engine::GameObject* SkillPrefabManagerBG::ModelOf(std::string_view name) {
    if (auto it = models_.find(name); it != models_.end() && it->second)
        return it->second.get();
    if (!modelHolder_) {
        modelHolder_ = engine::GameObject::Create("Models", transform());
        // Switched off before the first copy is placed under it, so models kept here are not
        // active in the scene.
        modelHolder_->SetActive(false);
    }
    engine::GameObject* model = CopyOf(name, modelHolder_->transform());
    if (!model)
        return nullptr;
    model->SetName(std::string(name));
    models_[std::string(name)] = model;
    return model;
}

void SkillPrefabManagerBG::DropModels() {
    for (auto& [name, model] : models_)
        if (model)
            engine::Destroy(model.get());
    models_.clear();
}

std::vector<std::string> SkillPrefabManagerBG::SlotsOfSkill(int skillId) {
    std::vector<std::string> out;
    for (const std::string& text : AssetTextsOf(skillId))
        out.push_back("PF_BS_Skill_" + text);
    return out;
}

void SkillPrefabManagerBG::LoadSkillPrefabBG(int skillId) {
    engine::Debug::LogDebug(
        IdName("SkillPrefabManagerBG: loading the effect models of skill ", skillId).view());
    // Cached models were copied from the templates held until now, so they go before the slots
    // change.
    DropModels();
    LoadAssetManager* assets = LoadAssetManager::Ins();
    constexpr std::string_view kPrefix = "PF_BS_Skill_";
    for (const std::string& text : AssetTextsOf(skillId)) {
        // The slot's name written in place rather than in a new string (the texts are short ids).
        char name[64];
        Slot* slot = nullptr;
        // The prefix has 12 characters, so "261018_R" needs 20 of the 64. No terminator is written
        // because the view carries its length.
        if (kPrefix.size() + text.size() <= sizeof name) {
            std::copy(kPrefix.begin(), kPrefix.end(), name);
            std::copy(text.begin(), text.end(), name + kPrefix.size());
            slot = SlotByName(std::string_view(name, kPrefix.size() + text.size()));
        } else {
            slot = SlotByName(std::string(kPrefix) + text);
        }
        // A text without a slot is skipped. A filled slot is overwritten, and becomes empty if
        // there is no asset manager.
        if (slot)
            *slot = assets ? assets->Load_Skill_PF(text) : nullptr;
    }
}

void SkillPrefabManagerBG::LoadSkillPrefabBG() {
    DropModels();
    missing_.Begin();
    // A filled slot holds what the load would give again (the engine keeps a template while it is held),
    // so only the empty ones are looked up: a battle's set-up would otherwise look up every path.
    std::size_t place = 0;
    auto load = [&](Slot& slot, std::string_view path) {
        // Counted before the early return, so a path keeps the same number in every call whether
        // or not its slot is filled. The notes in missing_ rely on that.
        const std::size_t at = place++;
        if (slot || missing_.Has(at))
            return;
        bool missing = false;
        slot = PrefabManager::LoadTemplate(path, missing);
        // Only a path reported as missing is noted; a load that comes back empty without that
        // report is tried again next time.
        if (missing)
            missing_.Note(at);
    };
#define SKILL_PREFAB_LOAD_RESOURCE(slot, path) load(slot, path);
    SKILL_PREFAB_RESOURCE_SLOTS(SKILL_PREFAB_LOAD_RESOURCE)
#undef SKILL_PREFAB_LOAD_RESOURCE
}

// Maps blocks of ten background ids to effect ids. The first three blocks share one effect each,
// so 6610165 gives 6610161. The last keeps its final digit: 6610423 gives 6610013. Ids outside the
// blocks are returned unchanged.
int SkillPrefabManagerBG::BgEffectIdOf(int backgroundId) {
    auto in = [&](int first) { return backgroundId >= first && backgroundId < first + 10; };
    if (in(6610160))
        return 6610161;
    if (in(6610170))
        return 6610171;
    if (in(6610310))
        return 6610311;
    if (in(6610420))
        return backgroundId - 410;
    return backgroundId;
}

// The template is held only for the length of this call, and each call makes a new instance. Null
// comes back when there is no asset manager or no such effect.
engine::GameObject* SkillPrefabManagerBG::LoadBgEffectprefab(int backgroundId) {
    LoadAssetManager* assets = LoadAssetManager::Ins();
    Slot effect = assets ? assets->Load_BgEffect(std::to_string(BgEffectIdOf(backgroundId))) : nullptr;
    return effect ? engine::Instantiate(*effect) : nullptr;
}

// Walks the name table, so a slot has to be listed there to be released here.
void SkillPrefabManagerBG::OnDestroy() {
    for (const auto& [name, member] : SlotTable())
        (this->*member).reset();
}
