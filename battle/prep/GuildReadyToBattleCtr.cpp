/*
 * Runs the guild boss ready screen from opening to the start of the battle. init stores the boss
 * and the mode, empties the deck and ends up in RefreshUnitList, which rebuilds the cards after
 * each change of filter or order. Taps on cards and slots meet in SwitchUnit_inDeck, which keeps
 * the slots, the cards' Select marks and the deck power in step. OnClickBattleStart collects the
 * slots into a p_deck and either loads the battle at once or, for a challenge, first goes through
 * StartChallenge and OnChallengeEntered. The mode lives in BattleDataManager::gve_challenge, so
 * the list and the start button read the same value.
 */
#include "battle/prep/GuildReadyToBattleCtr.h"

#include <algorithm>
#include <cmath>

#include "app/popup/PF_Sort_Popup_Ctr.h"
#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "battle/prep/GVEUnitSlotCtr.h"
#include "battle/prep/PrepBattleEntry.h"
#include "battle/prep/PrepServices.h"
#include "battle/presentation/EffectManager.h"
#include "battle/scene/BattleSceneServices.h"
#include "boot/Common.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/core/IntRange.h"
#include "engine/core/Template.h"
#include "engine/text/Format.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "units/UnitDataManager.h"
#include "units/widgets/UnitCardCtr.h"

using engine::GameObject;

namespace {

// BackOn and BackOff must be given the same key, otherwise Close would not take back the action
// that init registered.
const std::string kCloseAction = "GuildReadyToBattleCtr.Close";
const std::string kListPath = "PF_UnitList/ListPage/DeckScrollView";
const std::string kTitlePath = "PF_UnitList/AnchorTop/Title_Spr/";

// Deck positions 0 .. 3 stand on these objects, in this order.
constexpr std::array<const char*, 4> kSlotPaths = {"UnitSlot/Slot4", "UnitSlot/Slot3", "UnitSlot/Slot2",
                                                   "UnitSlot/Slot1"};

void PlaySfx2(int id) {
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySFX2(id);
}

}  // namespace

// Counts hidden children too, so the index is the card's place in the grid and matches the index
// into cardUnits_. Null outside the range tells RefreshUnitList that it has to make a new card.
GameObject* GuildReadyToBattleCtr::Card(int index) const {
    GameObject* grid = grid_.get();
    if (!grid || index < 0 || index >= grid->transform()->childCount())
        return nullptr;
    return grid->transform()->GetChild(index)->gameObject();
}

void GuildReadyToBattleCtr::BindParts() {
    for (size_t i = 0; i < kSlotPaths.size(); ++i) {
        GameObject* slotObject = engine::kit::Child(gameObject(), kSlotPaths[i]);
        if (!slotObject)
            continue;
        // The controller is added when the slot object does not carry one yet. A missing slot
        // object leaves its deckSlots_ entry null, which is why the loops over the deck test each
        // entry.
        auto* slot = slotObject->GetComponent<GVEUnitSlotCtr>();
        if (!slot)
            slot = slotObject->AddComponent<GVEUnitSlotCtr>();
        deckSlots_[i] = slot;
        engine::kit::BindClick(slotObject, this, &GuildReadyToBattleCtr::OnClickDeckSlot);
    }
    engine::kit::BindClick(gameObject(), "BottomPanel/BattleStartButton", this,
                           &GuildReadyToBattleCtr::OnClickBattleStart);
    engine::kit::BindClick(gameObject(), kTitlePath + "Sort", this, &GuildReadyToBattleCtr::OnClickSort);
    // The objects are named "1" to "3", and the click handlers tell the filters apart by that name
    // alone.
    for (int n = 1; n <= 3; ++n) {
        engine::kit::BindClick(gameObject(), kTitlePath + "AttributeObj/" + std::to_string(n), this,
                               &GuildReadyToBattleCtr::OnClickAttributeFilter);
        engine::kit::BindClick(gameObject(), kTitlePath + "BranchObj/" + std::to_string(n), this,
                               &GuildReadyToBattleCtr::OnClickBranchFilter);
    }
    grid_ = engine::kit::Child(gameObject(), kListPath + "/Grid");
    // The template is itself a child of the grid, so it also serves as one of the cards and is
    // hidden like the others when the list is shorter.
    cardTemplate_ = engine::kit::Child(grid_.get(), "PF_UnitCard_R");
    if (SceneManager* sm = SceneManager::Ins())
        sm->listBottomState = static_cast<int32_t>(SortListKind::Sortguildgvedeck);
    if (GameObject* sortPopup = engine::kit::Child(gameObject(), "PF_UnitList/PF_Sort_Popup")) {
        auto* popup = sortPopup->GetComponent<PF_Sort_Popup_Ctr>();
        if (!popup)
            popup = sortPopup->AddComponent<PF_Sort_Popup_Ctr>();
        popup->InitPopup(SortPopupKind::CHAR,
                         engine::kit::WhileAlive(this, [](GuildReadyToBattleCtr* c, int kind, int direction) {
                             c->OnSortChosen(kind, direction);
                         }));
    }
    // The filters are set back here and not in init, while init does set the sort order back.
    // Opening the screen again without a new BindParts therefore keeps the player's filters.
    filters = guild_boss_list::Filters{};
}

