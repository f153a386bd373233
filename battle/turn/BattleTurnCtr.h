// BattleTurnCtr: the battle screen's turn control. It owns the turn order (who takes part, how turn
// points grow, who waits to act and in which order, who acts now, how many turns were played) and the
// turn panel with its skill buttons and the turn line.
//
// Turn time is discrete: one gauge step adds speed-after-buffs x 0.001 to every living unit; steps
// repeat inside one NextTurnGage until a unit reaches TURN_POINT_MAX. Ready units wait in
// turnWaitList (highest points first, ties in random order); a unit given a turn by a skill joins
// its end, a regained turn goes to its head.
#pragma once

#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "battle/BattleEventManager.h"
#include "battle/units/BattleUnitCtr.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/platform/Random.h"

class BattleUnitCtr;
class BattleContext;
class BattleTurnLineCtr;
class ActiveSkillInfoBG;
namespace engine {
class GameObject;
class Transform;
class UILabel;
class UIProgressBar;
class UISprite;
class UIWidget;
}  // namespace engine

class BattleTurnCtr : public engine::Component {
  public:
    using Action = std::function<void()>;
    // Weak handles: an enemy removed by reinforcements reads null and is skipped.
    using UnitList = std::vector<engine::Ref<BattleUnitCtr>>;

    static constexpr float TURN_POINT_MAX = 500.0f;
    // Portraits of units from this id on are drawn from the enemy set.
    static constexpr int PORTRAIT_ID_THRESHOLD = 180000;
    static constexpr const char* MY_TURN_PANEL = "Myturn_panel_Deco";
    static constexpr const char* ENEMY_TURN_PANEL = "Enemyturn_panel_Deco";

    // The turn control of the loaded battle (the one its scene handed its battle to), or null.
    static BattleTurnCtr* Ins();

    // The battle whose turns this control runs, handed in by its scene at set-up: its context (streams,
    // auto mode, shown), its sides as they stand and its field number. A control that was handed none
    // (one of its own in a test) reads the battle in play's context, no sides and field 0.
    struct Battle {
        BattleContext* context = nullptr;
        const std::vector<BattleUnitCtr*>* players = nullptr;
        const std::vector<BattleUnitCtr*>* enemies = nullptr;
        const int* field = nullptr;
    };
    // `owner` holds the battle; once it goes, the control reads as handed none.
    void SetBattle(const Battle& battle, engine::Object* owner);
    BattleContext* Context() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // --- turn order ---
    // Takes part: every unit of the scene's player list, then of its enemy list.
    void InitTurnCtr(bool resetPoints);
    // The same from given sides (null entries skipped).
    void InitTurnCtr(const std::vector<BattleUnitCtr*>& players, const std::vector<BattleUnitCtr*>& enemies,
                     bool resetPoints);
    // Takes the scene's sides in again with their points and the battle's turn count as they stand (units
    // that joined or left in the middle of a field).
    void RefreshTurnUnits();
    void NextTurnGage();
    void SetCurrentTurnUnit(Action turnEnd);
    void StartNextTurn(Action turnEnd);
    void AddTurnWaitUnit(BattleUnitCtr* unit);
    void EndTurnWait() { isTurnWait = false; }
    void TurnEndEffect();
    void BattleEnd();
    void BerserkCheck();
    void MoveTurnLineIcon();
    void OnEvent(BattleEventType type, engine::Component* sender, const BattleEventArgs& args);

    const UnitList& turnWaitList() const { return turnWaitList_; }
    const UnitList& orderList() const { return orderList_; }
    const UnitList& turnUnitList() const { return turnUnitList_; }
    BattleUnitCtr* GetCurrentTurnUnit() const { return currentTurnUnit_; }
    int GrobalTurn() const { return grobalTurn_; }
    // True when the last NextTurnGage found no living unit able to gain turn points (every speed after
    // buffs at 0 or below): no pass could make anyone ready, so the loop settles the battle instead
    // of spinning.
    bool IsGaugeStalled() const { return gaugeStalled_; }

    Action turnEndAction;
    bool isTurnWait = false;
    bool isTurnRegained = false;
    bool isShown = true;
    bool isInitialized = false;

    // Push offset of a unit's icon along the turn line (0 when it is not in orderList).
    int PushPointOf(const BattleUnitCtr* unit) const;

    // The turn line and the camera plug in here (an unset hook is skipped): icons made anew for
    // turnUnitList, icons moved to orderList, the camera back to rest after a shown turn, the berserk
    // passive's icons refreshed.
    std::function<void()> onSetIcons;
    std::function<void()> onMoveIcons;
    std::function<void()> onTurnEndEffect;
    std::function<void()> onBerserkCheck;
    // Each unit's push offset along the line as the order is made, shown or not.
    std::function<void(BattleUnitCtr* unit, int push)> onPushPoint;

    // --- the turn panel, skill buttons and turn line (their own files) ---
    void ApearTurnCtr();
    void UnitColorActivation(bool on);
    void TurnChangeEffect();
    void RestoreSkillButtons();
    void HideSkillButtons();
    void TurnPanelDeco(bool playerTurn);

