// BattleTurnCtr: the battle screen's turn control. It owns the turn order (who takes part, how turn
// points grow, who waits to act and in which order, who acts now, how many turns were played) and the
// turn panel with its skill buttons and the turn line.
//
// Turn time is discrete: one gauge step adds speed-after-buffs x 0.001 to every living unit; steps
// repeat inside one NextTurnGage until a unit reaches TURN_POINT_MAX. Ready units wait in
// turnWaitList (highest points first, ties in random order); a unit given a turn by a skill joins
// its end, a regained turn goes to its head.
#pragma once

#include <functional>
#include <vector>

#include "battle/scene/BattleEventManager.h"
#include "battle/units/BattleUnitCtr.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class BattleUnitCtr;
class BattleSceneManager;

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

    // The turn control of the loaded battle (the scene's), or null.
    static BattleTurnCtr* Ins();

    void Awake() override;
    void OnDestroy() override;

    // --- turn order ---
    // Takes part: every unit of the scene's player list, then of its enemy list.
    void InitTurnCtr(bool resetPoints);
    // The same from given sides (null entries skipped).
    void InitTurnCtr(const std::vector<BattleUnitCtr*>& players, const std::vector<BattleUnitCtr*>& enemies,
                     bool resetPoints);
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
    // turnUnitList, icons moved to orderList, the camera back to rest after a turn, the berserk
    // passive's icons refreshed.
    std::function<void()> onSetIcons;
    std::function<void()> onMoveIcons;
    std::function<void()> onTurnEndEffect;
    std::function<void()> onBerserkCheck;

    // --- the turn panel, skill buttons and turn line (their own files) ---
    void ApearTurnCtr();
    void UnitColorActivation(bool on);
    void TurnChangeEffect();
    void RestoreSkillButtons();
    void HideSkillButtons();
    void TurnPanelDeco(bool playerTurn);

private:
    // True when at least one living unit of the turn order gains points in a gauge step.
    bool AnyUnitCanGain() const;
    void SortByTurnPoints(UnitList& units);
    static void RemoveFirst(UnitList& list, BattleUnitCtr* unit);
    void RunGaugePasses();
    void FastForward(const std::vector<float>& gain);
    void PostTutorialTurnEvents(BattleUnitCtr* unit);

    UnitList turnUnitList_;
    UnitList turnWaitList_;
    UnitList orderList_;
    std::vector<int> pushPoints_;
    engine::Ref<BattleUnitCtr> currentTurnUnit_;
    int grobalTurn_ = 0;
    bool gaugeStalled_ = false;
    bool listenersRegistered_ = false;

public:
    // The acting units' hp bars follow a unit's hp, barrier and deep wound (declared for the damage
    // routine; the HP bars' own code writes the body).
    void UpdateHPBar(BattleUnitCtr* unit, const BattleUnitData& stats, float barrier, float deepWound);
};