// The order of the steps matters: attack powers and used marks are renewed and the slots emptied
// before RefreshFilterIcons, because that call builds the list, which sorts by those values and
// marks the cards that are in the deck.
void GuildReadyToBattleCtr::init(const r_unit& bossUnit, const r_guild_boss& guildBoss,
                                 const GuildBossNow& bossState, int challenge) {
    Parts();
    boss = guildBoss;
    BattleDataManager* battle = BattleDataManager::Ins();
    // Stored before the list is built: RefreshUnitList reads it for the used marks, and
    // OnClickBattleStart later picks the way into battle by it.
    if (battle)
        battle->gve_challenge = challenge;
    engine::kit::Show(gameObject(), "OpponentTab/Pracice", challenge == 0);
    sortType = SortType::GET_ASC;
    if (auto* phase = engine::kit::LabelAt(gameObject(), "OpponentTab/Phase/Label"))
        phase->SetText(std::to_string(guildBoss.boss_order));
    const auto remain = static_cast<std::int64_t>(bossState.remain_hp);
    const auto max = static_cast<std::int64_t>(bossState.max_hp);
    if (auto* hp = engine::kit::LabelAt(gameObject(), "OpponentTab/Hp/Label"))
        hp->SetText("(" + engine::FormatNumber(guild_boss_list::HpPercent(remain, max), "N0") + "%)");
    // The bar takes a fraction from 0 to 1, unlike the label's whole percent; a boss without a
    // maximum gives 0 instead of a division by zero.
    if (GameObject* bar = engine::kit::Child(gameObject(), "OpponentTab/Hp"))
        if (auto* progress = bar->GetComponent<engine::UIProgressBar>())
            progress->SetValue(bossState.max_hp > 0 ? bossState.remain_hp / bossState.max_hp : 0.0f);

    // Only a challenge asks for the units that have already attacked. In the other modes the empty
    // list is passed on, so RefreshGuildBossUsed still runs on each unit.
    std::vector<int> attacked;
    if (auto& list = PrepServices::Ins().guildBossAttackUnitUids; list && challenge == 1)
        attacked = list();
    if (UnitDataManager* units = UnitDataManager::Ins()) {
        for (p_unit& unit : units->p_Unit_List) {
            // Written to the owned rows themselves, so the copy taken by RefreshUnitList carries
            // the current figure into the POWER orders.
            unit.attack_power = engine::SaturatedInt(units->AttackPowerValue(&unit));
            unit.RefreshGuildBossUsed(attacked);
        }
    }
    for (auto& slot : deckSlots_) {
        if (slot)
            slot->SlotInit(nullptr);
    }
    if (GameObject* card = engine::kit::Child(gameObject(), "OpponentTab/PF_UnitCard_S"))
        if (auto* ctr = card->GetComponent<UnitCardCtr>())
            ctr->Update_Ref_S_Card_Gacha(bossUnit);
    // The slots are empty by now, so the label starts from 0 and not from the deck of an earlier
    // opening.
    RefreshDeckPower();
    RefreshFilterIcons();
    if (SceneManager* sm = SceneManager::Ins()) {
        BackOn(kCloseAction, [](GuildReadyToBattleCtr* c, GameObject*) { c->Close(); });
        // Hidden while this screen is open; Close shows it again.
        if (GameObject* quick = sm->quickMoveSetPanel.get())
            quick->SetActive(false);
    }
}

