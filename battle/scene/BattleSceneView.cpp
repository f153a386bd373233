// What the battle screen reads of the scene (BattleView), and how the scene hands it, with its
// callbacks, to the presenter and the screen parts it sets up.
#include "battle/presentation/BattleStartAndEndCutScene.h"
#include "battle/presentation/BattleView.h"
#include "battle/presentation/BossSkillInfoCtr.h"
#include "battle/presentation/EffectManager.h"
#include "battle/presentation/SkillCutInCtr.h"
#include "battle/presentation/TurnUnitIconCtr.h"
#include "battle/scene/BattleSceneManager.h"
#include "battle/scene/BattleSceneServices.h"
#include "battle/turn/BattleTurnCtr.h"
#include "battle/units/BattleUnitCtr.h"

namespace {

// The scene while it lives and is not on its way out; null after.
BattleSceneManager* Live(const engine::Ref<BattleSceneManager>& scene) {
    // A scene already marked for destruction counts as gone, so a callback that fires between the
    // destroy request and the real deletion finds null instead of a half-closed battle.
    BattleSceneManager* s = scene.get();
    return s && !s->destroyPending() ? s : nullptr;
}

// Answers the presentation's questions from the scene's current fields, storing no battle state of
// its own. Each getter goes through Live, so a presenter that still holds the view after the scene
// has gone reads empty lists, false, zero or null.
class SceneView final : public BattleView {
  public:
    explicit SceneView(BattleSceneManager* scene) : scene_(scene) {}

    const UnitList& PlayerUnits() const override {
        // The result is a reference to the scene's own list, so later changes to the units show
        // through it. Callers should ask again rather than keep it, since it does not outlive the
        // scene.
        BattleSceneManager* s = Live(scene_);
        return s ? s->battleUnitCtrList_Player : none_;
    }
    const UnitList& EnemyUnits() const override {
        BattleSceneManager* s = Live(scene_);
        return s ? s->battleUnitCtrList_Enemy : none_;
    }
    bool SpedUp() const override { return Live(scene_) && Live(scene_)->IsSpeedUp; }
    bool AutoSkill() const override { return Live(scene_) && Live(scene_)->IsAutoSkill; }
    bool FieldEnding() const override {
        return Live(scene_) && Live(scene_)->GetBattleStateType() == BattleStateType::STATE_FIELD_END;
    }
    BattleTurnCtr* TurnPanel() const override { return Live(scene_) ? Live(scene_)->battleTurnCtr : nullptr; }
    engine::Camera* Camera() const override { return Live(scene_) ? Live(scene_)->battleCamera : nullptr; }
    engine::GameObject* DarkCover() const override { return Live(scene_) ? Live(scene_)->blackBG : nullptr; }
    engine::GameObject* BossHpLabel() const override {
        return Live(scene_) ? Live(scene_)->labelBossCurHp : nullptr;
    }
    engine::GameObject* BossMaxHpLabel() const override {
        return Live(scene_) ? Live(scene_)->labelBossMaxHp : nullptr;
    }
    int ArenaSeason() const override {
        // The season comes from a service hook that may be unset; calling an empty std::function
        // would throw, so it is tested first and 0 stands for no season.
        const auto& season = BattleSceneServices::Ins().arenaSeasonId;
        return Live(scene_) && season ? season() : 0;
    }
    SkillCutInCtr* CutIn() const override { return Live(scene_) ? Live(scene_)->skillCutInCtr : nullptr; }
    BuffIconArrayCtr* BossBuffRow() const override {
        BattleSceneManager* s = Live(scene_);
        return s && s->bossSkillInfoCtr ? s->bossSkillInfoCtr->bossBuffArrayCtr : nullptr;
    }
    engine::GameObject* BossSkillIcon(int index) const override {
        BattleSceneManager* s = Live(scene_);
        // The sign is tested before the size: with three icons, indices 0 to 2 give an icon, while
        // -1 and 3 give null.
        return s && index >= 0 && index < static_cast<int>(s->spriteSkillIcon.size())
                   ? s->spriteSkillIcon[static_cast<size_t>(index)]
                   : nullptr;
    }
    BerserkMark Berserk() const override {
        BattleSceneManager* s = Live(scene_);
        if (!s)
            return {};
        // These values are matched to BerserkMark by position, so their order has to follow its
        // fields.
        return {s->goBerserk, s->labelBerserk, s->labelBerserkBuffName, s->labelBerserkBuff,
                s->spriteBerserkBuff};
    }

