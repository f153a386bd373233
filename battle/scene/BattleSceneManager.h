// BattleSceneManager: the controller of the battle scene, on the scene's root object from load to exit.
// It binds the battle screen when created, runs the set-up routine on its first frame (both sides'
// data from BattleDataManager, the player units), brings in each field (wave) of enemies, drives the
// battle through its state objects and the turn loop, and holds the battle's one random source.
//
// Reached through Ins(); null outside the battle scene. Set-up and turn loop live in
// BattleSceneManager.cpp and BattleSceneStates.cpp; event handling, the end flows, the controls, field
// transitions and main skill staging are members in files of their own.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "battle/AreaType.h"
#include "battle/BattleEventManager.h"
#include "battle/BattleField.h"
#include "battle/BattleRandom.h"
#include "battle/scene/BattleState.h"
#include "battle/units/BattleUnitData.h"
#include "battle/units/DamageResult.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/platform/Random.h"

namespace engine {
class GameObject;
class UILabel;
class Transform;
class Camera;
}  // namespace engine

class BattleUnitCtr;
class BattleTurnCtr;
class BattleDataManager;
class SkillPlayBG;
class BattleStartAndEndCutScene;
class SkillCutInCtr;
class BossSkillInfoCtr;
class SkillToolTipCtr;
class SkillUseTutorial;
class AdvBattleTutorial;
class TrackingEffectOffCheck;
struct r_skill;
struct r_tutorial;
class BattleView;

// A counter attack to play after the turn: the holder strikes back at the target.
struct CounterAttackPair {
    BattleUnitCtr* counterAttacker = nullptr;
    BattleUnitCtr* target = nullptr;
    bool operator==(const CounterAttackPair&) const = default;
};

struct npc_reward;

class BattleSceneManager : public ScreenCtr<BattleSceneManager> {
    // Seeded at Awake. First of the members: the auto mode below is a name for one of its fields.
    BattleContext context_;

  public:
    using Action = std::function<void()>;
    using UnitDataList = std::vector<std::shared_ptr<BattleUnitData>>;  // null = empty slot
    using UnitList = std::vector<BattleUnitCtr*>;                       // index = position, null = empty

    static constexpr float SpeedUpTimeScale = 100.0f;
    static constexpr float NormalSpeedTimeScale = 1.1f;
    // The turn loop's pause between gauge steps and the start of a turn.
    static constexpr float TurnStartWait = 0.4f;
    // The prologue's opening battle: its side is the fixed team, not the deck.
    static constexpr int FixedTeamArea = 32110100;
    static constexpr std::array<int, 4> FixedTeamUnits{180003, 180016, 180004, 180006};

    // The controller of the loaded battle scene; null (and an error line) outside it.
    static BattleSceneManager* Ins();
    // The live controller without a look-up or a log line.
    static BattleSceneManager* Existing();
    // Hands the skill plays the scene's answers (battle/scene/BattleSceneSkillSide.cpp); every scene
    // installs them as it is made.
    static void InstallSkillSide();

    BattleSceneManager();
    ~BattleSceneManager() override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // ------------------------------------------------------------------------------------------
    // The battle's random source: every draw of battle code comes from here.
    // ------------------------------------------------------------------------------------------
    engine::RandomSource& random() { return context_.random(); }
    // The streams of what is only shown (PresentationRandom), seeded with the battle's.
    engine::RandomSource& presentationRandom(PresentationStream stream) {
        return context_.presentation(stream);
    }
    std::uint32_t seed() const { return context_.seed(); }
    void SetSeed(std::uint32_t seed);
    // The battle's own context, handed to its units (BattleUnitCtr::context).
    BattleContext& context() { return context_; }

    // ------------------------------------------------------------------------------------------
    // Sides
    // ------------------------------------------------------------------------------------------
    UnitDataList playerUnitDataList;
    std::vector<UnitDataList> enemyFieldDataList;
    UnitList battleUnitCtrList_Main;
    UnitList battleUnitCtrList_Player;
    UnitList battleUnitCtrList_Enemy;
    int fieldCurrent = 0;
    // Number of fields of the battle.
    int FieldCount() const;
    AreaType CurrentAreaType() const;
    bool IsBossField() const;