// Rebuilds the list from the owned units, reusing the grid's cards by index. It also activates the
// screen, so a call after Close would bring the screen back.
void GuildReadyToBattleCtr::RefreshUnitList() {
    UnitDataManager* units = UnitDataManager::Ins();
    // unitList points into this copy, not into p_Unit_List. Assigning the copy invalidates the old
    // pointers, so the filter has to run again right after it.
    listedRows_ = units ? units->p_Unit_List : std::vector<p_unit>{};
    unitList = guild_boss_list::Filter(listedRows_, filters);
    guild_boss_list::Sort(unitList, sortType);
    const BattleDataManager* battle = BattleDataManager::Ins();
    const int challenge = battle ? battle->gve_challenge : 0;
    // cardUnits_ runs parallel to the grid's children, and 0 means no unit. With 5 cards and 7
    // units it starts as five zeros and grows by one for each of the two cards created below.
    cardUnits_.assign(grid_ ? static_cast<size_t>(grid_->transform()->childCount()) : 0, 0);
    for (size_t i = 0; i < unitList.size() && grid_; ++i) {
        GameObject* card = Card(static_cast<int>(i));
        if (!card) {
            if (!cardTemplate_)
                break;
            card = engine::Instantiate(cardTemplate_.get(), grid_->transform());
            cardUnits_.push_back(0);
        }
        card->transform()->SetLocalScale({1.423f, 1.423f, 1.423f});
        const p_unit& unit = *unitList[i];
        if (auto* ctr = card->GetComponent<UnitCardCtr>())
            ctr->Update_Player_R_Card(&unit, true);
        card->SetActive(true);
        cardUnits_[i] = unit.unit_uid;
        engine::kit::Show(card, "Select", IsInDeck(unit.unit_uid));
        // The mark shows in each mode other than 0, but only mode 1 also blocks the tap further
        // down.
        engine::kit::Show(card, "DeckUsed", challenge != 0 && unit.guild_boss_used);
        auto* listener = engine::UIEventListener::Get(card);
        // Set anew on each pass, because a reused card may have lost its handler while it stood
        // for a used unit.
        listener->onClick = engine::kit::WhileAlive(
            this, [](GuildReadyToBattleCtr* c, GameObject* tapped) { c->OnClickUnitCard(tapped); });
        if (challenge == 1 && unit.guild_boss_used)
            listener->onClick = nullptr;
    }
    // Cards beyond the list are hidden, not destroyed, and wait for a longer list. Their
    // cardUnits_ entries stay 0, so CardUnit finds nothing for them.
    for (int i = static_cast<int>(unitList.size()); grid_ && i < grid_->transform()->childCount(); ++i) {
        Card(i)->SetActive(false);
    }
    gameObject()->SetActive(true);
    StartCoroutine(ResetListPosition());
}

engine::Routine GuildReadyToBattleCtr::ResetListPosition() {
    // Lets the card changes of this refresh settle before the grid is laid out.
    co_yield nullptr;
    if (grid_)
        if (auto* grid = grid_->GetComponent<engine::UIGrid>())
            grid->Reposition();
    if (GameObject* view = engine::kit::Child(gameObject(), kListPath)) {
        // The clip offset and the view's position are cleared together; resetting just one of them
        // would leave the visible window shifted against the cards.
        if (auto* panel = view->GetComponent<engine::UIPanel>())
            panel->SetClipOffset({0, 0});
        view->transform()->SetLocalPosition({0, 0, 0});
        if (auto* scroll = view->GetComponent<engine::UIScrollView>())
            scroll->ResetPosition();
    }
    // Started last, so the effect works on cards that already stand in their final places.
    if (EffectManager* effects = EffectManager::Ins(); effects && grid_)
        effects->GridItemEffect(grid_->GetComponent<engine::UIGrid>());
}

// Compares by unit_uid, because the slots hold copies whose addresses differ from the rows in the
// list.
bool GuildReadyToBattleCtr::IsInDeck(int unitUid) const {
    return std::any_of(deckSlots_.begin(), deckSlots_.end(), [&](const engine::Ref<GVEUnitSlotCtr>& s) {
        return s && s->GetUnitInfo() && s->GetUnitInfo()->unit_uid == unitUid;
    });
}

