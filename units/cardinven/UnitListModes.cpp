/*
 * Builds the unit picker's list for each list state through small objects that hold no data of
 * their own: all they produce goes into the page passed in. The page gets one from Make and calls
 * Enter, which prepares the units in unitList, sets their marks where the state has any, and then
 * fills the cells; Refresh redraws the list already held. The order inside Enter matters: sorting
 * drops the take-out entry, so that entry goes in afterwards, and SharedEntry writes a count and a
 * title that some states then replace.
 */
#include "units/cardinven/UnitListModes.h"

#include <algorithm>

#include "app/scene/SceneManager.h"
#include "units/UnitDataManager.h"
#include "units/cardinven/CardInvenServices.h"
#include "units/cardinven/UnitListDeckHost.h"

namespace {

using S = UnitListPageState;

bool InAny(const std::vector<p_deck>& decks, int unit_uid) {
    return std::any_of(decks.begin(), decks.end(),
                       [&](const p_deck& deck) { return CommonUtil::ArrayContains(deck.slot, unit_uid); });
}

// Writes one of two marks on each ordinary unit, so an earlier mark does not survive. The take-out
// entry is passed over, since losing its DECK_OUT state would make it look like an ordinary unit.
void Mark(std::vector<p_unit*>& list, const std::function<bool(const p_unit&)>& inUse) {
    for (p_unit* unit : list) {
        if (!UnitListPage_Ctr::IsDeckOut(unit))
            unit->list_state = inUse(*unit) ? UnitListState::UNIT_USE : UnitListState::UNIT;
    }
}

// The deck-slot pick of every ordinary ready screen.
class CardSwitchMode final : public UnitListMode {
  public:
    S GetState() const override { return S::State_CardSwitch; }
    void Enter(UnitListPage_Ctr& page) override {
        page.UISetting();
        page.unitList = page.filters.Remove(page.OwnedUnits());
        page.SortUnitList();
        page.backTarget = &page;
        SceneManager* sm = SceneManager::Ins();
        UnitListDeckHost* host = page.DeckHost();
        // In the dungeon scene a unit counts as used only if it is in the deck being edited;
        // elsewhere, or without a host, a place in any main deck is enough. A unit that stands in
        // a main deck but not in the dungeon screen's deck is therefore UNIT here and UNIT_USE in
        // other scenes.
        if (sm && sm->s_currentScene == SceneManager::S_DUNGEON_SCENE && host) {
            const p_deck deck = host->PickerDeck();
            Mark(page.unitList,
                 [&](const p_unit& u) { return CommonUtil::ArrayContains(deck.slot, u.unit_uid); });
        } else {
            MarkByDecks(page, false);
        }
        // Comes after SortUnitList, which rebuilds the list without take-out entries, and before
        // the fill, so that the entry is drawn first.
        DeckSlotEntries(page);
        page.PushBack("Exit_State_UnitSwitch", &UnitListPage_Ctr::Exit_State_UnitSwitch);
        SharedEntry(page);
        // SharedEntry has just written the full size and the general list title, so the corrected
        // count and this state's own title must follow it.
        CountWithoutDeckOut(page);
        page.SetTitle("MYROOM_CHARACTER_DISPOSE");
        page.ShowSettingButton(false);
    }
    void Refresh(UnitListPage_Ctr& page) override {
        SharedEntry(page);
        CountWithoutDeckOut(page);
    }
};

class ListMode final : public UnitListMode {
  public:
    S GetState() const override { return S::State_List; }
    void Enter(UnitListPage_Ctr& page) override {
        page.UISetting();
        // On entry the order comes from ByRarity, not from the sort kind in force; RefreshList
        // applies that kind once the player changes a filter or the sort.
        page.unitList = ByRarity(page.filters.Collect(page.OwnedUnits()));
        page.backTarget = &page;
        MarkByDecks(page, false);
        page.PushBack("OnBackFromList", &UnitListPage_Ctr::OnBackFromList);
        page.ShowSettingButton(true);
        SharedEntry(page);
    }
    void Refresh(UnitListPage_Ctr& page) override { SharedEntry(page); }
};

// No screen asks for this state; it lists every third uid, as the list state always has.
class EquipmentMode final : public UnitListMode {
  public:
    S GetState() const override { return S::State_Equipment; }
    void Enter(UnitListPage_Ctr& page) override {
        page.UISetting();
        std::vector<p_unit*> kept;
        for (p_unit* unit : page.OwnedUnits()) {
            // Keeps uid 12, for example, and leaves out 13 and 14; the page's filters play no
            // part.
            if (unit->unit_uid % 3 == 0)
                kept.push_back(unit);
        }
        page.unitList = ByRarity(kept);
        SharedEntry(page);
    }
    void Refresh(UnitListPage_Ctr& page) override { SharedEntry(page); }
};

// Lists the owned units without setting marks, so list_state stays as it was copied from the
// player's data. Sorted is the one step of Enter that a derived state can change.
class SupplyMode : public UnitListMode {
  public:
    S GetState() const override { return S::State_Supply; }
    void Enter(UnitListPage_Ctr& page) override {
        page.UISetting();
        page.ShowSupplyPanel(true);
        page.unitList = page.OwnedUnits();
        if (Sorted())
            page.SortUnitList();
        SharedEntry(page);
    }
    void Refresh(UnitListPage_Ctr& page) override { SharedEntry(page); }

