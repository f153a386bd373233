/*
 * Runs the screen shown before a battle: it loads a deck, draws the slots, rewards and enemies of
 * the chosen stage, and hands stage and deck on when the player starts. The static open functions
 * activate the screen object and call one of three Init overloads, which set mode, area and
 * stageProgress before OpenCommon draws from them. Deck edits change selectedDeck first, then
 * redraw the slots, and then may go back into UnitDataManager's main deck list. Starting and
 * closing pick their receiver from the mode, the current scene and the explore state, through
 * PrepServices callbacks, the dungeon event bus or the dungeon scene managers.
 */
#include "battle/prep/ReadyToBattleCtr.h"

#include <cmath>

#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "battle/data/BattleDataManager.h"
#include "battle/prep/DungeonEventManager.h"
#include "battle/prep/DungeonSceneManager.h"
#include "battle/prep/PrepServices.h"
#include "battle/prep/ReadyRules.h"
#include "battle/prep/ReadyToBattleEnemyListCtr.h"
#include "battle/prep/ReadyToBattleUnitSlotCtr.h"
#include "battle/prep/RealDungeonSceneManager.h"
#include "battle/presentation/EffectManager.h"
#include "battle/result/RepeatBattleCtr.h"
#include "battle/scene/BattleSceneServices.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/core/IntRange.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/text/Format.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "units/UnitDataManager.h"
#include "units/widgets/SpineUnitCtr.h"

using engine::GameObject;
using AreaType = r_area::AreaType;

namespace {

// Opening a dungeon registers the back action under this name and closing removes it by the same
// name, so both must use this constant.
const std::string kCloseAction = "CloseReadyToBattleCtr";

// Without a scene manager the name is empty. The result is a copy, so a caller can keep it while
// the scene changes.
std::string CurrentScene() {
    SceneManager* sm = SceneManager::Ins();
    return sm ? sm->s_currentScene : std::string();
}

// Gives 0 when no player data is loaded. That is also the value of a finished player, so deck 1 is
// not pinned in that case.
int PlayerTutorial() {
    const UserDataManager* users = UserDataManager::Ins();
    return users && users->userData ? users->userData->tutorial : 0;
}

// The service is an optional callback; when it is not set the result is the same as having no
// quest row for today.
std::optional<p_daily_quest> DailyQuest() {
    auto& daily = BattleSceneServices::Ins().dailyQuest;
    return daily ? daily() : std::nullopt;
}

// The player's own progress row for a stage or dungeon id, found by a linear search. An empty
// result means no progress is known, which later hides the repeat switch and leaves the
// first-clear reward marked as open.
std::optional<p_area> PlayerArea(int areaId) {
    auto& list = BattleSceneServices::Ins().playerAreaList;
    if (!list)
        return std::nullopt;
    for (const p_area& row : list()) {
        if (row.area_id == areaId)
            return row;
    }
    return std::nullopt;
}

// Returns a reference, so the fallback list is static: a local empty list would be destroyed
// before the caller could read it.
const std::vector<r_quest>& Quests() {
    static const std::vector<r_quest> none;
    InitGameManager* holder = InitGameManager::Ins();
    return holder ? holder->data_r_quest_list : none;
}

// The reference points into the manager's live list. Pointers that OwnedUnit finds in it hold only
// until that list is changed, so look the unit up again rather than keep one.
const std::vector<p_unit>& OwnedUnits() {
    static const std::vector<p_unit> none;
    UnitDataManager* units = UnitDataManager::Ins();
    return units ? units->p_Unit_List : none;
}

void TopBarDepth(bool raised) {
    if (auto& depth = PrepServices::Ins().topBarDepth)
        depth(raised);
}

// The pivot must be set before Reposition, because the grid places its children around the pivot
// it has at that moment. A missing grid is ignored.
void SetGridLayout(GameObject* grid, engine::Pivot pivot, engine::Vector3 position) {
    if (!grid)
        return;
    grid->transform()->SetLocalPosition(position);
    if (auto* g = grid->GetComponent<engine::UIGrid>()) {
        g->pivot = pivot;
        g->Reposition();
    }
}

// Scrolling shifts both the view's position and the panel's clip offset, so both go back to zero
// together. Resetting just one would leave the content displaced from its visible window, for
// example when a long list was scrolled on the previous stage.
void ResetScrollView(GameObject* view) {
    if (!view)
        return;
    view->transform()->SetLocalPosition({0, 0, 0});
    if (auto* panel = view->GetComponent<engine::UIPanel>())
        panel->SetClipOffset({0, 0});
}

}  // namespace

// ---- entry points ---------------------------------------------------------------------------------

namespace {

// Finds the controller on the screen object or adds it on first use, so opening the same object
// again reuses the controller with its slots and entries. A null screen gives null, and the open
// functions pass that on.
ReadyToBattleCtr* ScreenOn(GameObject* screen) {
    if (!screen)
        return nullptr;
    auto* ctr = screen->GetComponent<ReadyToBattleCtr>();
    return ctr ? ctr : screen->AddComponent<ReadyToBattleCtr>();
}

}  // namespace

ReadyToBattleCtr* ReadyToBattleCtr::Open(GameObject* screen, const r_area& stage, bool showEntryCount,
                                         int entryCount) {
    ReadyToBattleCtr* ctr = ScreenOn(screen);
    if (!ctr)
        return nullptr;
    // The object is activated before Init, since Init draws into slots_ and enemyEntries_, which
    // Awake fills.
    screen->SetActive(true);
    ctr->InitReadyToBattleCtr(stage, showEntryCount, entryCount);
    return ctr;
}

