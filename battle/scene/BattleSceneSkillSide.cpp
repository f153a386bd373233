// The scene's answers to what the skill plays read of it (battle/skills/SkillSceneAccess.h).
#include "battle/scene/BattleSceneManager.h"
#include "battle/skills/SkillPlayBG.h"
#include "battle/skills/SkillSceneAccess.h"
#include "battle/units/BattleUnitCtr.h"

namespace {

// Each answer looks up the scene in play, so one side serves every scene the program makes.
class SceneSkillSide final : public skillscene::SceneSide {
  public:
    engine::Transform* SceneTransform() override {
        BattleSceneManager* scene = BattleSceneManager::Existing();
        return scene ? scene->transform() : nullptr;
    }

    void AddPlayingSkill(SkillPlayBG* play) override {
        if (BattleSceneManager* scene = BattleSceneManager::Existing())
            scene->PlayingSkillList.emplace_back(play);
    }

    void ClearSingleSkill() override {
        if (BattleSceneManager* scene = BattleSceneManager::Existing())
            scene->isSingleSkill = false;
    }

    void HideOtherUnits(BattleUnitCtr* caster, bool playerSide, const std::vector<BattleUnitCtr*>* keep,
                        bool hide) override {
        BattleSceneManager* scene = BattleSceneManager::Existing();
        if (!scene)
            return;
        // The scene's own forms: the kept units (the caster and its targets) keep their figures and fade
        // their widgets; shown again around the caster alone.
        if (keep && playerSide)
            scene->BattleUnitHide_Player(*keep, hide);
        else if (keep)
            scene->BattleUnitHide_Enemy(*keep, hide);
        else if (playerSide)
            scene->BattleUnitHide_Player(caster, hide);
        else
            scene->BattleUnitHide_Enemy(caster, hide);
    }

    void SkillTimeScaleReset() override {
        if (BattleSceneManager* scene = BattleSceneManager::Existing())
            scene->skillTimeScaleReset();
    }

    void MainSkillEnd(SkillPlayBG* play) override {
        BattleSceneManager* scene = BattleSceneManager::Existing();
        if (!scene)
            return;
        // Finished plays leave the list; the others still playing are put out of sight.
        std::erase_if(scene->PlayingSkillList,
                      [](const engine::Ref<SkillPlayBG>& p) { return !p || p->isSkillEnd(); });
        for (SkillPlayBG* p : scene->PlayingSkillList)
            if (p != play)
                p->transform()->SetPosition(p->transform()->position() +
                                            engine::Vector3{-5000, -5000, -5000});
    }

    bool InBattle() override {
        // Ins, not Existing: a scene not yet cached is found, and a call outside a battle is logged.
        BattleSceneManager* scene = BattleSceneManager::Ins();
        return scene && scene->BattleState() == BattleStateType::STATE_IN_BATTLE;
    }

    const std::vector<BattleUnitCtr*>& Units(bool playerSide) override {
        static const std::vector<BattleUnitCtr*> none;
        BattleSceneManager* scene = BattleSceneManager::Existing();
        if (!scene)
            return none;
        return playerSide ? scene->battleUnitCtrList_Player : scene->battleUnitCtrList_Enemy;
    }
};

}  // namespace

void BattleSceneManager::InstallSkillSide() {
    static SceneSkillSide side;
    skillscene::InstallSceneSide(&side);
}