  protected:
    virtual bool Sorted() const { return true; }
};

// Shares SupplyMode's Enter, but on entry the units keep the order in which OwnedUnits returns
// them.
class GuildSupplyMode final : public SupplyMode {
  public:
    S GetState() const override { return S::State_GuildSupply; }

  protected:
    bool Sorted() const override { return false; }
};

// Neither marks units nor registers a back handler, and it leaves backTarget as it was.
class ProfileMode final : public UnitListMode {
  public:
    S GetState() const override { return S::State_Profile; }
    void Enter(UnitListPage_Ctr& page) override {
        page.UISetting();
        page.unitList = ByRarity(page.OwnedUnits());
        SharedEntry(page);
    }
    void Refresh(UnitListPage_Ctr& page) override { SharedEntry(page); }
};

class StoryBookMode final : public UnitListMode {
  public:
    S GetState() const override { return S::State_StoryBook; }
    void Enter(UnitListPage_Ctr& page) override {
        page.UISetting();
        page.unitList = ByRarity(page.OwnedUnits());
        page.backTarget = &page;
        // The hook may be unset; story is then empty and the units are marked UNIT.
        const auto& hook = CardInvenServices::Ins().storyDeckUids;
        const std::vector<int> story = hook ? hook() : std::vector<int>{};
        DeckSlotEntries(page);
        // The take-out entry may already be in the list at this point; Mark leaves it alone.
        Mark(page.unitList, [&](const p_unit& u) {
            return std::find(story.begin(), story.end(), u.unit_uid) != story.end();
        });
        page.PushBack("Exit_State_UnitSwitch", &UnitListPage_Ctr::Exit_State_UnitSwitch);
        SharedEntry(page);
    }
    void Refresh(UnitListPage_Ctr& page) override { SharedEntry(page); }
};

// Re-marks the list the page holds for the same ready screen.
class TutorialMode final : public UnitListMode {
  public:
    S GetState() const override { return S::STATE_TUTORIAL; }
    void Enter(UnitListPage_Ctr& page) override {
        page.UISetting();
        page.backTarget = &page;
        MarkByDecks(page, false);
        DeckSlotEntries(page);
        page.PushBack("Exit_State_UnitSwitch", &UnitListPage_Ctr::Exit_State_UnitSwitch);
        SharedEntry(page);
        CountWithoutDeckOut(page);
        page.SetTitle("MYROOM_CHARACTER_DISPOSE");
    }
    void Refresh(UnitListPage_Ctr& page) override {
        SharedEntry(page);
        CountWithoutDeckOut(page);
    }
};

class GvEMode final : public UnitListMode {
  public:
    S GetState() const override { return S::State_GvE; }
    void Enter(UnitListPage_Ctr& page) override {
        page.UISetting();
        page.unitList = ByRarity(page.OwnedUnits());
        page.backTarget = &page;
        // The true selects the guild boss decks, so a unit that stands only in a main deck stays
        // UNIT here.
        MarkByDecks(page, true);
        page.PushBack("OnBackFromList", &UnitListPage_Ctr::OnBackFromList);
        SharedEntry(page);
    }
    void Refresh(UnitListPage_Ctr& page) override { SharedEntry(page); }
};

class ArenaMode final : public UnitListMode {
  public:
    S GetState() const override { return S::State_Arena; }
    void Enter(UnitListPage_Ctr& page) override {
        page.unitList = ByRarity(page.filters.Collect(page.OwnedUnits()));
        page.backTarget = &page;
        page.SortUnitList();
        const auto& hook = CardInvenServices::Ins().arenaDeckPanel;
        // Without a hook, a panel or a target deck, deck ends up null and the lambda below marks
        // the units UNIT.
        ArenaDeckPanel* panel = hook ? hook() : nullptr;
        const p_deck* deck = panel ? panel->GetTargetDeck() : nullptr;
        Mark(page.unitList,
             [&](const p_unit& u) { return deck && CommonUtil::ArrayContains(deck->slot, u.unit_uid); });
        Refresh(page);
    }
    void Refresh(UnitListPage_Ctr& page) override {
        page.FillCells();
        // Dragging starts at 6 units here, not at the 17 of SharedEntry, which this state does not
        // use; the title therefore stays as it was.
        page.SetCellDrag(page.unitList.size() >= 6);
        page.SetCount(static_cast<int>(page.unitList.size()));
        CountWithoutDeckOut(page);
    }
};

}  // namespace