ReadyToBattleCtr* ReadyToBattleCtr::OpenCharacterStory(GameObject* screen, const r_area& stage,
                                                       int heroineUnitUid) {
    ReadyToBattleCtr* ctr = ScreenOn(screen);
    if (!ctr)
        return nullptr;
    screen->SetActive(true);
    // The int argument selects the character story overload; the overload for ordinary stages
    // takes a bool and a count instead.
    ctr->InitReadyToBattleCtr(stage, heroineUnitUid);
    return ctr;
}

ReadyToBattleCtr* ReadyToBattleCtr::OpenDungeon(GameObject* screen, const r_dungeon& dungeon,
                                                std::function<void()> onClose) {
    ReadyToBattleCtr* ctr = ScreenOn(screen);
    if (!ctr)
        return nullptr;
    screen->SetActive(true);
    // The close action is kept by the controller and run by CloseReadyToBattleCtr, except in the
    // real dungeon scene, which returns before reaching it.
    ctr->InitReadyToBattleCtr(dungeon, std::move(onClose));
    return ctr;
}

// ---- creation -------------------------------------------------------------------------------------

void ReadyToBattleCtr::Awake() {
    // Read once here: tap handlers are added to the slots just when the screen is created in the
    // story book scene.
    const bool storyBook = CurrentScene() == SceneManager::S_STORYBOOK_SCENE;
    slots_.clear();
    if (GameObject* slotRoot = engine::kit::Child(gameObject(), "DeckPanel/UnitSlot")) {
        for (int i = 0; i < slotRoot->transform()->childCount(); ++i) {
            GameObject* slotObject = slotRoot->transform()->GetChild(i)->gameObject();
            auto* slot = slotObject->GetComponent<ReadyToBattleUnitSlotCtr>();
            if (!slot)
                slot = slotObject->AddComponent<ReadyToBattleUnitSlotCtr>();
            // The slot number is the child's position under UnitSlot, and it is also the index
            // into selectedDeck.slot. Reordering the children in the template would therefore
            // reorder the deck.
            slot->set_slotNum(i);
            slots_.emplace_back(slot);
            if (storyBook) {
                engine::kit::OnClick(
                    slotObject, engine::kit::WhileAlive(this, [](ReadyToBattleCtr* c, GameObject* tapped) {
                        // The tapped slot is read from the object name, which must be exactly
                        // "Slot" and one digit from 1 to 5. "Slot3" gives '3' - '1' = 2; "Slot10"
                        // fails the length test and "Slot9" the range test.
                        const std::string& name = tapped->name();
                        if (name.size() != 5 || name.rfind("Slot", 0) != 0)
                            return;
                        const int index = name[4] - '1';
                        if (index < 0 || index > 4)
                            return;
                        c->tappedSlot = index;
                        // A slot holding the story's own character leaves the sort state alone;
                        // another slot switches the unit list to the campaign deck sorting.
                        if (c->selectedDeck.slot[static_cast<size_t>(index)] != c->character_uid) {
                            if (SceneManager* sm = SceneManager::Ins())
                                sm->listState = SortListState::Sortcampaigndeck;
                        }
                    }));
            }
        }
    }
    GameObject* root = gameObject();
    // Both start buttons lead to the same handler. DrawStartButtons shows one of them at a time,
    // depending on whether the stage costs capsules.
    engine::kit::BindClick(root, "BattleStartButton", this, &ReadyToBattleCtr::ClickBattleStartButton);
    engine::kit::BindClick(root, "BattleStartButton_l", this, &ReadyToBattleCtr::ClickBattleStartButton);
    engine::kit::BindClick(root, "BlackBg", this, &ReadyToBattleCtr::CloseReadyToBattleCtr);
    engine::kit::BindClick(root, "RepeatBattle", this, &ReadyToBattleCtr::RepeatSetting);
    engine::kit::BindClick(root, "DeckInfo/Arrow_L", this,
                           [](ReadyToBattleCtr* c) { c->ClickDeckArrow(-1); });
    engine::kit::BindClick(root, "DeckInfo/Arrow_R", this, [](ReadyToBattleCtr* c) { c->ClickDeckArrow(1); });
    unitListPage_ = engine::kit::Child(gameObject(), "PF_UnitList_Page");

    enemyEntries_.clear();
    for (int i = 0; i < ready_rules::kEnemyEntries; ++i) {
        GameObject* go = engine::kit::Child(
            gameObject(), "StageInfo/EnemyList/Scroll View/Grid/Enemy_" + std::to_string(i));
        // A missing entry is skipped without leaving a gap in enemyEntries_. If Enemy_3 were
        // absent, index 3 would be Enemy_4, and the fourth enemy would be drawn there.
        if (!go)
            continue;
        auto* entry = go->GetComponent<ReadyToBattleEnemyListCtr>();
        if (!entry)
            entry = go->AddComponent<ReadyToBattleEnemyListCtr>();
        // Entries start hidden; DrawEnemies fills as many as the stage has enemies.
        go->SetActive(false);
        entry->SetPopupParents(gameObject());
        enemyEntries_.emplace_back(entry);
    }
    engine::kit::Show(gameObject(), "StageTitle", false);
    // A starting value until the screen is opened. The stage and dungeon overloads replace it with
    // the number stored for their own key.
    deckNumber = engine::PlayerPrefs::GetInt("LastDeck_Story", 1);
}

void ReadyToBattleCtr::OnDisable() {
    // Lowers the top bar even when the screen is just deactivated by other code and
    // CloseReadyToBattleCtr never ran.
    TopBarDepth(false);
}

