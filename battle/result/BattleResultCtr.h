// BattleResultCtr: the result screen of the battle scene. After a victory (and after every guild boss
// battle) it plays the title and stars, the MVP, the player's experience bar with its rank-ups, one
// slot per deck unit, the reward popup, the contents opened by the battle and then the buttons to
// leave, go on, restart or repeat. During a repeat series it hands over to the battle scene, which
// starts the next battle itself.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "battle/data/BattleDataManager.h"
#include "data/master/WorldRecords.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "units/p_unit.h"

class BattleResultUnitSlotCtr;
class BattleResult_RankUp_Ctr;
class BattleResultContentsOpenCtr;
class RepeatBattleCtr;
class RewardPopupCtr;

class BattleResultCtr : public ScreenCtr<BattleResultCtr> {
  public:
    using Action = std::function<void()>;

    // The result screen object path "Prefab/P_NeoBattle/PF_BattleResult" under `parent`, with this
    // component and its widgets; `siblings` holds "BattleReTry" and "RepeatSetting".
    static BattleResultCtr* Create(engine::Transform* parent);

    void Awake() override;

    // Called by the battle scene once the result has been posted.
    void InitBattleResult(const r_area& area, int stars);

    // The reward popup's confirm action (it confirms by itself during a repeat series).
    void OpenConfirmButton(engine::GameObject* clicked);
    // The contents-opened notice has closed; `opened`: it showed at least one content.
    void OnContentsOpenClosed(bool opened);
    void ShowContinueButtons();

    // The buttons.
    void OnClickConfirm(engine::GameObject* clicked);
    void OnClickNext(engine::GameObject* clicked);
    void OnClickReStart(engine::GameObject* clicked);
    void OnClickRetry(engine::GameObject* clicked);
    void OnClickRepeat(engine::GameObject* clicked);
    void OnClickRetryClose(engine::GameObject* clicked);
    void OnClickResultBackground(engine::GameObject* clicked);

    // The back key in the battle scene with an empty back-key list.
    static void BackKeyAction();

    engine::Routine Co_RestartBattle(r_area area);

    // State.
    r_area resultArea;
    std::optional<p_deck> resultDeck;
    std::vector<std::optional<p_unit>> deckUnits;  // four entries, none for an empty slot
    int mvpIndex = -1;
    int starCount = 0;
    std::optional<r_area> nextArea;
    int unitExpGained = 0;
    int playerExpGained = 0;
    int shownLevel = 0;
    int shownExp = 0;
    int levelExpFloor = 0;
    int levelExpCeiling = 0;
    bool levelUpPending = false;
    std::vector<npc_reward> rewardList;
    std::deque<r_character_story> refCharacterStoryList;
    Action sceneLoadedAction;
    // How many rank-ups the bar showed, and whether the continue buttons were shown (for the run's
    // transcript and the tests).
    int rankUpsShown = 0;
    int starsFilled = 0;
    bool resultFinished = false;

    static inline bool backKeyEnabled = false;
    static inline Action backKeyAction;

    engine::GameObject* goGetStarPanel() const { return goGetStarPanel_; }
    engine::GameObject* goRewardPanel() const { return goRewardPanel_; }
    BattleResultContentsOpenCtr* GetContentsOpen() const { return contentsOpen_; }
    BattleResult_RankUp_Ctr* rankUp() const { return rankUp_; }
    RepeatBattleCtr* repeatSetting() const { return repeat_; }
    RewardPopupCtr* rewardPopup() const { return rewardPopup_; }
    const std::vector<BattleResultUnitSlotCtr*>& unitSlots() const { return slots_; }
    float PlayerBarValue() const;

  private:
    engine::Routine Co_ShowResult(r_area area, int stars);
    engine::Routine Co_GetStar();
    engine::Routine Co_Victory();
    engine::Routine Co_StarSlots();
    engine::Routine Co_FillStar(engine::GameObject* slot);
    engine::Routine Co_PlayerExp();
    engine::Routine Co_Reward();
    engine::Routine Co_LoadBattleScene();
    engine::Routine Co_Goto_Explore_Scene();
    engine::Routine Co_Goto_Dungeon_Page();
    void ShowGuildBossSummary();
    void ShowMvpUnit(const p_unit& unit);
    void SetPlayerBar(float value);

    engine::GameObject* panel_ = nullptr;
    engine::GameObject* goGetStarPanel_ = nullptr;
    engine::GameObject* goRewardPanel_ = nullptr;
    engine::GameObject* characterPanel_ = nullptr;
    engine::GameObject* confirmButton_ = nullptr;
    engine::GameObject* confirmReStart_ = nullptr;
    engine::GameObject* confirmNext_ = nullptr;
    engine::GameObject* gveComplete_ = nullptr;
    engine::GameObject* rewardPopupObject_ = nullptr;
    engine::GameObject* retryPanel_ = nullptr;
    engine::GameObject* buttonRetry_ = nullptr;
    engine::GameObject* buttonRepeat_ = nullptr;
    engine::GameObject* starSlot_ = nullptr;
    engine::GameObject* rankLabel_ = nullptr;
    engine::GameObject* expBar_ = nullptr;
    engine::GameObject* mvpPicture_ = nullptr;
    std::vector<BattleResultUnitSlotCtr*> slots_;
    BattleResult_RankUp_Ctr* rankUp_ = nullptr;
    BattleResultContentsOpenCtr* contentsOpen_ = nullptr;
    RepeatBattleCtr* repeat_ = nullptr;
    RewardPopupCtr* rewardPopup_ = nullptr;
};
