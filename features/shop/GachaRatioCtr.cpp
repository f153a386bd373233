/*
 * Works out and shows the odds of one character gacha. UnitRates filters the unit pool by line,
 * rarity and time and splits the rarity's rate among the units left, while Total and Shown supply
 * the head figures and the percent text. init stores the gacha before it refills the grid, because
 * AddRaritySection reads the stored copy and takes only the rarity as argument. Close just hides
 * the panel, and the next init replaces its rows.
 */
#include "features/shop/GachaRatioCtr.h"

#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "battle/presentation/EffectManager.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "engine/core/Singleton.h"
#include "engine/core/Template.h"
#include "engine/text/Format.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIPanel.h"

using engine::GameObject;
using engine::kit::BindClick;
using engine::kit::Child;
using engine::kit::OnClick;
using engine::kit::SetLabel;

namespace gacha_rates {

std::vector<UnitRate> UnitRates(const r_cgacha& gacha, const std::vector<r_cgacha_list>& pool, int rarity,
                                engine::DateTime now) {
    // Pointers into the caller's pool, used within this call alone; each UnitRate takes its own
    // copy of the name.
    std::vector<const r_cgacha_list*> open;
    bool pickupIn = false;
    for (const r_cgacha_list& row : pool) {
        // Only the gacha's own line: other lines' units are not in its draw.
        if (row.gacha_origin_id != gacha.gacha_origin_id || row.unit_rarity != rarity)
            continue;
        // Both ends count as open: a row is still in the draw at exactly its close_time.
        if (now < row.open_time || row.close_time < now)
            continue;
        open.push_back(&row);
        pickupIn = pickupIn || row.unit_id == gacha.ev_unit;
    }
    const float share = rarity == 3 ? gacha.SR : rarity == 2 ? gacha.R : gacha.N;
    // The pickup has its own rate, so it is not counted among the units that share. With SR 3,
    // ev_appear 1 and four open SR units, one of them the pickup, the other three get 3 / 3 = 1
    // each and the pickup 1, which adds up to Total's 4.
    const int divisor = static_cast<int>(open.size()) - (pickupIn ? 1 : 0);
    std::vector<UnitRate> rates;
    for (const r_cgacha_list* row : open) {
        UnitRate r{row->unit_id, row->unit_name_tk.str(), 0};
        // An ev_unit of 0 means no pickup. A pickup alone in its rarity leaves a divisor of 0,
        // which the check below keeps out of the division.
        if (gacha.ev_unit != 0 && row->unit_id == gacha.ev_unit)
            r.rate = gacha.ev_appear;
        else if (divisor > 0)
            r.rate = share / static_cast<float>(divisor);
        rates.push_back(std::move(r));
    }
    return rates;
}

float Total(const r_cgacha& gacha, int rarity) {
    return rarity == 3 ? gacha.SR + gacha.ev_appear : rarity == 2 ? gacha.R : gacha.N;
}

std::string Shown(float stored, int decimals) {
    // A stored 3 becomes 0.03, since the P format multiplies by 100 itself.
    return engine::FormatNumber(stored * 0.01f, "P" + std::to_string(decimals));
}

}  // namespace gacha_rates

void GachaRatioCtr::BindParts() {
    for (const char* path : {"Background/BlackBG", "ConfirmButton"})
        BindClick(gameObject(), path, this, &GachaRatioCtr::Close);
}

void GachaRatioCtr::init(const r_cgacha& gacha) {
    GameObject* panel = gameObject();
    Parts();
    currentGacha_ = gacha;
    // The rows of before leave the grid at once (their destruction waits for the frame's end), so the
    // grid lays out only the new ones.
    if (GameObject* grid = Child(panel, "HitRatioByRare/Scrollview/Grid"))
        for (int i = grid->transform()->childCount() - 1; i >= 0; --i) {
            // Counted down from the last child, since unparenting shortens the list while the loop
            // runs.
            GameObject* old = grid->transform()->GetChild(i)->gameObject();
            old->transform()->SetParent(nullptr, false);
            engine::Object::Destroy(old);
        }
    for (int rarity = 1; rarity <= 3; ++rarity)
        SetLabel(panel, "RatioByRare/RareSection/" + std::to_string(rarity - 1) + "/Label",
                 gacha_rates::Shown(gacha_rates::Total(gacha, rarity), 1));
    for (int rarity : {3, 2, 1})
        AddRaritySection(rarity);
    // From the top of the list.
    if (auto* scroll = engine::kit::Widget<engine::UIPanel>(panel, "HitRatioByRare/Scrollview")) {
        scroll->SetClipOffset({0, 0});
        scroll->transform()->SetLocalPosition({0, 0, 0});
    }
    if (auto* grid = engine::kit::Widget<engine::UIGrid>(panel, "HitRatioByRare/Scrollview/Grid"))
        grid->Reposition();
    panel->SetActive(true);
}

void GachaRatioCtr::AddRaritySection(int rarity) {
    GameObject* grid = Child(gameObject(), "HitRatioByRare/Scrollview/Grid");
    if (!grid || !currentGacha_)
        return;
    PrefabManager* prefabs = PrefabManager::Ins();
    auto shape = [prefabs](const char* entry) {
        // An entry the manager already holds is used as it is; otherwise the template is loaded by
        // its path.
        PrefabRef* held = prefabs ? prefabs->Entry(entry) : nullptr;
        return held && *held ? *held : PrefabManager::LoadTemplate(PrefabManager::PathOf(entry));
    };
    // Indexed by rarity - 1, so rarity must be 1 to 3, as init passes it.
    static const char* const kHeads[] = {"[D0DDE9]N", "[1D75C7]R", "[D8A12B]SR"};
    if (PrefabRef head = shape("PF_GachaRare")) {
        GameObject* made = engine::Instantiate(*head, grid->transform());
        SetLabel(made, "Label", std::string(kHeads[rarity - 1]) + TextTranslator::GetText("COMMON_GRADE"));
    }
    const InitGameManager* holder = engine::Singleton<InitGameManager>::Existing();
    const SceneManager* sm = engine::Singleton<SceneManager>::Existing();
    // Without master data the section keeps its heading and gets no unit rows.
    if (!holder)
        return;
    const PrefabRef row = shape("PF_GachaRatio");
    for (const gacha_rates::UnitRate& r :
         gacha_rates::UnitRates(*currentGacha_, holder->data_r_cgacha_list_list, rarity,
                                sm ? sm->server_Time : engine::DateTime::Now())) {
        GameObject* made = row ? engine::Instantiate(*row, grid->transform())
                               : GameObject::Create("Rate", grid->transform());
        SetLabel(made, "LabelName", TextTranslator::GetText(r.name_tk));
        SetLabel(made, "LabelRatio", gacha_rates::Shown(r.rate, 4));
    }
}

void GachaRatioCtr::Close(GameObject* tapped) {
    EffectManager::Click(tapped);
    gameObject()->SetActive(false);
}