// ---- opening --------------------------------------------------------------------------------------

void ReadyToBattleCtr::InitReadyToBattleCtr(const r_area& stage, bool showEntryCount, int entryCount) {
    mode = ReadyMode::NOMAL;
    area = stage;
    // The start check also looks at dungeon_, so a row left from an earlier dungeon opening must
    // not survive into an ordinary stage.
    dungeon_.reset();
    TopBarDepth(true);
    if (BattleDataManager* battle = BattleDataManager::Ins())
        battle->readyArea = stage;
    stageProgress = PlayerArea(stage.area_id);
    engine::kit::Show(gameObject(), "DeckInfo", true);

    // A search stage takes its count from the player's search list and ignores showEntryCount. A
    // stage without a row in that list shows 0.
    if (stage.area_type == AreaType::SEARCH) {
        const UserDataManager* users = UserDataManager::Ins();
        int remaining = 0;
        if (users) {
            auto it = users->p_search_mode_list.find(stage.area_id);
            if (it != users->p_search_mode_list.end())
                remaining = it->second.count;
        }
        SetTicket(std::to_string(remaining), true);
    } else if (showEntryCount) {
        SetTicket(std::to_string(entryCount), false);
    } else {
        engine::kit::Show(gameObject(), "Ticket", false);
    }

    lastDeckKey = ready_rules::LastDeckKey(stage, DailyQuest());
    const bool pinned = ready_rules::TutorialPinsFirstDeck(PlayerTutorial());
    // Writing the setting as well as using deck 1 means the number read just below is 1, and stays
    // 1 for this kind of stage once the tutorial steps are over.
    if (pinned && !lastDeckKey.empty())
        engine::PlayerPrefs::SetInt(lastDeckKey, 1);
    // deckNumber counts from 1 and now_SelectedDeck_Num from 0, and the two must move together. A
    // stored 3 gives index 2; an empty key or a setting never written gives deck 1, index 0.
    deckNumber = lastDeckKey.empty() ? 1 : engine::PlayerPrefs::GetInt(lastDeckKey, 1);
    now_SelectedDeck_Num = deckNumber - 1;
    SceneManager* sm = SceneManager::Ins();
    // In the story scene the deck was chosen when the scene started and changes only by the arrows.
    const bool explore = sm && sm->popupState == ScenePopupState::EXPLORE;
    if (pinned || CurrentScene() != SceneManager::S_MAIN_STORY_SCENE || explore)
        DeckInit();

    engine::kit::Show(gameObject(), "StageTitle", true);
    engine::kit::SetLabel(gameObject(), "StageTitle", TextTranslator::GetText(stage.area_name_tk));
    // Must come after the deck choice, since the slots are drawn from selectedDeck.
    OpenCommon(stage.area_id);
    DrawRepeatSwitch(true);
    DrawStartButtons(stage.need_capsule);
}

void ReadyToBattleCtr::InitReadyToBattleCtr(const r_area& stage, int heroineUnitUid) {
    mode = ReadyMode::CHARACTERSTORY;
    area = stage;
    dungeon_.reset();
    // With an empty key the start button stores no deck number, so playing a character story does
    // not change the remembered deck of another kind of stage.
    lastDeckKey.clear();
    engine::kit::Show(gameObject(), "DeckInfo", false);
    TopBarDepth(true);
    if (BattleDataManager* battle = BattleDataManager::Ins())
        battle->readyArea = stage;
    stageProgress = PlayerArea(stage.area_id);
    // The story deck is built from nothing: the heroine stands in the fourth slot, index 3, and
    // the player fills the others. It is not taken from the main deck list.
    selectedDeck = p_deck();
    selectedDeck.player_uid = UserDataManager::CurrentPlayerUid();
    selectedDeck.slot[3] = heroineUnitUid;
    engine::kit::Show(gameObject(), "StageTitle", true);
    engine::kit::SetLabel(gameObject(), "StageTitle", TextTranslator::GetText(stage.area_name_tk));
    engine::kit::Show(gameObject(), "Ticket", false);
    OpenCommon(stage.area_id);
    // OpenCommon does not touch the repeat switch, so this mode hides it itself and also clears a
    // repeat series left in the battle data.
    engine::kit::Show(gameObject(), "RepeatBattle", false);
    RepeatOff();
    DrawStartButtons(stage.need_capsule);
}

void ReadyToBattleCtr::InitReadyToBattleCtr(const r_dungeon& dungeon, std::function<void()> onClose) {
    mode = ReadyMode::DUNGEON;
    // The row stores its type as a plain number that uses the AreaType values, hence the cast.
    if (BattleDataManager* battle = BattleDataManager::Ins())
        battle->area_type = static_cast<AreaType>(dungeon.dungeon_type);
    dungeon_ = dungeon;
    onClose_ = std::move(onClose);
    stageProgress = PlayerArea(dungeon.dungeon_id);
    engine::kit::Show(gameObject(), "DeckInfo", true);
    lastDeckKey = ready_rules::LastDeckKey(dungeon);
    // Only a row tied to a quest has a daily limit to show. For the others the ticket is hidden,
    // as it may still be visible from an earlier opening.
    if (dungeon.quest_id != 0) {
        SetTicket(std::to_string(ready_rules::DungeonEntriesLeft(dungeon, DailyQuest(), Quests())), true);
    } else {
        engine::kit::Show(gameObject(), "Ticket", false);
    }
    TopBarDepth(true);
    // The rest of the screen works on area, so the row is turned into a stage record before
    // DeckInit and OpenCommon. DeckInit reads its type and DrawRewards its rewards.
    area = ready_rules::AreaFromDungeon(dungeon);

    // Two ways back are set up, the named back action and the top bar's button. Both end in
    // CloseReadyToBattleCtr.
    BackOn(kCloseAction, [](ReadyToBattleCtr* c, GameObject* sender) { c->CloseReadyToBattleCtr(sender); });
    Update_TopInfo_Back();

    deckNumber = engine::PlayerPrefs::GetInt(lastDeckKey, 1);
    now_SelectedDeck_Num = deckNumber - 1;
    DeckInit();
    engine::kit::Show(gameObject(), "StageTitle", true);
    engine::kit::SetLabel(gameObject(), "StageTitle", TextTranslator::GetText(dungeon.dungeon_name_tk));
    OpenCommon(dungeon.dungeon_id);
    DrawRepeatSwitch(false);
    DrawStartButtons(dungeon.need_capsule);
}