    void SetList_PlayerUnitInfo();
    void SetList_PlayerUnitInfo_TEMP();
    void SetList_ArenaOppnetUnitInfo();
    void SetList_EnemyUnitInfo();
    void CreatePlayerUnits();
    void CreateEnemyUnits();
    void BattleUnitSettingForSkill(int unitId, int level);
    void UnTargetting(FormationPosition position);
    void Aimming(const BattleUnitData& data);
    // The normal-attack request every unit gets in SetUnit.
    void RequestNormalAttack(BattleUnitCtr* attacker, Action finish, BattleUnitCtr* preferred);
    // Living units of a side in slot order: the players for PLAYER, the enemies for NPC, none for any
    // other side.
    std::vector<BattleUnitCtr*> LivingUnits(UnitSide side) const;

    static const std::array<engine::Vector3, 5>& PlayerPositions();
    static const std::array<engine::Vector3, 5>& EnemyPositions();

    // ------------------------------------------------------------------------------------------
    // States and the turn loop (BattleSceneStates.cpp)
    // ------------------------------------------------------------------------------------------
    void ChangeBattleState(BattleStateType type);
    // The type set by the last ChangeBattleState (during Enter still the previous one).
    BattleStateType BattleState() const { return battleState_; }
    // The current state object's type (during Enter already the new one).
    BattleStateType GetBattleStateType() const;
    bool WinLoseCheck();
    engine::Routine TurnLoop();
    engine::Routine AfterTurn();
    engine::Routine FieldStart();
    engine::Routine FieldEnd();
    engine::Routine SetUpRoutine();
    engine::Routine GuildBossTimer();
    void StartFieldStart();
    void StartFieldEnd();
    void StartTurnLoop();
    engine::Coroutine turnLoopRoutine;
    // The states entered, in order (a battle's own log of its phases).
    const std::vector<BattleStateType>& StateHistory() const { return stateHistory_; }
    // Called after a new state's Enter, before BattleState takes its type (a watcher of the phases).
    std::function<void(BattleSceneManager&)> onStateEntered;
    // Set once the battle is decided: true for a win.
    std::optional<bool> battleOutcome;

    // ------------------------------------------------------------------------------------------
    // Screen, controls and flows owned elsewhere (their own files)
    // ------------------------------------------------------------------------------------------
    BattleTurnCtr* battleTurnCtr = nullptr;
    engine::Transform* battleObjRoot = nullptr;
    engine::GameObject* anchorTop = nullptr;
    engine::GameObject* anchorCenter = nullptr;
    engine::GameObject* anchorBottom = nullptr;
    engine::GameObject* infoPanel = nullptr;
    engine::GameObject* goWave = nullptr;
    engine::GameObject* labelWave = nullptr;
    engine::GameObject* curtain = nullptr;
    engine::GameObject* blackBG = nullptr;
    engine::GameObject* spriteFieldBack = nullptr;
    engine::GameObject* bgEffectRoot = nullptr;
    engine::GameObject* goPauseButton = nullptr;
    engine::GameObject* goAutoButton = nullptr;
    engine::GameObject* goSpeedButton = nullptr;
    engine::GameObject* goBattleLose = nullptr;
    engine::GameObject* goBattlePause = nullptr;
    engine::GameObject* goRepeatInfo = nullptr;
    engine::GameObject* labelRepeatInfo = nullptr;
    engine::GameObject* goBossHp = nullptr;
    engine::GameObject* BossHpVar = nullptr;
    // The boss panel's hp labels, which the damage routine writes (current hp, "/max(p%)").
    engine::GameObject* labelBossCurHp = nullptr;
    engine::GameObject* labelBossMaxHp = nullptr;
    std::array<engine::GameObject*, 3> spriteSkillIcon{};
    engine::Camera* battleCamera = nullptr;
    engine::Camera* uiCamera = nullptr;
    int backgroundId = 0;
    int GetItemBoxCnt = 0;
    bool isRepeatBattle = false;
    // The auto mode, held in the battle's context.
    bool& IsAutoSkill = context_.autoSkill;
    bool IsSpeedUp = false;
    bool isSingleSkill = false;
    bool isGameStart = false;
    bool gameStart = false;
    float gve_damage = 0;
    int gve_timer = 0;
    bool isCounterAttackActive = false;
    std::vector<CounterAttackPair> counterAttackList;
    std::vector<BattleUnitCtr*> hitActiveSkillUnits;
    std::vector<engine::Ref<SkillPlayBG>> PlayingSkillList;  // held weakly: a play can go before it ends
    static inline bool isPaused = false;
    static inline float savedTimeScale = 1.0f;
    Action pauseReleaseAction;
    int guiLayerMask = 0;
    // Skills of the player side and of the other side, as the units made them.
    std::vector<engine::Component*> Player_1_SkillList;
    std::vector<engine::Component*> Player_2_SkillList;