// Goes from the card's sibling index to the uid in cardUnits_, and from there to the owned row.
// The result points into p_Unit_List, not into listedRows_, so it outlives a list refresh but not
// a change of that vector. Reordering the grid's children without a refresh would pair cards with
// the wrong units.
const p_unit* GuildReadyToBattleCtr::CardUnit(GameObject* card) const {
    if (!card || !grid_ || card->transform()->parent() != grid_->transform())
        return nullptr;
    const int index = card->transform()->GetSiblingIndex();
    if (index < 0 || index >= static_cast<int>(cardUnits_.size()))
        return nullptr;
    UnitDataManager* units = UnitDataManager::Ins();
    if (!units)
        return nullptr;
    for (const p_unit& u : units->p_Unit_List) {
        if (u.unit_uid == cardUnits_[static_cast<size_t>(index)] && u.unit_uid != 0)
            return &u;
    }
    return nullptr;
}

// Toggles a unit: one that is in the deck is taken out, another goes into the first free slot. A
// null unit means removal only, and the unit is then looked up from the card. With a full deck a
// new unit changes nothing.
void GuildReadyToBattleCtr::SwitchUnit_inDeck(const p_unit* unit, GameObject* card) {
    PlaySfx2(922015);
    const p_unit* cardUnit = unit ? unit : CardUnit(card);
    // Removal is tried before placing, so the same unit cannot take two slots.
    for (auto& slot : deckSlots_) {
        if (!slot || !slot->GetUnitInfo())
            continue;
        if (cardUnit && slot->GetUnitInfo()->unit_uid == cardUnit->unit_uid) {
            slot->SlotInit(nullptr);
            engine::kit::Show(card, "Select", false);
            RefreshDeckPower();
            return;
        }
    }
    // Without a unit there is nothing to place; the card's mark is cleared so that it agrees with
    // the deck.
    if (!unit) {
        engine::kit::Show(card, "Select", false);
        RefreshDeckPower();
        return;
    }
    // Slots fill in deck order, not in the order of the object names: the first free one of
    // positions 0 to 3 is taken, so an empty deck begins at UnitSlot/Slot4.
    for (auto& slot : deckSlots_) {
        if (!slot || slot->GetUnitInfo())
            continue;
        slot->SlotInit(unit);
        engine::kit::Show(card, "Select", true);
        StartCoroutine(slot->SlotEffect(0));
        break;
    }
    RefreshDeckPower();
}

// Removes the unit by way of its card, so that the slot and the card's Select mark change
// together. An empty slot ignores the tap.
void GuildReadyToBattleCtr::OnClickDeckSlot(GameObject* slotObject) {
    auto* slot = slotObject ? slotObject->GetComponent<GVEUnitSlotCtr>() : nullptr;
    if (!slot || !slot->GetUnitInfo() || !grid_)
        return;
    const int uid = slot->GetUnitInfo()->unit_uid;
    for (int i = 0; i < grid_->transform()->childCount() && i < static_cast<int>(cardUnits_.size()); ++i) {
        if (cardUnits_[static_cast<size_t>(i)] == uid) {
            SwitchUnit_inDeck(nullptr, Card(i));
            return;
        }
    }
}

void GuildReadyToBattleCtr::OnClickUnitCard(GameObject* card) {
    PopUpManager::PlaySound(PopUpManager::CLICK_BTN);
    // A card without a unit ends here; passing null on would be read as a removal.
    if (const p_unit* unit = CardUnit(card))
        SwitchUnit_inDeck(unit, card);
}

// Sums the power afresh from the units in the slots instead of adding and subtracting, so the
// figure cannot drift from the deck. Without a UnitDataManager it is 0.
void GuildReadyToBattleCtr::RefreshDeckPower() {
    UnitDataManager* units = UnitDataManager::Ins();
    float sum = 0;
    for (auto& slot : deckSlots_) {
        if (slot && slot->GetUnitInfo() && units)
            sum += units->AttackPowerValue(slot->GetUnitInfo());
    }
    deckPower_ = engine::SaturatedInt(sum);
    if (auto* label = engine::kit::LabelAt(gameObject(), "UnitSlot/BattlePower/Label"))
        label->SetText(engine::FormatNumber(deckPower_, "N0"));
}