// The drawing shared by the three ways to open. area must be set, because DrawRewards dereferences
// it unchecked, and stageProgress must already belong to this stage. The deck name is left out for
// a character story, whose DeckInfo is hidden.
void ReadyToBattleCtr::OpenCommon(int stageId) {
    RefreshSlots();
    if (mode != ReadyMode::CHARACTERSTORY)
        DrawDeckName();
    DrawRewards();
    DrawEnemies(stageId);
}

// Builds one label with inline colour tags. spaced only puts a blank between the entry word and
// the number; the count itself is shown as given, without a range check.
void ReadyToBattleCtr::SetTicket(const std::string& remaining, bool spaced) {
    engine::kit::SetLabel(gameObject(), "Ticket/Count_Txt",
                          "[848dac]" + TextTranslator::GetText("COMMON_ENTRY") +
                              (spaced ? " [a453ff]" : "[a453ff]") + remaining +
                              TextTranslator::GetText("REMAINING_LABEL"));
    engine::kit::Show(gameObject(), "Ticket", true);
}

void ReadyToBattleCtr::DrawRepeatSwitch(bool guildBossRule) {
    // The switch belongs to the stage it was turned on for: a series chosen on another stage's screen
    // does not carry over to this one, whose switch shows off.
    RepeatOff();
    // Repeating is offered once at least one of the three missions is fulfilled. A stage without a
    // progress row therefore never shows the switch.
    const bool missions = stageProgress && (stageProgress->mission1 != 0 || stageProgress->mission2 != 0 ||
                                            stageProgress->mission3 != 0);
    // A dungeon opening passes false for guildBossRule, so only the missions decide there.
    const bool guildBoss = guildBossRule && area && area->area_type == AreaType::GUILDBOSS;
    engine::kit::Show(gameObject(), "RepeatBattle", missions && !guildBoss);
}

void ReadyToBattleCtr::DrawStartButtons(int needCapsule) {
    // A cost of 0 or less counts as free. With needCapsule 5 the plain button is hidden and the
    // other one appears with "5" on its label.
    const bool free = needCapsule < 1;
    engine::kit::Show(gameObject(), "BattleStartButton", free);
    engine::kit::Show(gameObject(), "BattleStartButton_l", !free);
    if (!free)
        engine::kit::SetLabel(gameObject(), "BattleStartButton_l/NeedResSpr/NeedResTxt",
                              std::to_string(needCapsule));
}

void ReadyToBattleCtr::DrawDeckName() {
    // Stored names are keyed by the index from 0, while the visible number counts from 1. For
    // index 1 the key is "Deck1", the fallback text ends in 2, and SelectedDeck_2 gets the
    // highlighted tab.
    const std::string fallback =
        TextTranslator::GetText("QUICK_MOVE_DECK") + std::to_string(now_SelectedDeck_Num + 1);
    engine::kit::SetLabel(
        gameObject(), "DeckInfo/DeckNameTxt",
        engine::PlayerPrefs::GetString("Deck" + std::to_string(now_SelectedDeck_Num), fallback));
    for (int n = 1; n <= 4; ++n) {
        engine::kit::SetSprite(gameObject(), "DeckInfo/SelectedDeck_" + std::to_string(n),
                               n - 1 == now_SelectedDeck_Num ? "deck_tab" : "deck_tab_b");
    }
}

void ReadyToBattleCtr::DrawRewards() {
    const r_area& a = *area;
    const std::array<std::pair<int, int>, 12> list = {{{a.reward1_id, a.reward1_amount},
                                                       {a.reward2_id, a.reward2_amount},
                                                       {a.reward3_id, a.reward3_amount},
                                                       {a.reward4_id, a.reward4_amount},
                                                       {a.reward5_id, a.reward5_amount},
                                                       {a.reward6_id, a.reward6_amount},
                                                       {a.reward7_id, a.reward7_amount},
                                                       {a.reward8_id, a.reward8_amount},
                                                       {a.reward9_id, a.reward9_amount},
                                                       {a.reward10_id, a.reward10_amount},
                                                       {a.reward11_id, a.reward11_amount},
                                                       {a.reward12_id, a.reward12_amount}}};
    // Cleared first, so rewards of the stage opened before cannot remain in places this stage
    // leaves empty.
    rewards.fill(std::nullopt);
    // Place 0 is reserved for the clear reward and reward n of the record goes to place n. A stage
    // without a clear reward keeps place 0 empty instead of moving the others up, because the
    // first-clear badges belong to item 0.
    if (a.clear_reward_type != 0)
        rewards[0] = RewardItemInfo(a.clear_reward_type, a.clear_reward_count, false);
    for (size_t n = 0; n < list.size(); ++n) {
        if (list[n].first != 0)
            rewards[n + 1] = RewardItemInfo(list[n].first, list[n].second, false);
    }
    GameObject* grid = engine::kit::Child(gameObject(), "StageInfo/Reward_Spr/Scroll View/Grid");
    int shown = 0;
    for (int i = 0; i < kRewardItems; ++i) {
        // The template may have fewer items than rewards. Such a reward is still counted in shown,
        // but nothing is drawn for it.
        GameObject* item = grid && i < grid->transform()->childCount()
                               ? grid->transform()->GetChild(i)->gameObject()
                               : nullptr;
        const auto& reward = rewards[static_cast<size_t>(i)];
        if (reward)
            ++shown;
        if (!item)
            continue;
        item->SetActive(reward.has_value());
        if (reward) {
            if (auto& draw = PrepServices::Ins().drawRewardItem)
                draw(item, *reward);
        }
        if (i == 0) {
            // explore_reward tells whether the clear reward was already taken. Without a progress
            // row it counts as open, so the FirstClear badge is shown.
            const bool cleared = stageProgress && stageProgress->explore_reward != 0;
            if (GameObject* badge = engine::kit::Child(item, "FirstClear"))
                badge->SetActive(!cleared);
            if (GameObject* badge = engine::kit::Child(item, "FirstClearComplete"))
                badge->SetActive(cleared);
        }
    }
    LayOutLists(shown);
}