    // The boss skill explanation: press and hold a boss skill icon for 0.5 s.
    engine::GameObject* goSkillExplain = nullptr;
    bool isSkillExplainHeld = false;
    engine::Coroutine skillExplainRoutine;
    void OnBossSkillIconPress(engine::GameObject* icon, bool pressed);

    // Event handling: the scene's listener on the bus.
    void RegisterBattleEvents();
    void OnEvent(BattleEventType type, engine::Component* sender, const BattleEventArgs& args);
    // The end flows: victory after the last field, the lose flow of PlayerLoseState.
    void StartVictory();
    void RunLoseFlow();
    // The plain normal attack's hit, computed by the scene.
    DamageResult DamageCalculate_NomalAttack(BattleUnitCtr* attacker, BattleUnitCtr* target);
    // Field transitions: the curtain and the run-in / run-out of the units.
    engine::Routine CurtainRoutine(bool close);
    engine::Routine RunIn();
    engine::Routine BetweenFields();
    // The opening cut scene of the current field.
    engine::Routine OpeningCutScene();
    void SetSound(int soundId);
    // A skill cut-in is playing (skills wait for it before they start).
    bool IsCutInPlaying() const;
    void skillTimeScaleReset();
    void SetCameraGetTurn(BattleUnitCtr* unit);

    // Small steps of the set-up and the field start.
    void SetWaveLabel();
    void UpdateBackground();
    void PlayFieldMusic();
    void ShowRepeatInfo();
    void SetPauseButtonEnabled(bool enabled);
    void ApplyControlLayout();
    void LoadCommonSkillEffects();
    void ApplySpeedSwitch();
    engine::Routine BossDialogue();
    // Fades the boss skill panel in or out (around the boss's dialogue).
    void FadeBossSkillPanel(bool in);
    void OpenSecondFieldTutorial();

    // ==========================================================================================
    // The battle screen's own services: event handling, the end flows, the controls, the repeat
    // battle and berserk turns, main skill staging and field transitions. Bodies in
    // BattleSceneEvents.cpp, BattleSceneEnd.cpp, BattleSceneControls.cpp, BattleSceneRepeat.cpp,
    // BattleSceneStaging.cpp, BattleSceneFields.cpp and BattleSceneTutorials.cpp.
    // ==========================================================================================
    // Screen parts these services use, found once by BindBattleScreen (called when the scene object
    // is made, after the binding above).
    void BindBattleScreen();
    // The start and end overlay, in front of the units: made when it first shows (the opening banner,
    // an arena's versus, the end banner), so a battle's set-up does not pay for it. Null when the scene
    // has no template for it.
    BattleStartAndEndCutScene* StartEndCutScene();
    BattleStartAndEndCutScene* startEndCutScene = nullptr;
    SkillCutInCtr* skillCutInCtr = nullptr;
    BossSkillInfoCtr* bossSkillInfoCtr = nullptr;
    SkillToolTipCtr* skillToolTipCtr = nullptr;
    SkillUseTutorial* battleTutorialCtr = nullptr;
    AdvBattleTutorial* advBattleTutorial = nullptr;
    engine::GameObject* goExitButton = nullptr;
    engine::GameObject* goChatButton = nullptr;
    engine::GameObject* goAutoOnMark = nullptr;
    engine::GameObject* goSpeedOnMark = nullptr;
    engine::GameObject* goPauseExitButton = nullptr;
    engine::GameObject* goPauseRestartButton = nullptr;
    engine::GameObject* goPauseReturnButton = nullptr;
    engine::UILabel* labelPauseText = nullptr;
    engine::GameObject* goAttributeInfo = nullptr;
    engine::GameObject* goBattleRepeat = nullptr;
    engine::GameObject* labelBattleRepeat = nullptr;
    engine::GameObject* goBerserk = nullptr;
    engine::GameObject* labelBerserk = nullptr;
    engine::GameObject* goBerserkBuff = nullptr;
    engine::GameObject* labelBerserkBuff = nullptr;
    engine::GameObject* labelBerserkBuffName = nullptr;
    engine::GameObject* spriteBerserkBuff = nullptr;
    // Effects that follow a bone (parked while a main skill plays) and effects frozen with a pause.
    std::vector<engine::Ref<TrackingEffectOffCheck>> TrackingEffectList;
    std::vector<engine::Ref<engine::GameObject>> playingEffect;

