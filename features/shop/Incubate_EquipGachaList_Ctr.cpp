/*
 * Fills and shows the two popups that tell what the equipment incubation can give. SetRange
 * narrows the equipment table to candidates_, a tab tap turns the tab's name into a grade, and
 * FillGrade expands the candidates for that grade into shown_ and writes them into reused grid
 * cells. The range must be set before the first opening of the list, because that opening fills
 * the grid. Both popups do their one-time work behind an opened_ flag.
 */
#include "features/shop/Incubate_EquipGachaList_Ctr.h"

#include <algorithm>

#include "app/popup/PopUpManager.h"
#include "app/prefab/PrefabManager.h"
#include "battle/presentation/EffectManager.h"
#include "data/InitGameManager.h"
#include "engine/core/Singleton.h"
#include "engine/core/Template.h"
#include "engine/text/Format.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "units/equip/PF_ItemCtr.h"

using engine::GameObject;
using engine::kit::BindClick;
using engine::kit::Child;
using engine::kit::LabelAt;
using engine::kit::OnClick;
using engine::kit::SetLabel;
using engine::kit::WhileAlive;
using engine::kit::Widget;

namespace {
constexpr const char* kTabs[] = {"All", "SSR", "SR", "S", "R", "N"};
constexpr const char* kGrid = "Background/EquipList/Scrollview/Grid";

// The popup close effect, after which the popup is hidden (kept for its next opening).
void CloseAndHide(GameObject* popup) {
    PopUpManager* pm = PopUpManager::Instance();
    if (!pm) {
        popup->SetActive(false);
        return;
    }
    // The popup may be destroyed before the effect ends, so the callback holds a Ref and asks it
    // again instead of keeping the raw pointer.
    engine::Ref<GameObject> held(popup);
    pm->StartCoroutine(pm->PopupCloseEffect(popup, [held] {
        if (GameObject* go = held.get())
            go->SetActive(false);
    }));
}

// The incubation gacha's row, none when the table has none.
const r_gacha* IncubationGacha(int gachaId) {
    const InitGameManager* holder = engine::Singleton<InitGameManager>::Existing();
    if (!holder)
        return nullptr;
    for (const r_gacha& g : holder->data_r_gacha_list)
        if (g.gacha_id == gachaId)
            return &g;
    return nullptr;
}
}  // namespace

namespace equip_gacha {

// Both tier bounds are included: a range of 2 to 4 keeps tiers 2, 3 and 4, and a minimum above the
// maximum keeps nothing. The table's own rarity affects only the order, not the choice.
std::vector<r_equip> Candidates(const std::vector<r_equip>& table, int tierMin, int tierMax) {
    std::vector<r_equip> picked;
    for (const r_equip& e : table)
        if (e.tier >= tierMin && e.tier <= tierMax && (e.parts == 5 || e.parts == 6))
            picked.push_back(e);
    // The comparison must return false for equal records, as std::stable_sort requires, so each
    // key decides only when the two values differ.
    std::stable_sort(picked.begin(), picked.end(), [](const r_equip& a, const r_equip& b) {
        if (a.rare != b.rare)
            return a.rare > b.rare;
        if (a.tier != b.tier)
            return a.tier > b.tier;
        if (a.parts != b.parts)
            return a.parts < b.parts;
        return a.equip_id < b.equip_id;
    });
    return picked;
}

// Makes one copy of each candidate per grade to show and overwrites the copy's rare, leaving the
// candidates as they are. Two candidates of tiers 3 and 2 give six entries for grade 0: tier 3 at
// rarities 4, 3, 2, then tier 2 at 4, 3, 2. For grade 3 they give one entry each, both with rare
// 3.
std::vector<r_equip> Shown(const std::vector<r_equip>& candidates, int grade) {
    std::vector<r_equip> shown;
    for (const r_equip& e : candidates) {
        for (int rare : grade == 0 ? std::vector<int>{4, 3, 2} : std::vector<int>{grade}) {
            r_equip copy = e;
            copy.rare = rare;
            shown.push_back(copy);
        }
    }
    // Tier leads here, unlike in Candidates, so the grade copies of one tier stand together.
    std::stable_sort(shown.begin(), shown.end(), [](const r_equip& a, const r_equip& b) {
        if (a.tier != b.tier)
            return a.tier > b.tier;
        if (a.rare != b.rare)
            return a.rare > b.rare;
        if (a.parts != b.parts)
            return a.parts < b.parts;
        return a.origin_id < b.origin_id;
    });
    return shown;
}

int GradeOf(const std::string& tab) {
    if (tab == "SSR")
        return 4;
    if (tab == "SR")
        return 3;
    if (tab == "R")
        return 2;
    if (tab == "N")
        return 1;
    return 0;
}

std::string RateText(const r_gacha* gacha, int grade) {
    if (!gacha)
        return "N/A";
    const float rates[] = {gacha->rare1_appear, gacha->rare2_appear, gacha->rare3_appear,
                           gacha->rare4_appear};
    // Grades count from 1 and the array from 0: grade 3 reads index 2, rare3_appear. The clamp
    // keeps other grades inside the array, so 0 reads the first rate and 9 the last.
    return engine::FormatNumber(rates[std::clamp(grade, 1, 4) - 1]) + "%";
}

}  // namespace equip_gacha