// A new mode needs a case here as well as its own GetState, which plays no part in this lookup. A
// state that gets null makes the page enter its current mode again.
std::unique_ptr<UnitListMode> UnitListMode::Make(UnitListPageState state) {
    switch (state) {
        case S::State_CardSwitch:
            return std::make_unique<CardSwitchMode>();
        case S::State_List:
            return std::make_unique<ListMode>();
        case S::State_Equipment:
            return std::make_unique<EquipmentMode>();
        case S::State_Supply:
            return std::make_unique<SupplyMode>();
        case S::State_GuildSupply:
            return std::make_unique<GuildSupplyMode>();
        case S::State_Profile:
            return std::make_unique<ProfileMode>();
        case S::State_StoryBook:
            return std::make_unique<StoryBookMode>();
        case S::STATE_TUTORIAL:
            return std::make_unique<TutorialMode>();
        case S::State_GvE:
            return std::make_unique<GvEMode>();
        case S::State_Arena:
            return std::make_unique<ArenaMode>();
    }
    return nullptr;
}

void UnitListMode::SharedEntry(UnitListPage_Ctr& page) {
    page.FillCells();
    // 16 entries leave dragging off and 17 turn it on; a take-out entry counts as one of them.
    page.SetCellDrag(page.unitList.size() >= 17);
    page.SetCount(static_cast<int>(page.unitList.size()));
    page.SetTitle("CARDINVEN_CARDLIST");
}

// Without unit data the marks stay as they are.
void UnitListMode::MarkByDecks(UnitListPage_Ctr& page, bool guildBoss) {
    UnitDataManager* units = UnitDataManager::Ins();
    if (!units)
        return;
    const std::vector<p_deck>& decks = guildBoss ? units->gveDeckList : units->player_MainDeckList;
    Mark(page.unitList, [&](const p_unit& u) { return InAny(decks, u.unit_uid); });
}

// Acts only when the page's parent is a ready screen, and reads slotNum, which must be set before
// the mode is entered. With a fixed heroine of uid 57 and a filled slot, the list 31, 57, 80
// becomes take-out, 31, 80. A fixed uid of 0 means there is none, so nothing is removed.
void UnitListMode::DeckSlotEntries(UnitListPage_Ctr& page) {
    UnitListDeckHost* host = page.DeckHost();
    if (!host)
        return;
    const int fixed = host->PickerFixedUnit();
    if (fixed != 0)
        std::erase_if(page.unitList, [fixed](const p_unit* u) { return u->unit_uid == fixed; });
    if (host->PickerSlotFilled(page.slotNum))
        page.unitList.insert(page.unitList.begin(), page.NewDeckOutEntry());
}

// Takes off one for the take-out entry: 12 units and that entry give a size of 13 and a shown
// count of 12. It must run after the full size has been written, and leaves that count standing
// when there is no such entry.
void UnitListMode::CountWithoutDeckOut(UnitListPage_Ctr& page) {
    if (page.HasDeckOut())
        page.SetCount(static_cast<int>(page.unitList.size()) - 1);
}
