// The link mini-game: a panel whose gauge fills during battle; at 30 points or more its button pauses
// the battle and lays the player units' portraits on a random path of neighbouring slots, which the
// player links by dragging before the time runs out. The chain's length (or, in auto mode, a draw)
// gives a link level 2 to 5 and a 15-second bonus that UpdateStat applies between two units.
//
// No screen hosts the panel yet: InitAtlasForAnimalink, ShowPanel, HidePanel, GetAnimalizePoint,
// GetPoint and UpdateStat are its interface for a host. The host hands it what it needs of the battle:
// the player units (InitAtlasForAnimalink) and whether the battle runs (`inBattle`).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

class BattleUnitCtr;
class BattleUnitData;
namespace engine {
class UIAtlas;
class UISprite;
class UILabel;
class UIPanel;
class UIRect;
class UIProgressBar;
class GameObject;
}  // namespace engine

enum class NodeState : int { INACTIVE = 0, ACTIVE = 1, SELECTED = 2, LINKED = 3 };

// One slot of the board; its grid coordinates come from its name ("Node_2_3" is at (2, 3)).
class NodeCtr : public engine::Component {
  public:
    using Action = std::function<void()>;
    using SelectAction = std::function<void(NodeCtr*)>;

    int PosX = 0, PosY = 0;
    NodeState GetNodeState = NodeState::INACTIVE;
    bool IsLinkAble = false;
    int PathOrder = 0;
    std::vector<NodeCtr*> neighbours;
    engine::UISprite* slotSprite = nullptr;
    engine::UISprite* portrait = nullptr;
    engine::UISprite* highlight = nullptr;
    engine::GameObject* line = nullptr;
    engine::GameObject* guideLine = nullptr;

    void InitNode(SelectAction onSelect, Action onReset);
    void SetNodeActive(bool active, bool hideGuide, std::shared_ptr<engine::UIAtlas> atlas, int originId);
    bool NodePostionCheck(int x, int y) const { return PosX == x && PosY == y; }
    void SetCloseNodeList(const std::vector<NodeCtr*>& all);
    void SetLinkAbleInit();
    void SetLinkAbleCloseNode();
    void SelectNode();
    void LinkNode() { GetNodeState = NodeState::LINKED; }
    void DragNode(engine::Vector3 worldPoint);
    void LinkGuildLine(engine::Vector3 worldPoint);
    void ReleseNode();
    // A path of 5 slots from this one through free neighbours, tried again until one is found.
    std::vector<NodeCtr*> PathCheckStart(const Action& reset);
    NodeCtr* FindNextPath(int order);

    static bool ParseName(const std::string& name, int* x, int* y);

  private:
    static void DrawLine(engine::GameObject* group, engine::Vector3 from, engine::Vector3 to);
    static void HideLine(engine::GameObject* group);
    SelectAction onSelect_;
    Action onReset_;
};

class AnimalizeCtr : public engine::Component {
  public:
    static constexpr int kMaxPoints = 90;
    static constexpr int kPointsPerStage = 30;
    static constexpr float kBonusSeconds = 15;
    static constexpr const char* kBonusText = "Lv# ANIMALIZE ON !!";
    using UnitSource = std::function<std::vector<BattleUnitCtr*>()>;

    int points = 0;
    int stage = 0;
    int linkLevel = 0;
    float timeLeft = 0;
    bool bonusActive = false;
    bool autoMode = false;
    bool dragging = false;
    NodeCtr* currentSlot = nullptr;
    int activeCount = 0;
    std::vector<NodeCtr*> slots;
    std::vector<NodeCtr*> chain;
    std::map<int, std::shared_ptr<engine::UIAtlas>> portraitAtlases;
    UnitSource unitSource;
    // Whether the battle is running: the gauge fills and the bonus counts down only then.
    std::function<bool()> inBattle;

    void Awake() override;
    void Start() override;
    void Update() override;

    void InitAtlasForAnimalink(UnitSource source);
    void ShowPanel();
    void HidePanel();
    void GetAnimalizePoint(int n);
    void GetPoint() { Redraw(); }
    void UpdateStat(const BattleUnitData& source, BattleUnitData& target) const;

    // The seconds a board gives for these points.
    static float BoardSeconds(int points);
    // The bonus shares of one level: attack and speed of the source added to the target.
    static std::pair<float, float> BonusShares(int level);

    void PressActive();
    void PressAuto();
    void AutoLink();
    // One pointer step of the board: pressed this frame, held, released, with the slot under it.
    void PointerDown(NodeCtr* hit, engine::Vector3 world);
    void PointerHeld(NodeCtr* hovered, engine::Vector3 world);
    void PointerUp();

    // The routines, for a host that steps them.
    engine::Routine GaugeRoutine();
    engine::Routine Countdown();
    engine::Routine Bonus();

  private:
    bool InBattle() const;
    // The living units of those the host handed.
    int LivingPlayers() const;
    void Redraw();
    void SetUpBoard();
    void ChainCheck();
    void PlayFail();
    void StartBonus();
    NodeCtr* NodeUnderPointer() const;
    // The panel's widgets (battle/presentation/AnimalizeView.cpp).
    void ShowAutoButton();
    void ShowTimeLeft();
    void ShowActiveButton(bool shown);
    void ShowBonusLabel(bool shown);
    void ShowBonusProgress();

    engine::UIPanel* panel_ = nullptr;
    engine::GameObject* swipeArea_ = nullptr;
    engine::UILabel* timeLabel_ = nullptr;
    engine::GameObject* dragObj_ = nullptr;
    engine::UILabel* bonusLabel_ = nullptr;
    engine::UIRect* failLabel_ = nullptr;
    engine::UISprite* autoButton_ = nullptr;
    engine::UIProgressBar* progress_ = nullptr;
    engine::UISprite* activeButton_ = nullptr;
    engine::Vector3 failRest_{};
    engine::Coroutine board_;
};