void GuildReadyToBattleCtr::OnClickSort(GameObject* button) {
    if (EffectManager* effects = EffectManager::Ins(); effects && button)
        StartCoroutine(effects->ClickButton(button));
    engine::kit::Show(gameObject(), "PF_UnitList/PF_Sort_Popup", true);
}

void GuildReadyToBattleCtr::OnSortChosen(int kind, int direction) {
    // The present order is passed along so that an unknown kind leaves it as it is.
    sortType = guild_boss_list::FromPopup(kind, direction, sortType);
    RefreshUnitList();
}

void GuildReadyToBattleCtr::OnClickAttributeFilter(GameObject* icon) {
    PopUpManager::PlaySound(PopUpManager::CLICK_BTN);
    // A null icon gives an empty name, which matches no filter; the icons and the list are then
    // refreshed without a change.
    const std::string name = icon ? icon->name() : std::string();
    if (name == "1")
        filters.showEarth = !filters.showEarth;
    if (name == "2")
        filters.showWater = !filters.showWater;
    if (name == "3")
        filters.showWind = !filters.showWind;
    RefreshFilterIcons();
}

void GuildReadyToBattleCtr::OnClickBranchFilter(GameObject* icon) {
    PopUpManager::PlaySound(PopUpManager::CLICK_BTN);
    // The names repeat those of the attribute icons, so each group needs its own handler to know
    // which filter "1" stands for.
    const std::string name = icon ? icon->name() : std::string();
    if (name == "1")
        filters.showBranch1 = !filters.showBranch1;
    if (name == "2")
        filters.showBranch2 = !filters.showBranch2;
    if (name == "3")
        filters.showBranch3 = !filters.showBranch3;
    RefreshFilterIcons();
}

// Draws the six filter icons and then rebuilds the list, so a handler that changes a flag has to
// call only this method.
void GuildReadyToBattleCtr::RefreshFilterIcons() {
    struct Icon {
        const char* path;
        bool on;
        const char* sprite;
    };
    // The sprite numbers do not follow the object names: AttributeObj/1 uses type_2_L. An off
    // filter takes the "_b" variant, so with water off AttributeObj/2 shows type_1_L_b.
    const std::array<Icon, 6> icons = {{{"AttributeObj/1", filters.showEarth, "type_2_L"},
                                        {"AttributeObj/2", filters.showWater, "type_1_L"},
                                        {"AttributeObj/3", filters.showWind, "type_3_L"},
                                        {"BranchObj/1", filters.showBranch1, "type_icon1"},
                                        {"BranchObj/2", filters.showBranch2, "type_icon2"},
                                        {"BranchObj/3", filters.showBranch3, "type_icon3"}}};
    for (const Icon& icon : icons) {
        engine::kit::SetSprite(engine::kit::Child(gameObject(), kTitlePath + icon.path), "",
                               std::string(icon.sprite) + (icon.on ? "" : "_b"));
    }
    RefreshUnitList();
}

void GuildReadyToBattleCtr::OnClickBattleStart(GameObject* button) {
    // A second press while the challenge's entry call runs would send a second entry.
    if (entering_)
        return;
    EffectManager::Click(button);
    if (!boss)
        return;
    InitGameManager* holder = InitGameManager::Ins();
    if (!holder)
        return;
    // The boss names its battle area by id; without a row for it there is nothing to load, and the
    // press ends here.
    const r_area* found = holder->AreaRow(boss->area_id);
    if (!found)
        return;
    p_deck deck;
    deck.player_uid = UserDataManager::CurrentPlayerUid();
    bool any = false;
    for (size_t i = 0; i < deckSlots_.size(); ++i) {
        if (deckSlots_[i] && deckSlots_[i]->GetUnitInfo()) {
            // The uid goes to the index of its slot, so gaps stay gaps: units in positions 0 and 2
            // leave entries 1 and 3 at their defaults.
            deck.slot[i] = deckSlots_[i]->GetUnitInfo()->unit_uid;
            any = true;
        }
    }
    // One unit is enough to start; an empty deck gets a message instead.
    if (!any) {
        if (PopUpManager* popups = PopUpManager::Instance())
            popups->displayerPopup_ReadyToTouch(TextTranslator::GetText("GVE_START_CHECK"));
        return;
    }
    BattleDataManager* battle = BattleDataManager::Ins();
    if (!battle)
        return;
    // Only mode 1 has to be entered first. The other modes set up the battle and load the scene
    // directly.
    if (battle->gve_challenge == 1) {
        StartCoroutine(StartChallenge(*found, deck));
        return;
    }
    battle->SetBattleInfo(*found, deck);
    battle->gveBattle = true;
    if (SceneManager* sm = SceneManager::Ins())
        sm->LoadScene(SceneManager::S_BATTLE_SCENE);
}

