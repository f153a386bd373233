/*
 * Builds a table of toggles and keeps a parallel list of on/off flags, where position i in both
 * means the same button. Clicks change flags, sprites and the select-all label; the filter button
 * then runs the candidates through the table group by group. SetFilter has to come first, since it
 * fills the candidates, stores the mode and the callback, and switches every toggle on. In mode 1
 * the result goes straight to the callback. In mode 2 it passes through a question and a sale,
 * with selling_ blocking a second sale until the owned list is handed back.
 */
#include "features/inventory/PF_Equip_Filter_New_Ctr.h"

#include <algorithm>

#include "app/popup/PopupActions.h"
#include "data/TextTranslator.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UISprite.h"
#include "features/inventory/EquipBagCtr.h"
#include "units/InvenDataManager.h"
#include "units/SceneEventBus.h"
#include "units/equip/EquipSaleRules.h"

using engine::GameObject;
using engine::kit::BindClick;
using engine::kit::SetLabel;
using engine::kit::Show;
using engine::kit::WhileAlive;
using popup_actions::Ask;

namespace {

using Toggle = PF_Equip_Filter_New_Ctr::Toggle;
using P = const p_equip&;

// The row order matters twice: flags_ is indexed by it, and Filter emits the pieces of a group row
// by row. Within a group no two tests accept the same piece, so a stage never yields duplicates.
// The button names are string literals, so the pointers stay valid after the local arrays are
// gone.
std::vector<Toggle> Rows(bool withBranches) {
    using G = PF_Equip_Filter_New_Ctr::Group;
    std::vector<Toggle> rows = {
        {"Btn_N", G::RARE, [](P p) { return p.rare == 1; }},
        {"Btn_R", G::RARE, [](P p) { return p.rare == 2; }},
        {"Btn_S", G::RARE, [](P p) { return p.rare == 3; }},
        {"Btn_SR", G::RARE, [](P p) { return p.rare == 4; }},
    };
    const char* parts[] = {"Btn_Weapon", "Btn_Head", "Btn_Body",     "Btn_Hand",
                           "Btn_Foot",   "Btn_Ring", "Btn_Necklace", "Btn_Bracelet"};
    // Part numbers start at 1: i = 0 ties Btn_Weapon to parts 1, i = 7 ties Btn_Bracelet to parts
    // 8.
    for (int i = 0; i < 8; ++i)
        rows.push_back({parts[i], G::PART, [i](P p) { return p.parts == i + 1; }});
    if (withBranches) {
        const char* branches[] = {"Btn_Warrior", "Btn_Hunter", "Btn_Scholor"};
        for (int i = 0; i < 3; ++i)
            rows.push_back({branches[i], G::BRANCH, [i](P p) { return p.branch == 130201 + i; }});
    }
    rows.push_back({"Btn_Enhance_0", G::ENHANCE, [](P p) { return p.enhance_lv < 1; }});
    const char* bands[] = {"Btn_Enhance_1", "Btn_Enhance_2", "Btn_Enhance_3", "Btn_Enhance_4"};
    // Bands of five levels, both ends included: i = 0 takes 1 to 5, i = 1 takes 6 to 10, i = 3
    // takes 16 to 20. Level 0 belongs to Btn_Enhance_0, so no level falls in two rows.
    for (int i = 0; i < 4; ++i) {
        rows.push_back({bands[i], G::ENHANCE,
                        [i](P p) { return p.enhance_lv >= 1 + 5 * i && p.enhance_lv <= 5 + 5 * i; }});
    }
    const char* breaks[] = {"Btn_0", "Btn_1", "Btn_2", "Btn_3"};
    for (int i = 0; i < 4; ++i)
        rows.push_back({breaks[i], G::LIMITBREAK, [i](P p) { return p.limitbreak_lv == i; }});
    rows.push_back({"Btn_Yes", G::ENCHANT, [](P p) { return p.enchant_option > 0; }});
    rows.push_back({"Btn_No", G::ENCHANT, [](P p) { return p.enchant_option < 1; }});
    static const char* sets[] = {"Btn_Set_0", "Btn_Set_1", "Btn_Set_2", "Btn_Set_3",
                                 "Btn_Set_4", "Btn_Set_5", "Btn_Set_6"};
    // These rows carry an empty function, which would throw if called. Filter stops at ENCHANT and
    // never reaches them, yet they hold flags and count in AllOn.
    for (const char* set : sets)
        rows.push_back({set, G::SET, {}});
    return rows;
}

}  // namespace

// Both tables are built once, on the first call, and live until the program ends, so callers may
// hold the reference.
const std::vector<Toggle>& PF_Equip_Filter_New_Ctr::Toggles(bool withBranches) {
    static const std::vector<Toggle> basic = Rows(false);
    static const std::vector<Toggle> working = Rows(true);
    return withBranches ? working : basic;
}

