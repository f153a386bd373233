// ReadyToBattleCtr: the screen on which the player looks at a stage before a battle and chooses the
// deck that fights it: the stage title, its rewards, its enemies, four deck slots, the deck's power,
// the entries left today, the capsule cost and the repeat switch. Every stage that is not an arena
// or guild boss battle uses it. The start button runs the screen's own checks and hands the stage
// and the deck to the scene the screen stands in; that scene's listener enters the battle.
//
// The world map, the story scenes and the dungeon scenes open it with Open(...) on the screen
// object of their scene (or with an InitReadyToBattleCtr of the component), and close it through
// CloseReadyToBattleCtr.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "battle/prep/enemy_entry.h"
#include "data/master/ItemRecords.h"
#include "data/master/WorldRecords.h"
#include "data/player/ProgressRecords.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "units/DeckRecords.h"
#include "units/cardinven/UnitListDeckHost.h"
#include "units/p_unit.h"

class ReadyToBattleUnitSlotCtr;
class ReadyToBattleEnemyListCtr;

enum class ReadyMode : int { NOMAL = 0, CHARACTERSTORY = 1, DUNGEON = 2 };

class ReadyToBattleCtr : public ScreenCtr<ReadyToBattleCtr>, public UnitListDeckHost {
  public:
    static constexpr int kRewardItems = 13;

    // The entry points of other screens: the ready screen on `screen` (made when it has none),
    // opened for the stage. Null without a screen object.
    static ReadyToBattleCtr* Open(engine::GameObject* screen, const r_area& area, bool showEntryCount = false,
                                  int entryCount = 0);
    static ReadyToBattleCtr* OpenCharacterStory(engine::GameObject* screen, const r_area& area,
                                                int heroineUnitUid);
    static ReadyToBattleCtr* OpenDungeon(engine::GameObject* screen, const r_dungeon& dungeon,
                                         std::function<void()> onClose = {});

    void Awake() override;
    void OnDisable() override;

    // Normal mode (story, side story, sub story, exploration stages).
    void InitReadyToBattleCtr(const r_area& area, bool showEntryCount, int entryCount);
    // Character story mode: a fresh deck with the heroine in the fourth slot.
    void InitReadyToBattleCtr(const r_area& area, int heroineUnitUid);
    // Dungeon mode (day-of-week and station dungeons); `onClose` runs when the screen closes.
    void InitReadyToBattleCtr(const r_dungeon& dungeon, std::function<void()> onClose);

    void DeckInit();
    void ClickBattleStartButton(engine::GameObject* button);
    void TutorialBattleStart();
    engine::GameObject* GetBattleStartButtonTrn() const;
    engine::Vector3 GetBattleStartButtonPos() const;
    // Puts the unit chosen in the picker into a slot, or empties the slot for none.
    void Set_targetUnitArray(const p_unit* unit, int slotIndex);
    // Rewrites the deck from the slots after a drag swap.
    void SetSwitch();
    bool UnitCheck(int slotIndex) const;
    void CloseReadyToBattleCtr(engine::GameObject* sender);
    void Update_TopInfo_Back();
    void RepeatSetting(engine::GameObject* sender);
    void TutorialDepthUp();
    void TutorialDepthDown();
    void ClickDeckArrow(int step);

    engine::GameObject* GetUnitListPageCtr() const { return unitListPage_.get(); }

    // The unit picker's view of the screen.
    const p_deck& PickerDeck() const override { return selectedDeck; }
    int PickerMainDeckIndex() const override { return now_SelectedDeck_Num; }
    int PickerFixedUnit() const override { return character_uid; }
    bool PickerSlotFilled(int slot) const override { return UnitCheck(slot); }
    void PickerSetUnit(const p_unit* unit, int slot) override { Set_targetUnitArray(unit, slot); }
    const std::optional<r_dungeon>& r_Dungeon() const { return dungeon_; }

    ReadyMode mode = ReadyMode::NOMAL;
    std::optional<r_area> area;
    // The deck on the slots: a copy of the list's deck, written back to the list on every edit.
    p_deck selectedDeck;
    int deckNumber = 1;
    int now_SelectedDeck_Num = 0;
    std::string lastDeckKey;
    int character_uid = 0;
    std::optional<p_area> stageProgress;
    std::vector<enemy_entry> enemies;
    int enemyCount = 0;
    // What each reward item shows; none for a hidden item.
    std::array<std::optional<RewardItemInfo>, kRewardItems> rewards{};
    int deckPower = 0;
    int tappedSlot = 0;

    const std::vector<engine::Ref<ReadyToBattleUnitSlotCtr>>& slots() const { return slots_; }

  private:
    void OpenCommon(int stageId);
    void RefreshSlots();
    void DrawDeckName();
    void DrawRewards();
    void DrawEnemies(int stageId);
    void LayOutLists(int shownRewards);
    void DrawStartButtons(int needCapsule);
    void DrawRepeatSwitch(bool guildBossRule);
    // The repeat switch off: no series, and the switch drawn off.
    void RepeatOff();
    void SetTicket(const std::string& remainingText, bool spaced);
    void PutDeckBack();
    void SaveDecks();
    void ApplyTutorialDepth(int layer, int figureOrder, int panelOrder);

    std::vector<engine::Ref<ReadyToBattleUnitSlotCtr>> slots_;
    std::vector<engine::Ref<ReadyToBattleEnemyListCtr>> enemyEntries_;
    engine::Ref<engine::GameObject> unitListPage_;
    std::optional<r_dungeon> dungeon_;
    std::function<void()> onClose_;
};

// Registers the components of battle preparation by class name.
void RegisterPrepClasses();