void Incubate_EquipGachaList_Ctr::SetRange(int tierMin, int tierMax) {
    const InitGameManager* holder = engine::Singleton<InitGameManager>::Existing();
    candidates_ = holder ? equip_gacha::Candidates(holder->data_r_equip_list, tierMin, tierMax)
                         : std::vector<r_equip>{};
}

void Incubate_EquipGachaList_Ctr::BindParts() {
    GameObject* popup = gameObject();
    for (const char* tab : kTabs)
        BindClick(popup, std::string("Background/TabButton/") + tab, this,
                  &Incubate_EquipGachaList_Ctr::ClickTab);
    for (const char* close : {"Background/ConfirmButton", "BlackBG"})
        BindClick(popup, close, this, &Incubate_EquipGachaList_Ctr::ClosePopup);
    transform()->SetLocalPosition({0, 0, 0});
    popup->SetActive(false);
    // One hidden cell is put into the grid ahead of time, because FillGrade copies the grid's
    // first child and gives up when there is none.
    GameObject* grid = Child(popup, kGrid);
    PrefabManager* prefabs = PrefabManager::Ins();
    PrefabRef shape = prefabs && prefabs->PF_Item
                          ? prefabs->PF_Item
                          : PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_Item"));
    if (grid && shape) {
        GameObject* item = engine::Instantiate(*shape, grid->transform());
        item->SetLayerRecursively(12);
        item->transform()->SetLocalScale({0.8f, 0.8f, 0.8f});
        item->SetActive(false);
    }
}

void Incubate_EquipGachaList_Ctr::ClickTab(GameObject* tab) {
    if (!tab)
        return;
    if (opened_)
        PopUpManager::PlaySound(922001);
    // The whole row of tabs is rewritten on each tap, so the tab being left loses its highlight
    // without the old selection being looked up.
    for (const char* name : kTabs) {
        const bool on = tab->name() == name;
        GameObject* t = Child(gameObject(), std::string("Background/TabButton/") + name);
        if (auto* light = Widget<engine::UISprite>(t, "Highlight"))
            light->SetAlpha(on ? 1.0f : 0.0f);
        if (engine::UILabel* label = LabelAt(t, "Label")) {
            label->effectStyle = on ? engine::UILabel::Effect::Outline : engine::UILabel::Effect::None;
            label->SetColor(*engine::Color::FromHex(on ? "3E3A48" : "918DB0"));
            if (on)
                label->effectColor = *engine::Color::FromHex("E1DDEC");
        }
    }
    selected_ = tab->name();
    FillGrade(equip_gacha::GradeOf(selected_));
}