void ReadyToBattleCtr::DrawEnemies(int stageId) {
    // All entries are hidden before filling. Otherwise a stage with 3 enemies opened after one
    // with 8 would still show the last 5.
    for (auto& entry : enemyEntries_) {
        if (entry)
            entry->gameObject()->SetActive(false);
    }
    InitGameManager* holder = InitGameManager::Ins();
    enemies = holder ? ready_rules::EnemyList(stageId, holder->data_r_field_list, holder->data_r_unit_list)
                     : std::vector<enemy_entry>();
    enemyCount = static_cast<int>(enemies.size());
    // Bounded by both lists, since a template with missing entries has fewer places than EnemyList
    // can return.
    for (size_t i = 0; i < enemies.size() && i < enemyEntries_.size(); ++i) {
        if (enemyEntries_[i])
            enemyEntries_[i]->InitData(enemies[i]);
    }
    // Up to 6 enemies are centred; from 7 on the row starts at the left edge, so that the first
    // one is visible and the rest can be scrolled to.
    SetGridLayout(engine::kit::Child(gameObject(), "StageInfo/EnemyList/Scroll View/Grid"),
                  enemyCount < 7 ? engine::Pivot::Center : engine::Pivot::Left,
                  enemyCount < 7 ? engine::Vector3{0, -10, 0} : engine::Vector3{-385, -10, 0});
    ResetScrollView(engine::kit::Child(gameObject(), "StageInfo/EnemyList/Scroll View"));
}

// The same rule as for the enemies: 6 rewards are centred, 7 are aligned left from x -390.
void ReadyToBattleCtr::LayOutLists(int shownRewards) {
    SetGridLayout(engine::kit::Child(gameObject(), "StageInfo/Reward_Spr/Scroll View/Grid"),
                  shownRewards < 7 ? engine::Pivot::Center : engine::Pivot::Left,
                  shownRewards < 7 ? engine::Vector3{0, -5, 0} : engine::Vector3{-390, -5, 0});
    ResetScrollView(engine::kit::Child(gameObject(), "StageInfo/Reward_Spr/Scroll View"));
}

// ---- deck -----------------------------------------------------------------------------------------

void ReadyToBattleCtr::DeckInit() {
    // Loads selectedDeck for the current deckNumber without drawing. Callers follow it with
    // RefreshSlots, directly or through OpenCommon. Without a unit manager the previous deck stays
    // selected.
    UnitDataManager* units = UnitDataManager::Ins();
    if (!units)
        return;
    // A guild boss has its own deck type and starts from an empty deck each time; the remembered
    // main deck number is not used for it.
    if (area && area->area_type == AreaType::GUILDBOSS) {
        selectedDeck = p_deck();
        selectedDeck.deck_type = 4;
        selectedDeck.deck_no = 1;
        units->gveDeckList = {selectedDeck};
        return;
    }
    if (const p_deck* deck = ready_rules::MainDeckAt(units->player_MainDeckList, deckNumber - 1)) {
        // selectedDeck is a copy. Edits reach the main deck list only through PutDeckBack.
        selectedDeck = *deck;
    } else {
        // A list of fewer main decks: an empty deck of that number, which the first edit adds.
        selectedDeck = p_deck();
        selectedDeck.player_uid = UserDataManager::CurrentPlayerUid();
        selectedDeck.deck_no = deckNumber;
        selectedDeck.deck_type = 1;
    }
}