    // The reward box counter: the setter also writes the number into its label.
    engine::GameObject* goBoxBG = nullptr;
    engine::GameObject* labelBoxCount = nullptr;
    engine::GameObject* boxIcon = nullptr;
    void SetItemBoxCnt(int count);
    // Bound only: the enemy hp panel and the boss hud's phase label and sprite.
    engine::GameObject* enemyHpBar = nullptr;
    engine::GameObject* labelEnemyName = nullptr;
    engine::GameObject* spriteEnemyAttribute = nullptr;
    engine::GameObject* labelPhase = nullptr;
    engine::GameObject* spriteUnit = nullptr;

    // Event handling: the tutorials the bus opens.
    void OpenSkillUseTutorial();
    void OpenAdvBattleTutorial();
    // "AnchorCenter/BattleTutorial", where both tutorial popups sit.
    engine::GameObject* TutorialNode() const;
    void PopupAdvBattleTutorial(AdvBattleTutorial* popup, const r_tutorial& row, int step);

    // The end flows. One record per run of a flow: the banner and the result call may end in either
    // order, and a call that did not record asks for a retry instead of leaving the flow waiting.
    struct EndRecord {
        bool isDisplayDone = false;
        bool isServerDone = false;
        bool failed = false;
        bool waitingForRetry = false;
        int gveCode = 0;
        int gveRecorded = 0;
        int unreadReplies = 0;  // replies in a row that came and could not be read
    };
    int starCount = 0;
    int newStarCount = 0;
    bool isBattleOver = false;
    bool victoryDisplayed = false;
    Action afterLoadAction;
    std::shared_ptr<EndRecord> endRecord;
    engine::Routine VictoryFlow();
    engine::Routine VictoryDisplay();
    void PlayerLoseFlow();
    void HideTurnControl();
    void OnClickLoseConfirm(engine::GameObject* button);
    engine::Routine Co_Goto_Explore_Scene();
    engine::Routine Co_Goto_HiddenSpace_Page();

    // The controls.
    void BindControls();
    void ApplySpeedSetting();
    void ApplyAutoSkillSetting();
    void ApplyTutorialButtonRules();
    void OnClickSpeed(engine::GameObject* button);
    void OnClickAutoSkill(engine::GameObject* button);
    void OnClickChat(engine::GameObject* button);
    void OnClickPause(engine::GameObject* button);
    void OnClickPauseReturn(engine::GameObject* button);
    void OnClickPauseExit(engine::GameObject* button);
    void OnClickPauseRestart(engine::GameObject* button);
    void OnClickExit(engine::GameObject* button);
    // The exit question's yes: the battle is left as lost unless it was decided already.
    void ExitConfirmed();
    // The yes of the restart question: the same battle again, without a new preparation call.
    void RestartBattle();
    // The time scale of play: sped up or normal.
    float PlayTimeScale() const;
    // The pause, auto and speed buttons act only once the battle has started, while not paused and
    // while no cut-in runs.
    bool ControlsAccept() const;
    bool autoButtonLocked = false;

    // Repeat battle and berserk turns.
    void RepeatStartCheck();
    bool RepeatStartAllowed();
    engine::Routine RepeatCountdown();
    void OnClickRepeatStop(engine::GameObject* button);
    static std::string RepeatCounterText(int current, int max);
    void BerserkExplainShow(engine::GameObject* object, bool pressed);
    engine::Coroutine berserkExplainRoutine;

    // Main skill staging.
    void BattleUnitHide_Player(BattleUnitCtr* caster, bool hide);
    void BattleUnitHide_Player(const std::vector<BattleUnitCtr*>& keep, bool hide);
    void BattleUnitHide_Enemy(BattleUnitCtr* caster, bool hide);
    void BattleUnitHide_Enemy(const std::vector<BattleUnitCtr*>& keep, bool hide);
    void MainSkillPlaySet(SkillPlayBG* play);
    void MainSkillEnd(SkillPlayBG* play);
    void SetSound();

    // Field transitions.
    engine::Routine CurtainMove(bool close);
    engine::Routine InfoPanelEntrance();
    engine::Routine RunToFormation();
    engine::Routine RunOutToNextField();