// Area and deck are taken by value because the coroutine runs on after OnClickBattleStart has
// returned and its local deck is gone.
engine::Routine GuildReadyToBattleCtr::StartChallenge(r_area area, p_deck deck) {
    entering_ = true;
    // The callback receives only the result number, so the area and deck it needs are kept in
    // members.
    heldArea_ = area;
    heldDeck_ = deck;
    // A named callback, not a temporary in the awaited call: the compiler destroys such a temporary
    // of a suspended expression twice, and the handle inside it with it.
    prep_entry::GvEResult onEntered =
        engine::kit::WhileAlive(this, [](GuildReadyToBattleCtr* c, int rt) { c->OnChallengeEntered(rt); });
    co_await prep_entry::PreviousWork_inBattle_GvE(
        area.area_id, {deck.slot[0], deck.slot[1], deck.slot[2], deck.slot[3]}, std::move(onEntered));
    // Cleared after the entry call has finished, whatever its result, so a refused entry can be
    // tried again.
    entering_ = false;
}

// Handles the entry's result: -1 to -3 are refusals with a message of their own, 0 and lower
// numbers end silently, and a positive number is the uid of the battle that was entered.
void GuildReadyToBattleCtr::OnChallengeEntered(int rt) {
    if (rt >= -3 && rt <= -1) {
        static constexpr std::array<const char*, 3> keys = {"GVE_START_FAIL1", "GVE_START_FAIL2",
                                                            "GVE_START_FAIL3"};
        // The index is -rt - 1: -1 gives 0 and GVE_START_FAIL1, -3 gives 2 and GVE_START_FAIL3.
        // The range test above keeps it inside the array.
        if (PopUpManager* popups = PopUpManager::Instance())
            popups->displayerPopup_ReadyToTouch(TextTranslator::GetText(keys[static_cast<size_t>(-rt - 1)]));
        return;
    }
    if (rt <= 0 || !heldArea_ || !heldDeck_)
        return;
    BattleDataManager* battle = BattleDataManager::Ins();
    if (!battle)
        return;
    battle->SetBattleInfo(*heldArea_, *heldDeck_);
    battle->gveBattle = true;
    if (SceneManager* sm = SceneManager::Ins())
        sm->LoadScene(SceneManager::S_BATTLE_SCENE);
    // The positive result is kept as the battle's uid.
    battle->gve_battle_uid = rt;

    const UserDataManager* users = UserDataManager::Ins();
    std::string text = TextTranslator::GetText("GUILD_ACTIVITY_GVE_CHALLENGE");
    // Missing user data puts an empty name into the message instead of stopping it.
    text = Common::ReplaceFirst(std::move(text), "#value1",
                                users && users->userData ? users->userData->player_nickName : std::string());
    text = Common::ReplaceFirst(std::move(text), "#value2", boss ? boss->boss_name.str() : std::string());
    text += " Phase" + std::to_string(boss ? boss->boss_order : 0);
    // The chat hook is optional; the battle starts without it too.
    if (auto& chat = BattleSceneServices::Ins().chatSystemMessage)
        chat(text, 2);
}

// Undoes what init did outside this screen, the back action and the hidden quick panel. The deck
// is left as it is, since the next init empties it.
void GuildReadyToBattleCtr::Close() {
    SceneManager* sm = SceneManager::Ins();
    BackOff(kCloseAction);
    gameObject()->SetActive(false);
    if (sm)
        if (GameObject* quick = sm->quickMoveSetPanel.get())
            quick->SetActive(true);
}