void PF_Equip_Filter_New_Ctr::BindParts() {
    const auto& rows = Toggles(WithBranches());
    // One flag per row, sized before the buttons are bound, because OnToggleClick indexes flags_
    // without a bounds check.
    flags_.assign(rows.size(), true);
    for (const Toggle& row : rows) {
        BindClick(gameObject(), row.button, this, &PF_Equip_Filter_New_Ctr::OnToggleClick);
    }
    BindClick(gameObject(), "Btn_All", this, &PF_Equip_Filter_New_Ctr::OnSelectAllClick);
    BindClick(gameObject(), "Btn_Filter", this, &PF_Equip_Filter_New_Ctr::OnFilterClick);
    BindClick(gameObject(), "Btn_Cancel", this, &PF_Equip_Filter_New_Ctr::OnCancelClick);
    SetAllToggles(true);
}

void PF_Equip_Filter_New_Ctr::Awake() {
    Parts();
}

bool PF_Equip_Filter_New_Ctr::AllOn() const {
    return std::all_of(flags_.begin(), flags_.end(), [](bool f) { return f; });
}

// Stops at the shorter of the two lists, so a call made while flags_ is still empty returns false,
// as an unknown button name does.
bool PF_Equip_Filter_New_Ctr::Flag(const std::string& button) const {
    const auto& rows = Toggles(WithBranches());
    for (size_t i = 0; i < rows.size() && i < flags_.size(); ++i) {
        if (button == rows[i].button)
            return flags_[i];
    }
    return false;
}

void PF_Equip_Filter_New_Ctr::SetToggleSprite(const std::string& button, bool on) {
    if (auto* sprite = engine::kit::Widget<engine::UISprite>(gameObject(), button))
        sprite->SetSpriteName(on ? kOnSprite : kOffSprite);
}

void PF_Equip_Filter_New_Ctr::SetAllToggles(bool on) {
    const auto& rows = Toggles(WithBranches());
    flags_.assign(rows.size(), on);
    for (const Toggle& row : rows)
        SetToggleSprite(row.button, on);
    RefreshSelectAllLabel();
}

// The label names what the next click on Btn_All does: with one toggle off it reads SELECT_ALL and
// the click switches everything on; the click after that switches everything off.
void PF_Equip_Filter_New_Ctr::RefreshSelectAllLabel() {
    SetLabel(gameObject(), "Btn_All/Label", TextTranslator::GetText(AllOn() ? "RELEASE_ALL" : "SELECT_ALL"));
}

void PF_Equip_Filter_New_Ctr::OnToggleClick(GameObject* button) {
    if (!button)
        return;
    const auto& rows = Toggles(WithBranches());
    for (size_t i = 0; i < rows.size(); ++i) {
        if (button->name() != rows[i].button)
            continue;
        flags_[i] = !flags_[i];
        lastToggledButton = rows[i].button;
        lastToggleState = flags_[i];
        SetToggleSprite(lastToggledButton, lastToggleState);
        break;
    }
    RefreshSelectAllLabel();
}

void PF_Equip_Filter_New_Ctr::OnSelectAllClick() {
    SetAllToggles(!AllOn());
}

void PF_Equip_Filter_New_Ctr2::Awake() {
    Parts();
    if (GameObject* back = engine::kit::Child(gameObject(), "BlackBg")) {
        BindClick(back, this, &PF_Equip_Filter_New_Ctr2::OnBackgroundClick);
    }
    gameObject()->SetActive(false);
}

void PF_Equip_Filter_New_Ctr2::Open(int mode, Filtered filtered) {
    filterMode = mode;
    onFiltered = std::move(filtered);
    // Equipped and locked pieces leave the candidates before any toggle counts, so in the sale
    // mode Filter has none of them to return.
    if (mode != 1) {
        std::erase_if(candidateList, [](P p) { return p.equip_unit >= 1 || p.is_lock >= 1; });
        Show(engine::kit::Child(gameObject(), "Btn_All"), false);
    }
    gameObject()->SetActive(true);
    Parts();
    SetAllToggles(true);
}

void PF_Equip_Filter_New_Ctr2::SetFilter(int mode, const std::vector<p_equip>& list, Filtered filtered) {
    candidateList = list;
    Open(mode, std::move(filtered));
}

void PF_Equip_Filter_New_Ctr2::SetFilter(int mode, Filtered filtered) {
    candidateList.clear();
    if (const InvenDataManager* inventory = engine::Singleton<InvenDataManager>::Existing()) {
        for (const p_equip& piece : inventory->data_p_equip_list) {
            if (piece.parts < 9)
                candidateList.push_back(piece);
        }
    }
    // Open hides this button in the other modes and does not show it again, so a popup reused for
    // mode 1 brings it back here.
    if (mode == 1)
        Show(engine::kit::Child(gameObject(), "Btn_All"), true);
    Open(mode, std::move(filtered));
}