  private:
    engine::Ref<BattleSceneManager> scene_;
    // The unit getters return references, so their empty fallback has to be a member; a local list
    // would dangle.
    const UnitList none_;
};

}  // namespace

// Both classes declare the two time scales; the build stops if one is changed without the other.
static_assert(BattleSceneManager::SpeedUpTimeScale == BattleView::SpeedUpTimeScale &&
              BattleSceneManager::NormalSpeedTimeScale == BattleView::NormalSpeedTimeScale);

// Built on first use and then shared, so each part is handed the same object. StopPresenting
// relies on that when it compares addresses.
std::shared_ptr<const BattleView> BattleSceneManager::View() {
    if (!view_)
        view_ = std::make_shared<SceneView>(this);
    return view_;
}

void BattleSceneManager::PresentThisBattle() {
    SetPresentedBattle(View());
    engine::Ref<BattleSceneManager> self(this);
    // This hook is static, so the scene that presented last owns it. StopPresenting leaves it in
    // place; after the scene goes it simply returns null.
    EffectManager::battleTrackedEffects = [self]() -> EffectManager::TrackedEffects* {
        BattleSceneManager* s = Live(self);
        return s ? &s->TrackingEffectList : nullptr;
    };
}

void BattleSceneManager::StopPresenting() {
    // Clears the presenter only while it still shows this scene's view. If another scene has
    // already presented itself, its view stays.
    if (view_ && PresentedBattle() == view_.get())
        SetPresentedBattle(nullptr);
}

void BattleSceneManager::TieSkillCutIn(SkillCutInCtr* cut) {
    if (!cut)
        return;
    cut->battle = View();
    engine::Ref<BattleSceneManager> self(this);
    cut->onSingleSkill = [self] {
        if (BattleSceneManager* s = Live(self))
            s->isSingleSkill = true;
    };
}

void BattleSceneManager::TieCutScene(BattleStartAndEndCutScene* cut) {
    if (!cut)
        return;
    cut->battle = View();
    engine::Ref<BattleSceneManager> self(this);
    cut->onGameStart = [self] {
        if (BattleSceneManager* s = Live(self))
            s->isGameStart = true;
    };
    // The field music and the boss's skill panel are held back until the cut scene reports that
    // the boss opening is done.
    cut->onBossOpeningDone = [self] {
        BattleSceneManager* s = Live(self);
        if (!s)
            return;
        s->SetSound();
        if (s->bossSkillInfoCtr)
            s->bossSkillInfoCtr->ShowBossSkillInfo();
    };
}

void BattleSceneManager::TieTurnIcons() {
    if (!battleTurnCtr || !battleTurnCtr->onSetIcons)
        return;
    // The icons the turn line makes are pushed back by the order of turns, which they read here.
    engine::Ref<BattleSceneManager> self(this);
    // The existing callback is moved into the capture before the new one is assigned, so calling
    // make runs the old function and not this wrapper again.
    battleTurnCtr->onSetIcons = [self, make = std::move(battleTurnCtr->onSetIcons)] {
        // The icons have to exist before they can be given the view, so the original callback runs
        // first.
        make();
        BattleSceneManager* s = Live(self);
        if (!s || !s->battleTurnCtr)
            return;
        for (const auto& u : s->battleTurnCtr->turnUnitList())
            if (u && u->turnUnitIconCtr)
                u->turnUnitIconCtr->battle = s->View();
    };
}
