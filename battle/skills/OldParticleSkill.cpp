/*
 * Puts one particle play on each target, waits until they are gone and then applies the skill's
 * effects. The logic and the plays share no callback: a play destroys its own object, and
 * SkillPlay notices by checking the objects every frame. The play class is local to this file, so
 * other skills reach it through the two functions at the end.
 */
#include "battle/skills/OldParticleSkill.h"

#include <algorithm>
#include <string>
#include <utility>

#include "battle/skills/SkillSceneAccess.h"
#include "battle/units/BattleUnitView.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/media/ParticleSystem.h"

namespace {

using UnitList = SkillInfoBG::UnitList;

// An object marked for destruction counts as gone at once, without waiting for the engine to
// remove it.
bool Alive(const engine::Ref<engine::GameObject>& object) {
    return object && !object->destroyPending();
}

// The oldest particle play: it shows its object's particles with its sound and removes its object when
// they have stopped or the battle is no longer fought. It deals nothing and calls nothing back.
class SP_231002_old : public engine::Component {
  public:
    void Init(BattleUnitCtr* caster, UnitList targets, SkillInfoBG* logic) {
        caster_ = caster;
        targets_ = std::move(targets);
        logic_ = logic;
        isInitialized = true;
    }
    void Start() override {
        if (auto* particles = gameObject()->GetComponentInChildren<engine::ParticleSystem>())
            particles->Play();
        skillscene::PlaySFX(950033);
    }
    void Update() override {
        // A play that was never given its data does not remove itself, which is why SkillPlay
        // destroys the object when the hand-over fails.
        if (!isInitialized)
            return;
        const bool inBattle = skillscene::InBattle();
        auto* particles = gameObject()->GetComponentInChildren<engine::ParticleSystem>();
        // An object without a particle system goes at its first update, so it cannot hold up the
        // skill.
        if (!particles || !particles->IsAlive() || !inBattle)
            engine::Destroy(gameObject());
    }

    bool isInitialized = false;

  private:
    BattleUnitView caster_ = nullptr;
    UnitList targets_;
    SkillInfoBG* logic_ = nullptr;
};

}  // namespace

engine::Routine OldParticleSkill::SkillPlay(UnitList targets) {
    const SkillLogicRow* row = Row();
    BattleUnitView caster = skillUseUnit;
    if (!row || !caster)
        co_return;
    const r_skill_level* level = EffectLevel();
    std::vector<engine::Ref<engine::GameObject>> objects;
    for (BattleUnitView target : targets) {
        if (!target)
            continue;
        engine::GameObject* object = MakeSkillObject(target->transform());
        // If the row's class is not this play, the object is destroyed and counts as finished; its
        // target still takes the effects below.
        if (!InitOldParticlePlay(object->AddComponent(PlayClassName(*row)), caster, targets, this))
            engine::Destroy(object);
        objects.emplace_back(object);
    }
    while (std::any_of(objects.begin(), objects.end(), Alive)) {
        if (!skillscene::InBattle())
            co_return;
        co_await engine::NextFrame{};
    }
    ApplyImpacts(targets, nullptr, level, 1);
}

// A name already registered keeps its class, so several skills may ask for the same one.
void RegisterOldParticlePlay(std::string_view name) {
    auto& r = engine::ComponentRegistry::Global();
    if (!r.Contains(name))
        r.Register<SP_231002_old>(std::string(name));
}

bool InitOldParticlePlay(engine::Component* play, BattleUnitCtr* caster, std::vector<BattleUnitCtr*> targets,
                         SkillInfoBG* logic) {
    // The cast also yields null for a null component, so a failed AddComponent is reported as
    // false.
    auto* old = dynamic_cast<SP_231002_old*>(play);
    if (old)
        old->Init(caster, std::move(targets), logic);
    return old != nullptr;
}