// Draws the slots from selectedDeck and adds up the battle power from zero. It has to run after
// each change of the deck, since the slot widgets do not follow selectedDeck by themselves.
void ReadyToBattleCtr::RefreshSlots() {
    const std::vector<p_unit>& owned = OwnedUnits();
    UnitDataManager* units = UnitDataManager::Ins();
    deckPower = 0;
    for (size_t i = 0; i < slots_.size(); ++i) {
        ReadyToBattleUnitSlotCtr* slot = slots_[i].get();
        if (!slot)
            continue;
        // A deck record with fewer places than the screen has slots leaves the extra slots empty.
        // A uid that is no longer owned is also drawn as an empty slot.
        const int uid = i < selectedDeck.slot.size() ? selectedDeck.slot[i] : 0;
        const p_unit* unit = ready_rules::OwnedUnit(uid, owned);
        GameObject* info = engine::kit::Child(slot->gameObject(), "Unit_Info");
        if (!unit) {
            slot->SlotInit(nullptr, this);
            if (info)
                info->SetActive(false);
            continue;
        }
        // Only a change of unit re-creates the figure and plays its appear effect.
        if (slot->Get_Slot_Unit().unit_uid != unit->unit_uid)
            slot->SlotInit(unit, this);
        // Runs even when the figure was kept, so a level gained since the last drawing still
        // shows.
        if (info) {
            info->SetActive(true);
            if (auto* s = engine::kit::Child(info, "Sprite"))
                if (auto* sprite = s->GetComponent<engine::UISprite>())
                    sprite->SetSpriteName(ready_rules::AttributeSprite(static_cast<int>(unit->attribute)));
            if (auto* s = engine::kit::Child(info, "Type_Icon"))
                if (auto* sprite = s->GetComponent<engine::UISprite>())
                    sprite->SetSpriteName(ready_rules::BranchSprite(unit->branch));
            if (auto* label = engine::kit::LabelAt(info, "Level_Spr/Label"))
                label->SetText("[fff0ec]Lv [ffcc00]" + std::to_string(unit->unit_level));
        }
        // Only the first four slots count towards the power; a unit in a fifth slot is drawn but
        // not added. The saturating helpers hold the sum at the int limit, where plain addition
        // would overflow.
        if (i < 4 && units)
            deckPower = engine::SaturatedAdd(deckPower, engine::SaturatedInt(units->AttackPowerValue(unit)));
    }
    engine::kit::SetLabel(gameObject(), "DeckPanel/BattlePower/Label", engine::FormatNumber(deckPower, "N0"));
}

void ReadyToBattleCtr::ClickDeckArrow(int step) {
    // The index stays within 0 to 3, matching the four deck tabs. At either end the arrow does
    // nothing, so there is no wrap from deck 4 to deck 1.
    if (step < 0 && now_SelectedDeck_Num < 1)
        return;
    if (step > 0 && now_SelectedDeck_Num > 2)
        return;
    now_SelectedDeck_Num += step < 0 ? -1 : 1;
    deckNumber = now_SelectedDeck_Num + 1;
    // The order matters: the deck is loaded for the new number first, then the slots and the name
    // are drawn from it.
    DeckInit();
    RefreshSlots();
    DrawDeckName();
    engine::PlayerPrefs::SetInt("Current_deck_no", now_SelectedDeck_Num + 1);
}

void ReadyToBattleCtr::PutDeckBack() {
    UnitDataManager* units = UnitDataManager::Ins();
    if (!units)
        return;
    std::vector<p_deck>& list = units->player_MainDeckList;
    // deck_no counts from 1 and gives the place in the list. With 2 decks in the list, number 2
    // replaces the second, number 3 is appended, and number 4 is dropped because it would leave a
    // gap. A number below 1 is ignored.
    const int index = selectedDeck.deck_no - 1;
    if (index < 0)
        return;
    if (index < static_cast<int>(list.size())) {
        list[static_cast<size_t>(index)] = selectedDeck;
    } else if (index == static_cast<int>(list.size())) {
        list.push_back(selectedDeck);
    }
}

void ReadyToBattleCtr::SaveDecks() {
    // Decks put together in the story book scene are not saved.
    if (CurrentScene() == SceneManager::S_STORYBOOK_SCENE)
        return;
    if (UnitDataManager* units = UnitDataManager::Ins())
        units->SaveDeck(units->player_MainDeckList);
}

void ReadyToBattleCtr::Set_targetUnitArray(const p_unit* unit, int slotIndex) {
    if (slotIndex < 0 || slotIndex >= static_cast<int>(selectedDeck.slot.size()))
        return;
    auto& services = PrepServices::Ins();
    const bool story = mode == ReadyMode::CHARACTERSTORY;
    if (story && unit && services.storyDeckRemove)
        services.storyDeckRemove(unit->unit_uid);
    // A unit can stand in one slot only, so if it is already in the deck its old slot takes over
    // the unit it displaces. With uids 7 and 8 in slots 0 and 1, putting 8 into slot 0 writes 7 to
    // slot 1 and then 8 to slot 0. This must happen before the target is overwritten, or 7 would
    // be lost.
    if (unit) {
        for (int& uid : selectedDeck.slot) {
            if (uid == unit->unit_uid) {
                uid = selectedDeck.slot[static_cast<size_t>(slotIndex)];
                break;
            }
        }
    }
    // A null unit empties the slot.
    selectedDeck.slot[static_cast<size_t>(slotIndex)] = unit ? unit->unit_uid : 0;
    if (story && unit && services.storyDeckAdd)
        services.storyDeckAdd(unit->unit_uid);
    RefreshSlots();
    if (mode == ReadyMode::NOMAL)
        PutDeckBack();
    if (unitListPage_)
        unitListPage_->SetActive(false);
    SaveDecks();
}

void ReadyToBattleCtr::SetSwitch() {
    // Here the data flows the other way: after units were moved on the screen, the slot widgets
    // hold the new order and the deck copies it. Only the first four places are taken over; a
    // fifth keeps its uid.
    for (size_t i = 0; i < 4 && i < slots_.size(); ++i) {
        selectedDeck.slot[i] = slots_[i] ? slots_[i]->Get_Slot_Unit().unit_uid : 0;
    }
    RefreshSlots();
    if (mode != ReadyMode::CHARACTERSTORY)
        PutDeckBack();
    SaveDecks();
}