void Incubate_EquipGachaList_Ctr::FillGrade(int grade) {
    shown_ = equip_gacha::Shown(candidates_, grade);
    GameObject* grid = Child(gameObject(), kGrid);
    if (!grid || grid->transform()->childCount() == 0)
        return;
    GameObject* shape = grid->transform()->GetChild(0)->gameObject();
    // Cells are reused by index, and the first one is copied only when the grid runs short. With 4
    // cells and 6 pieces, cells 0 to 3 are rewritten and two are added; with 3 pieces, the loop
    // below switches the fourth off.
    for (size_t i = 0; i < shown_.size(); ++i) {
        GameObject* cell = static_cast<int>(i) < grid->transform()->childCount()
                               ? grid->transform()->GetChild(static_cast<int>(i))->gameObject()
                               : engine::Instantiate(shape, grid->transform());
        cell->transform()->SetLocalScale({0.8f, 0.8f, 0.8f});
        cell->SetActive(true);
        // The pointer leads into the member list, whose elements stay in place until the next
        // FillGrade replaces them.
        if (auto* icon = cell->GetComponent<PF_ItemCtr>())
            icon->Item_r_equip(&shown_[i]);
    }
    for (int i = static_cast<int>(shown_.size()); i < grid->transform()->childCount(); ++i)
        grid->transform()->GetChild(i)->gameObject()->SetActive(false);
    // The grid is laid out only after the cells are switched on or off; the scroll reset and the
    // appear effect then work on the final places.
    auto* layout = grid->GetComponent<engine::UIGrid>();
    if (layout)
        layout->Reposition();
    if (auto* scroll = Widget<engine::UIScrollView>(gameObject(), "Background/EquipList/Scrollview"))
        scroll->ResetPosition();
    if (EffectManager* effects = EffectManager::Ins(); effects && layout)
        effects->GridItemEffect(layout);
}

void Incubate_EquipGachaList_Ctr::OpenEquipGachaList() {
    Parts();
    // Only the first opening picks the All tab; later ones show the tab and grid as they were
    // left.
    if (!std::exchange(opened_, true)) {
        gameObject()->SetActive(true);
        ClickTab(Child(gameObject(), "Background/TabButton/All"));
    }
    gameObject()->SetActive(true);
    if (PopUpManager* pm = PopUpManager::Instance())
        pm->PopupOpenEffect(gameObject(), 0.5f);
}

void Incubate_EquipGachaList_Ctr::ClosePopup(GameObject*) {
    EffectManager::Click(Child(gameObject(), "Background/ConfirmButton"));
    CloseAndHide(gameObject());
}

void Incubate_EquipGachaRatio_Ctr::OpenEquipGachaRatio() {
    GameObject* popup = gameObject();
    // The rates are written once, so later openings show those read at the first.
    if (!std::exchange(opened_, true)) {
        OnClick(popup, "BlackBG", WhileAlive(this, [](Incubate_EquipGachaRatio_Ctr* me, GameObject*) {
                    CloseAndHide(me->gameObject());
                }));
        transform()->SetLocalPosition({0, 0, 0});
        // The row is read where it stands: the rates are written before anything can change the table.
        const r_gacha* gacha = IncubationGacha(kIncubationGacha);
        static const char* const kSections[] = {"Section_N", "Section_R", "Section_SR", "Section_SSR"};
        // Grades count from 1 and sections from 0: grade 4 writes kSections[3], Section_SSR, with
        // rare4_appear. Without the gacha row each label reads N/A.
        for (int grade = 1; grade <= 4; ++grade)
            SetLabel(popup,
                     std::string("Background/RatioByRare/RareSection/") + kSections[grade - 1] + "/Label",
                     equip_gacha::RateText(gacha, grade));
    }
    popup->SetActive(true);
    if (PopUpManager* pm = PopUpManager::Instance())
        pm->PopupOpenEffect(popup, 0.5f);
}