  private:
    void PlayBattleSfx(int id);
    void MusicOff();
    void MoveChatOffScreen();
    void PlayDialogue(int dialogueId, Action onEnd);
    void OpenNicknamePopup();
    void PostVictoryRecord(std::shared_ptr<EndRecord> record);
    void PostDefeatRecord(std::shared_ptr<EndRecord> record);
    void OnDefeatBannerDone(std::shared_ptr<EndRecord> record);
    void ShowLosePanel();
    // A result the server refused: its reason, and the touch leads to the lobby.
    static void LeaveOnRefusedResult(const char* textKey = "BATTLE_RESULT_REFUSED");
    engine::Routine GuildBossResult(std::shared_ptr<EndRecord> record, bool victory);
    void ActOnGuildBossResult(int code, int recorded, const r_area& area, bool victory);
    void ClickFeedback(engine::GameObject* button);
    void ShowSpeedSwitch();
    void ShowAutoSwitch();
    engine::Routine PauseEnd();
    engine::Routine AutoButtonRelease();
    void RemoveBackHandler();
    // The device back key pauses the battle as the pause button does, while that button takes presses
    // (not once the battle is decided); registered once a set-up, on top of the back-key list.
    void RegisterPauseBackKey();
    void SetTrackingEffectsOff(bool off);
    engine::Routine BerserkExplainLater();
    std::vector<engine::Ref<SkillPlayBG>> movedAwayPlays;

  public:
    // What the screen reads of this battle (BattleSceneView.cpp), made once and shared.
    std::shared_ptr<const BattleView> View();
    // The presenter's and the units' staging's view, and the effect manager's tracking list, from Awake
    // until the scene goes.
    void PresentThisBattle();
    void StopPresenting();
    // Hands a screen part the view and the scene's callbacks (BindBattleScreen does it for those it binds).
    void TieSkillCutIn(SkillCutInCtr* cut);
    void TieCutScene(BattleStartAndEndCutScene* cut);
    // The turn line's icons get the view each time the line makes them.
    void TieTurnIcons();

  private:
    std::shared_ptr<const BattleView> view_;
    engine::Routine ShowSkillExplainLater(engine::GameObject* icon);
    void FillSkillExplain(engine::GameObject* icon);
    void BindScene();
    void SpreadNpcRewards();
    // The reward an enemy of this field and slot carries, or null.
    const npc_reward* NpcRewardFor(int fieldId, int position) const;
    BattleUnitCtr* MakeUnitObject(const BattleUnitData& data, const engine::Vector3& position, bool player);
    void DestroyEnemies();
    // The guild boss's hp from the guild record and its attack and defence raised by its round.
    void ApplyGuildBoss(BattleUnitData& data) const;
    std::unique_ptr<BattleStateBase> MakeState(BattleStateType type) const;

    // The slot each dealt reward entry went to, by entry index (the entry's own npc_num is left as the
    // server sent it).
    std::vector<int> npcRewardPositions_;
    std::unique_ptr<BattleStateBase> currentState_;
    BattleStateType battleState_ = BattleStateType::STATE_INIT;
    bool offeringWaveStart_ = false;
    bool startEndCutSceneMade_ = false;  // tried once: a scene without the template stays without it
    std::vector<BattleStateType> stateHistory_;
    // Hands the turn control this battle (context, sides, field) and its camera's return after a turn.
    void HandTurnControlTheBattle();
    // What the battle's rules ask of it, handed down in its context.
    struct Field final : BattleField {
        explicit Field(BattleSceneManager& owner) : scene(owner) {}
        BattleStateType State() const override;
        int GlobalTurn() const override;
        const std::vector<BattleUnitCtr*>& Units(bool playerSide) const override;
        bool CutInPlaying() const override;
        engine::Transform* UnitRoot() const override;
        engine::GameObject* BossHpBar() const override;
        bool TutorialTalking() const override;
        bool OfferingWaveStart() const override { return scene.offeringWaveStart_; }
        void AddSkill(engine::Component* slot, bool playerSide) override;
        void UnTarget(int position) override;
        void AddBossDamage(float hp) override;
        void DropItemBox(BattleUnitCtr* unit, const npc_reward& reward) override;
        void EndTurnWait() override;
        BattleSceneManager& scene;
    };
    Field field_{*this};
};