// Looks at the uid stored in the deck, not at the slot widget. An index outside the deck gives
// false.
bool ReadyToBattleCtr::UnitCheck(int slotIndex) const {
    return slotIndex >= 0 && slotIndex < static_cast<int>(selectedDeck.slot.size()) &&
           selectedDeck.slot[static_cast<size_t>(slotIndex)] != 0;
}

// ---- start ----------------------------------------------------------------------------------------

void ReadyToBattleCtr::ClickBattleStartButton(GameObject* button) {
    if (!area)
        return;
    PopUpManager* popups = PopUpManager::Instance();
    auto& battleServices = BattleSceneServices::Ins();
    auto& services = PrepServices::Ins();
    // Checked before anything is stored or started. The popup offers to open the inventory, and
    // the player has to press start again afterwards.
    if (battleServices.checkNormalEquipSlot && !battleServices.checkNormalEquipSlot(0)) {
        if (popups) {
            popups->PopUp_YesORNo(TextTranslator::GetText("POPUP_NOT_EMPTY_INVENTORY"),
                                  [](GameObject*) {
                                      if (auto& open = PrepServices::Ins().openInventoryFromLobby)
                                          open();
                                  },
                                  {});
        }
        return;
    }
    const std::optional<p_daily_quest> daily = DailyQuest();
    const bool dailyLeft = ready_rules::DailyStageHasEntries(*area, daily, Quests());
    // The limit applies to a hidden space opened from a row with a quest. In other cases the first
    // part is already true, so dungeon_ is dereferenced only when it holds a row.
    const bool dungeonLeft =
        !(area->area_type == AreaType::HIDDEN_SPACE && dungeon_ && dungeon_->quest_id != 0) ||
        ready_rules::DungeonEntriesLeft(*dungeon_, daily, Quests()) >= 1;
    if (!dailyLeft || !dungeonLeft) {
        if (popups)
            popups->displayerPopup_ReadyToTouch(TextTranslator::GetText("POPUP_TODAY_USE_ALL_TIMES"));
        return;
    }
    if (EffectManager* effects = EffectManager::Ins(); effects && button)
        StartCoroutine(effects->ClickButton(button));
    // The deck number is remembered when a battle is started, not when the arrows are used.
    // Leaving the screen without starting keeps the earlier choice for this kind of stage.
    if (lastDeckKey.size() > 2)
        engine::PlayerPrefs::SetInt(lastDeckKey, deckNumber);

    const std::string scene = CurrentScene();
    // The receivers get local copies, so stage and deck stay valid even if a handler closes this
    // screen or opens it for another stage.
    const r_area stage = *area;
    const p_deck deck = selectedDeck;
    auto hand = [&](const PrepServices::BattleStart& to) {
        if (to)
            to(stage, deck);
    };
    // The explore page is asked first because it can be open on top of a scene that would
    // otherwise match a later branch. If no branch fits, or the callback is not set, nothing is
    // started.
    if (services.explorePageOpen && services.explorePageOpen()) {
        hand(services.exploreBattleStart);
    } else if (scene == SceneManager::S_MAIN_STORY_SCENE && mode == ReadyMode::NOMAL) {
        hand(services.mainStoryBattleStart);
    } else if (scene == SceneManager::S_STORYBOOK_SCENE &&
               (mode == ReadyMode::CHARACTERSTORY || mode == ReadyMode::NOMAL)) {
        // The story book's sub stories ready their battles in the normal mode.
        hand(services.storyBookBattleStart);
    } else if (scene == SceneManager::S_GUILD_SCENE && mode == ReadyMode::NOMAL) {
        hand(services.guildBattleStart);
    } else if ((scene == SceneManager::S_DUNGEON_SCENE || scene == SceneManager::S_REAL_DUNGEON_SCENE) &&
               mode == ReadyMode::DUNGEON) {
        if (DungeonEventManager* bus = DungeonEventManager::Ins())
            bus->PostNotification(DungeonEventType::BATTLE_START, this, {stage, deck});
    } else if (scene == SceneManager::S_SIDE_STORY_SCENE) {
        hand(services.sideStoryBattleStartCheck);
    }
}

void ReadyToBattleCtr::TutorialBattleStart() {
    // Takes the same path as a tap, so the inventory and entry checks apply here too. It passes
    // the plain button, which is the object the click effect plays on.
    ClickBattleStartButton(GetBattleStartButtonTrn());
}

GameObject* ReadyToBattleCtr::GetBattleStartButtonTrn() const {
    return engine::kit::Child(gameObject(), "BattleStartButton");
}

// A missing button gives a default vector, so callers need no null check.
engine::Vector3 ReadyToBattleCtr::GetBattleStartButtonPos() const {
    GameObject* button = GetBattleStartButtonTrn();
    return button ? button->transform()->position() : engine::Vector3{};
}

// ---- closing --------------------------------------------------------------------------------------