// Toggles inside a group combine as "or", the groups as "and", since each stage reads what the
// stage before let through. With only Btn_SR and Btn_Ring on in their groups, a piece needs rare 4
// and parts 6. A group with every toggle off passes nothing, except that the branch stage keeps
// pieces with branch below 1. After the last stage enchanted pieces stand before the others.
std::vector<p_equip> PF_Equip_Filter_New_Ctr2::Filter() const {
    const auto& rows = Toggles(true);
    std::vector<p_equip> input = candidateList;
    for (int group = RARE; group <= ENCHANT; ++group) {
        std::vector<p_equip> output;
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].group != group || !flags_[i])
                continue;
            for (const p_equip& piece : input) {
                if (rows[i].passes(piece))
                    output.push_back(piece);
            }
        }
        // Unbranched pieces pass the branch stage whatever its toggles.
        if (group == BRANCH) {
            for (const p_equip& piece : input) {
                if (piece.branch < 1)
                    output.push_back(piece);
            }
        }
        input = std::move(output);
    }
    return input;
}

void PF_Equip_Filter_New_Ctr2::OnFilterClick() {
    std::vector<p_equip> result = Filter();
    if (filterMode == 1) {
        if (onFiltered)
            onFiltered(result);
        gameObject()->SetActive(false);
    } else if (filterMode == 2) {
        if (selling_)
            return;
        // With nothing to sell no question is asked; the popup closes as it does after a sale.
        if (result.empty()) {
            HandBack();
            return;
        }
        // Every piece the toggles let through would go at once: the player confirms first.
        std::string text = TextTranslator::GetText("EQUIP_SALE_EXPLAIN");
        if (equip_rules::HasValuable(result))
            text = TextTranslator::GetText("EQUIP_WARNING_EXPLAIN") + "\n" + text;
        // The answer may come after the popup is gone or another sale has begun, so the callback
        // holds a Ref and checks again. The result is copied in: the pieces sold are the ones the
        // player was asked about, whatever the toggles say by then.
        engine::Ref<PF_Equip_Filter_New_Ctr2> self(this);
        Ask(ask, text, [self, result] {
            auto* me = self.get();
            InvenDataManager* inventory = InvenDataManager::Ins();
            if (!me || me->selling_ || !inventory)
                return;
            me->selling_ = true;
            // On the manager, which outlives the popup: nothing closes a sale the server may have made.
            inventory->StartCoroutine(SellFiltered(self, result));
        });
    }
}

void PF_Equip_Filter_New_Ctr2::OnBackgroundClick() {
    // While a sale is out the popup stays, so the opener gets the owned list when it ends.
    if (!selling_)
        gameObject()->SetActive(false);
}

// The opener gets the owned pieces with parts below 9, not the filtered result. Without a manager
// the list is empty, but the callback still runs.
void PF_Equip_Filter_New_Ctr2::HandBack() {
    std::vector<p_equip> owned;
    if (const InvenDataManager* inventory = engine::Singleton<InvenDataManager>::Existing()) {
        for (const p_equip& piece : inventory->data_p_equip_list) {
            if (piece.parts < 9)
                owned.push_back(piece);
        }
    }
    if (onFiltered)
        onFiltered(owned);
    gameObject()->SetActive(false);
}

engine::Routine PF_Equip_Filter_New_Ctr2::SellFiltered(engine::Ref<PF_Equip_Filter_New_Ctr2> self,
                                                       std::vector<p_equip> result) {
    int gold = 0;
    for (const p_equip& piece : result)
        gold += EquipBagCtr::SaleGold(piece);
    // Stays at kCallFailed unless the sale reports a code, so a missing manager counts as a
    // failure. The callback writes through a reference, which works because the coroutine frame
    // keeps this variable alive across the wait.
    int code = InvenDataManager::kCallFailed;
    std::function<void(int)> onSaleResult = [&code](int c) { code = c; };
    if (InvenDataManager* inventory = InvenDataManager::Ins())
        co_await inventory->EquipSale(result, std::move(onSaleResult));
    // Resolved after the wait, since the popup may have been destroyed meanwhile. A successful
    // sale still plays its sound then, but the notification and the hand-back are skipped.
    auto* me = self.get();
    if (code == 1) {
        if (SoundManager* sound = engine::Singleton<SoundManager>::Existing())
            sound->PlaySFX2(922009);
        if (me && me->state == 2)
            MainInventoryEventManager::Ins()->PostNotification(MainInventoryEventType::SELL_REWARD, me,
                                                               {gold});
    }
    if (!me)
        co_return;
    // Reached after a failed sale too, so the popup never stays locked and the opener still gets
    // its list.
    me->selling_ = false;
    me->HandBack();
}
