// How the battle screen's own services meet the set-up and the turn loop: the screen parts they bind,
// the opening cut scene of each field, the field music and the camera on the acting unit.
#include "app/prefab/PrefabManager.h"
#include "app/sound/SoundManager.h"
#include "battle/data/BattleDataManager.h"
#include "battle/presentation/BattleStartAndEndCutScene.h"
#include "battle/presentation/BossSkillInfoCtr.h"
#include "battle/presentation/CameraControlManager.h"
#include "battle/presentation/SkillCutInCtr.h"
#include "battle/presentation/SkillToolTips.h"
#include "battle/scene/BattleSceneManager.h"
#include "battle/turn/BattleTurnCtr.h"
#include "battle/units/BattleUnitCtr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"

namespace {}  // namespace

// Looks the screen parts up by path under each anchor. Parents are found before their children,
// because later lookups start from the fields just filled, as with goBerserk and its labels. An
// anchor that is null leaves its fields as they were.
void BattleSceneManager::BindBattleScreen() {
    if (anchorTop) {
        goExitButton = engine::kit::Child(anchorTop, "InfoPanel/ExitButton");
        goChatButton = engine::kit::Child(anchorTop, "InfoPanel/TopRight/ChatButton");
        goAttributeInfo = engine::kit::Child(anchorTop, "InfoPanel/TopLeft/AttributeInfo");
        goBerserk = engine::kit::Child(anchorTop, "InfoPanel/TopLeft/Berserk");
        labelBerserk = engine::kit::Child(goBerserk, "Label");
        goBerserkBuff = engine::kit::Child(goBerserk, "Buff1");
        labelBerserkBuff = engine::kit::Child(goBerserkBuff, "Label");
        labelBerserkBuffName = engine::kit::Child(goBerserkBuff, "LabelName");
        spriteBerserkBuff = engine::kit::Child(goBerserkBuff, "Sprite");
        bossSkillInfoCtr = engine::kit::EnsureWidget<BossSkillInfoCtr>(anchorTop, "BossSkillInfo");
        goBoxBG = engine::kit::Child(anchorTop, "InfoPanel/TopRight/boxBG");
        labelBoxCount = engine::kit::Child(goBoxBG, "Label");
        boxIcon = engine::kit::Child(goBoxBG, "boxImage");
        labelPhase = engine::kit::Child(anchorTop, "BossHp/Phase/Label");
        spriteUnit = engine::kit::Child(anchorTop, "BossHp/Sprite");
    }
    if (anchorCenter) {
        skillCutInCtr = engine::kit::EnsureWidget<SkillCutInCtr>(anchorCenter, "SkillCut");
        TieSkillCutIn(skillCutInCtr);
        goBattleRepeat = engine::kit::Child(anchorCenter, "BattleRepeat");
        enemyHpBar = engine::kit::Child(anchorCenter, "EnemyHpPanel");
        labelEnemyName = engine::kit::Child(enemyHpBar, "Enemy_Name");
        spriteEnemyAttribute = engine::kit::Child(enemyHpBar, "Attribute_Spr");
        labelBattleRepeat = engine::kit::Child(goBattleRepeat, "Label");
    }
    if (anchorBottom)
        skillToolTipCtr =
            engine::kit::EnsureWidget<SkillToolTipCtr>(anchorBottom, "BattleTurnCtr/SkillToolTip");
    // Both stop buttons share one handler. goRepeatInfo is not looked up here, so it has to be set
    // before this method runs for its button to be found.
    for (engine::GameObject* stop :
         {engine::kit::Child(goBattleRepeat, "buttonStop"), engine::kit::Child(goRepeatInfo, "buttonStop")})
        engine::kit::BindButtonOrClick(stop, this, &BattleSceneManager::OnClickRepeatStop);
    // The handler receives the press state as well as the object, so the explanation is told of
    // the release as well as the press.
    if (goBerserk)
        engine::UIEventListener::Get(goBerserk)->onPress =
            engine::kit::WhileAlive(this, [](BattleSceneManager* me, engine::GameObject* go, bool pressed) {
                me->BerserkExplainShow(go, pressed);
            });
    BindControls();
    if (battleTurnCtr)
        battleTurnCtr->BindTurnPanel();
    // Comes after the turn panel is bound because it wraps the onSetIcons present at this moment
    // and does nothing if there is none. A callback assigned later would replace the wrapper, and
    // new icons would miss their view.
    TieTurnIcons();
}