void ReadyToBattleCtr::CloseReadyToBattleCtr(GameObject*) {
    // Done before the branches, so the top bar is lowered whichever way the screen is left.
    TopBarDepth(false);
    auto& services = PrepServices::Ins();
    SceneManager* sm = SceneManager::Ins();
    const ScenePopupState popupState = sm ? sm->popupState : ScenePopupState::NONE;
    // The branches go from the most specific case to the general one and each returns. The explore
    // test has to precede the story book and main story handling, because explore is a popup state
    // within a scene.
    if (mode == ReadyMode::CHARACTERSTORY) {
        if (services.characterStoryBattleReadyOff)
            services.characterStoryBattleReadyOff();
        return;
    }
    if (mode == ReadyMode::NOMAL && popupState == ScenePopupState::EXPLORE) {
        if (services.exploreBattleReadyOff)
            services.exploreBattleReadyOff();
        return;
    }
    if (mode == ReadyMode::DUNGEON) {
        // Removes the action added at opening, so that a later back press does not close a dungeon
        // screen that is already gone.
        BackOff(kCloseAction);
        if (CurrentScene() == SceneManager::S_REAL_DUNGEON_SCENE) {
            if (RealDungeonSceneManager* scene = RealDungeonSceneManager::instance())
                scene->OffReadyToBattle();
            return;
        }
        if (DungeonSceneManager* scene = DungeonSceneManager::Ins())
            scene->Off_ReadyToBattle();
        if (onClose_) {
            // Reopening assigns a new onClose_, which would destroy the function object while it
            // is still running. The local copy keeps it alive until the call ends.
            auto onClose = onClose_;  // the action may open the screen again
            onClose();
        }
        return;
    }
    if (mode == ReadyMode::NOMAL && CurrentScene() == SceneManager::S_STORYBOOK_SCENE) {
        if (services.storyBookReadyOff)
            services.storyBookReadyOff();
        return;
    }
    if (popupState != ScenePopupState::NONE)
        return;
    if (CurrentScene() == SceneManager::S_SIDE_STORY_SCENE) {
        gameObject()->SetActive(false);
        return;
    }
    // A search stage hides this screen here, and the flag tells the main story which kind of stage
    // was left. For other stages the callback alone takes the player back to the areas.
    const bool search = area && area->area_type == AreaType::SEARCH;
    if (search)
        gameObject()->SetActive(false);
    if (services.mainStoryBackToAreas)
        services.mainStoryBackToAreas(search);
}

void ReadyToBattleCtr::Update_TopInfo_Back() {
    auto& set = PrepServices::Ins().topBarBackAction;
    if (!set)
        return;
    set(engine::kit::WhileAlive(this, [](ReadyToBattleCtr* c) { c->CloseReadyToBattleCtr(nullptr); }));
}

// ---- repeat and tutorials -------------------------------------------------------------------------

void ReadyToBattleCtr::RepeatOff() {
    if (BattleDataManager* battle = BattleDataManager::Ins()) {
        battle->isRepeat = false;
        battle->curRepeatCount = 0;
        battle->maxRepeatCount = 0;
    }
    engine::kit::Show(gameObject(), "RepeatBattle/Sprite", false);
    engine::kit::Show(gameObject(), "RepeatCount", false);
}

void ReadyToBattleCtr::RepeatSetting(GameObject*) {
    BattleDataManager* battle = BattleDataManager::Ins();
    if (!battle)
        return;
    // The button is a toggle: with a series active it only turns it off, and the settings widget
    // opens on the next tap.
    if (battle->isRepeat) {
        RepeatOff();
        return;
    }
    GameObject* widget = engine::kit::Child(gameObject(), "RepeatSetting");
    if (!widget || !area)
        return;
    auto* settings = widget->GetComponent<RepeatBattleCtr>();
    if (!settings)
        settings = widget->AddComponent<RepeatBattleCtr>();
    settings->init(area, engine::kit::WhileAlive(this, [](ReadyToBattleCtr* c) {
                       BattleDataManager* data = BattleDataManager::Ins();
                       if (!data)
                           return;
                       std::string text = TextTranslator::GetText("REPEAT_BATTLE_COUNT");
                       // Only the first "#1" is replaced by the chosen count, so with
                       // maxRepeatCount 10 it becomes "10". A text without the mark is shown
                       // unchanged.
                       if (size_t at = text.find("#1"); at != std::string::npos)
                           text.replace(at, 2, std::to_string(data->maxRepeatCount));
                       engine::kit::SetLabel(c->gameObject(), "RepeatCount/Label", text);
                       engine::kit::Show(c->gameObject(), "RepeatBattle/Sprite", true);
                       engine::kit::Show(c->gameObject(), "RepeatCount", true);
                   }));
}

// Moves the third slot, index 2, to another layer and drawing order. The figure and the info panel
// have separate orders and need both; in the two calls below the panel's order is higher than the
// figure's, which keeps the unit's info in front of it.
void ReadyToBattleCtr::ApplyTutorialDepth(int layer, int figureOrder, int panelOrder) {
    if (slots_.size() < 3 || !slots_[2])
        return;
    ReadyToBattleUnitSlotCtr* slot = slots_[2].get();
    slot->gameObject()->SetLayerRecursively(layer);
    // The figure is set up again because its order is an argument of SetSpineUnit. An empty slot
    // has no figure to set, but its info panel is still adjusted.
    const p_unit* unit = ready_rules::OwnedUnit(selectedDeck.slot[2], OwnedUnits());
    if (unit && slot->goUnitObj()) {
        if (auto* figure = slot->goUnitObj()->GetComponent<SpineUnitCtr>())
            figure->SetSpineUnit(*unit, "GUI", 0.45f, "Idle", true, figureOrder);
    }
    if (GameObject* info = engine::kit::Child(slot->gameObject(), "Unit_Info")) {
        if (auto* panel = info->GetComponent<engine::UIPanel>())
            panel->sortingOrder = panelOrder;
    }
}

void ReadyToBattleCtr::TutorialDepthUp() {
    ApplyTutorialDepth(14, 204, 205);
}
void ReadyToBattleCtr::TutorialDepthDown() {
    // Counterpart of TutorialDepthUp; call it when the tutorial step ends, or the slot stays on
    // the raised layer.
    ApplyTutorialDepth(12, 52, 55);
}

// ---- widgets --------------------------------------------------------------------------------------