    // ------------------------------------------------------------------------------------------
    // The turn panel: the acting unit's portrait, HP bar and attribute, the arc of skill buttons with
    // the meditation button, and the turn line (a screen: battle/presentation/BattleTurnPanel.cpp).
    // ------------------------------------------------------------------------------------------
    enum class SkillSlot { SKILL_1 = 0, SKILL_2 = 1, SKILL_3 = 2 };
    struct SkillButton {
        SkillSlot slot = SkillSlot::SKILL_1;
        engine::GameObject* button = nullptr;
        engine::UISprite* skillSprite = nullptr;
        engine::UILabel* turnLeftLabel = nullptr;
        engine::UIWidget* selectMark = nullptr;
        engine::GameObject* passiveMark = nullptr;
    };
    // Finds the panel's parts and hides the buttons; once, when the control is made.
    void BindTurnPanel();
    void HideTurnCtr();
    void UpdateHPBar();
    void AllButtonEventSet();
    void AutoButtonCheck();
    void Skill1ButtonClickForTutorial();
    void Skill2ButtonClickForTutorial();
    engine::Transform* GetSkillButtonTrans(int index) const;
    engine::Transform* GetLineTrans() const;
    engine::Routine TurnChangeRoutine();
    BattleTurnLineCtr* turnLine = nullptr;
    std::array<SkillButton, 3> skillButtons;
    bool isButtonShown = true;
    bool isButtonActive = false;
    std::array<float, 4> buttonArcPositions{};
    engine::UIProgressBar* hpProgress = nullptr;
    engine::UILabel* hpLabel = nullptr;

  private:
    // A press on a skill button that came while the buttons of a player's turn still showed themselves,
    // before they took presses: acted on as they do (-1: none).
    int pendingSlot_ = -1;
    // Whether a finger reaches the skill buttons: while they show, not while they are away.
    void SkillButtonsTouchable(bool on);
    void OnSkillButtonClick(int slot);
    void OnSkillButtonLongPress(int slot);
    void OnMeditationClick();
    void OnTargetChosen(int slot);
    void ClearTargetSelection();
    void ShowOnlyHighlight(int slot);
    void SetSkillButton(int slot, BattleUnitCtr* unit, ActiveSkillInfoBG* skill);
    void RefreshPanel(BattleUnitCtr* unit);
    void PlaceButton(int index);
    engine::Routine ShowButtons();
    void HideButtons(bool stagger);
    engine::Routine MoveButtonsAway(bool stagger);
    engine::UISprite* panelSprite_ = nullptr;
    engine::UISprite* portrait_ = nullptr;
    engine::UISprite* hpFill_ = nullptr;
    engine::UISprite* barrierSprite_ = nullptr;
    engine::UISprite* deepWoundSprite_ = nullptr;
    engine::UISprite* attributeSprite_ = nullptr;
    engine::GameObject* nameLabel_ = nullptr;
    engine::GameObject* activeSkillMark_ = nullptr;
    engine::GameObject* meditation_ = nullptr;
    engine::GameObject* enemyPhaseLabel_ = nullptr;

  public:
  private:
    // Reads what a gauge step adds to each unit of the turn order (0 for the dead) into gaugeGain_;
    // true when at least one living unit gains points.
    bool ReadGains();
    void SortByTurnPoints(UnitList& units, engine::RandomSource& tieKeys);
    static void RemoveFirst(UnitList& list, BattleUnitCtr* unit);
    // The passes with the gains ReadGains read.
    void RunGaugePasses();
    void FastForward(const std::vector<float>& gain);
    void PostTutorialTurnEvents(BattleUnitCtr* unit);

    UnitList turnUnitList_;
    UnitList turnWaitList_;
    UnitList orderList_;
    std::vector<int> pushPoints_;
    // The gauge passes' working lists, filled afresh at each call and kept so that they allocate once.
    std::vector<float> gaugeGain_;
    std::vector<std::pair<BattleUnitCtr*, float>> gaugeLiving_;
    // The sorts' and the turn line's working lists, kept for the same reason.
    struct SortKey {
        engine::Ref<BattleUnitCtr> unit;
        float points;
        std::uint32_t key;
    };
    std::vector<SortKey> sortKeys_;
    UnitList lineRest_;
    engine::Ref<BattleUnitCtr> currentTurnUnit_;
    int grobalTurn_ = 0;
    bool gaugeStalled_ = false;
    bool listenersRegistered_ = false;
    Battle battle_;
    engine::Ref<engine::Object> battleOwner_;
    // The handed battle while its owner lives, else none.
    const Battle* HandedBattle() const;
    bool Shown() const;

  public:
    // The acting units' hp bars follow a unit's hp, barrier and deep wound (declared for the damage
    // routine; the HP bars' own code writes the body).
    void UpdateHPBar(BattleUnitCtr* unit, const BattleUnitData& stats, float barrier, float deepWound);
};