// Makes the overlay on the first call and returns the same one afterwards. Callers have to accept
// null.
BattleStartAndEndCutScene* BattleSceneManager::StartEndCutScene() {
    if (startEndCutScene || startEndCutSceneMade_)
        return startEndCutScene;
    // Set before the checks, so a failed attempt counts too: if the prefab or battleObjRoot is
    // missing on the first call, later calls return null without trying again.
    startEndCutSceneMade_ = true;
    PrefabManager* prefabs = PrefabManager::Ins();
    if (!prefabs || !prefabs->PF_StageStart || !battleObjRoot)
        return nullptr;
    if (engine::GameObject* overlay = engine::Instantiate(*prefabs->PF_StageStart, battleObjRoot,
                                                          engine::Vector3{0, 0, 0}, engine::Vector3::one))
        startEndCutScene = engine::kit::EnsureWidget<BattleStartAndEndCutScene>(overlay, "");
    TieCutScene(startEndCutScene);
    return startEndCutScene;
}

// The count is stored even when there is no label to show it.
void BattleSceneManager::SetItemBoxCnt(int count) {
    GetItemBoxCnt = count;
    if (auto* label = labelBoxCount ? labelBoxCount->GetComponent<engine::UILabel>() : nullptr)
        label->SetText(std::to_string(count));
}

// --- the set-up's and the field start's steps ---

engine::Routine BattleSceneManager::CurtainRoutine(bool close) {
    return CurtainMove(close);
}

engine::Routine BattleSceneManager::RunIn() {
    // On the first field the info panel's entrance is started as its own coroutine, so it plays
    // alongside the run to formation instead of delaying it. Later fields only run to formation.
    if (fieldCurrent == 1)
        StartCoroutine(InfoPanelEntrance());
    return RunToFormation();
}

engine::Routine BattleSceneManager::BetweenFields() {
    return RunOutToNextField();
}

void BattleSceneManager::ApplySpeedSwitch() {
    ApplySpeedSetting();
}

void BattleSceneManager::SetSound(int soundId) {
    if (SoundManager* s = SoundManager::Instance())
        StartCoroutine(s->PlayBGM(soundId));
}

void BattleSceneManager::SetCameraGetTurn(BattleUnitCtr* unit) {
    if (!unit || !battleCamera)
        return;
    // The camera aims at half the unit's position: a unit at x 4, y 2 gives a focus of x 2, y 1,
    // midway between the origin and the unit.
    CameraControlManager::Ins()->Camera_ZoomInPos(battleCamera, unit->transform()->position() * 0.5f, 0.4f,
                                                  0.8f, true, true, false);
}

// Picks one opening per field and finishes when it has played. A boss field is tested first, so it
// takes precedence over the arena and first-field cases. A second field with no boss, outside the
// arena, matches no case and ends at once.
engine::Routine BattleSceneManager::OpeningCutScene() {
    // isGameStart is otherwise raised by the cut scene's onGameStart callback. With no overlay
    // nothing would call it, so the flag is set here.
    if (!StartEndCutScene()) {
        // No overlay in this scene: the battle starts without its banner.
        isGameStart = true;
        co_return;
    }
    const AreaType area = CurrentAreaType();
    if (IsBossField()) {
        if (area == AreaType::DUNGEON) {
            BattleUnitCtr* boss = nullptr;
            // Takes the first boss in list order and skips empty slots and units without a data
            // row. For a normal unit followed by two bosses, the first of the two is chosen; with
            // no match, null is passed on.
            for (BattleUnitCtr* e : battleUnitCtrList_Enemy)
                if (!boss && e && e->r_unit && e->r_unit->is_boss == 1)
                    boss = e;
            co_await startEndCutScene->DungeonBossAppear(boss);
        } else {
            co_await startEndCutScene->BossBattleStartPlay();
        }
    } else if (area == AreaType::ARENA) {
        // The sound is started before the await so that it accompanies the banner; placed after,
        // it would wait for the banner to finish.
        PlayBattleSfx(922034);
        co_await startEndCutScene->ArenaStart();
    } else if (fieldCurrent == 1) {
        PlayBattleSfx(922034);
        co_await startEndCutScene->BattleStartPlayN(fieldCurrent);
    }
}

bool BattleSceneManager::IsCutInPlaying() const {
    return skillCutInCtr && skillCutInCtr->isCutInNow();
}

void BattleSceneManager::FadeBossSkillPanel(bool in) {
    // Only the two end values are passed, 1 for shown and 0 for hidden; without a boss panel the
    // call does nothing.
    if (bossSkillInfoCtr)
        bossSkillInfoCtr->AlphaBossSkillPanel(in ? 1.0f : 0.0f);
}
