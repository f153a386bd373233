#include "features/facilities/incubation/IncubateCells.h"

#include <algorithm>

#include "app/popup/PopUpManager.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "battle/presentation/EffectManager.h"
#include "boot/RowReader.h"
#include "data/UserDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "features/facilities/incubation/Incubate_Page_Ctr.h"
#include "units/book/Dictionary_UnitInfo_Ctr.h"
#include "units/equip/PF_EquipInfo_Ctr.h"
#include "units/equip/PF_ItemCtr.h"
#include "units/widgets/UnitCardCtr.h"

using engine::GameObject;
using engine::kit::BindClick;
using engine::kit::Child;
using engine::kit::OnClick;
using engine::kit::SetCollider;
using engine::kit::Show;
using engine::kit::WhileAlive;

namespace {

constexpr const char* kInfoBack = "Incubate_UnitInfo";

int Luna() {
    const UserDataManager* users = UserDataManager::Ins();
    return users && users->userData ? users->userData->luna : 0;
}

Incubate_Page_Ctr* FindPage() {
    GameObject* page = GameObject::Find("Incubate_Page");
    return page ? page->GetComponent<Incubate_Page_Ctr>() : nullptr;
}

}  // namespace

bool incubate_cells::Affordable(const r_incubate& r, int luna) {
    if (luna < r.cost_amount)
        return false;
    const std::pair<int, int> materials[6] = {
        {r.material1_id, r.material1_amount}, {r.material2_id, r.material2_amount},
        {r.material3_id, r.material3_amount}, {r.material4_id, r.material4_amount},
        {r.material5_id, r.material5_amount}, {r.material6_id, r.material6_amount}};
    for (const auto& [id, amount] : materials) {
        if (Incubate_Page_Ctr::HeldAmount(id) < amount)
            return false;
    }
    return true;
}

const char* incubate_cells::FrameSprite(int rare) {
    const char* frame = PF_EquipInfo_Ctr::FrameOf(rare);
    return *frame ? frame : "equipment_frame_uq";
}

bool incubate_cells::IsItemSprite(int originId) {
    return originId < 1000000;
}

// ---- unit cell ----------------------------------------------------------------------------------------

void Incubate_UnitCell_Ctr::Awake() {
    Parts();
}

void Incubate_UnitCell_Ctr::BindParts() {
    deckSelect = Child(gameObject(), "DeckSelect");
    BindClick(gameObject(), this, &Incubate_UnitCell_Ctr::OnClickCell);
    BindClick(gameObject(), "Info_Btn", this, &Incubate_UnitCell_Ctr::OnClickInfo);
}

Incubate_Page_Ctr* Incubate_UnitCell_Ctr::Page() const {
    if (auto* page = GetComponentInParent<Incubate_Page_Ctr>(true))
        return page;
    return FindPage();
}

void Incubate_UnitCell_Ctr::Init_Cell(const r_unit* row) {
    Parts();
    Show(deckSelect.get(), false);
    unit = row ? std::optional<r_unit>(*row) : std::nullopt;
    if (!row) {
        gameObject()->SetActive(false);
        SetCollider(gameObject(), false);
        return;
    }
    const r_incubate* recipe = Incubate_Page_Ctr::RecipeOf(row->unit_id);
    const bool affordable = recipe && incubate_cells::Affordable(*recipe, Luna());
    Show(gameObject(), "CardObjs", true);
    gameObject()->SetActive(true);
    SetCollider(gameObject(), true);
    if (auto* card = engine::kit::Widget<UnitCardCtr>(gameObject(), "CardObjs/PF_UnitCard_R"))
        card->Update_Ref_R_Card(*row);
    Show(gameObject(), "Blind", !affordable);
}

bool Incubate_UnitCell_Ctr::Get_Off_Panel_State() const {
    return engine::kit::Shown(Child(gameObject(), "Blind"));
}

void Incubate_UnitCell_Ctr::OnClickCell() {
    if (!unit)
        return;
    SoundManager::PlayEffect(922001);
    const r_unit shown = *unit;
    if (Incubate_Page_Ctr* page = Page())
        page->Update_Incubate_Unit_Page(shown);
    Show(deckSelect.get(), true);
}

void Incubate_UnitCell_Ctr::OnClickInfo() {
    if (!unit)
        return;
    SoundManager::PlayEffect(922012);
    Incubate_Page_Ctr* page = Page();
    GameObject* panel = page ? Child(page->gameObject(), "UnitInfoSectionPanel") : nullptr;
    if (!panel)
        return;
    panel->SetActive(true);
    if (auto* info = panel->GetComponent<Dictionary_UnitInfo_Ctr>()) {
        info->Init(*unit, nullptr);
        info->SetTitle(unit->name);
    }
    engine::Ref<GameObject> held(panel);
    page->BackOn(kInfoBack, [held](Incubate_Page_Ctr* me) {
        // Taking the entry off destroys this closure: what it needs is copied first.
        const engine::Ref<GameObject> shown = held;
        me->BackOff(kInfoBack);
        Show(shown.get(), false);
    });
}

// ---- equipment cell -----------------------------------------------------------------------------------

void Incubate_EquCell_Ctr::Awake() {
    Parts();
}

void Incubate_EquCell_Ctr::BindParts() {
    deckSelect = Child(gameObject(), "DeckSelect");
    OnClick(gameObject(), WhileAlive(this, [](Incubate_EquCell_Ctr* me, GameObject*) {
                if (!me->equip)
                    return;
                SoundManager::PlayEffect(922001);
                const r_equip shown = *me->equip;
                if (Incubate_Page_Ctr* page = FindPage())
                    page->Update_Incubate_Equ_Page(shown);
                Show(me->deckSelect.get(), true);
            }));
    OnClick(gameObject(), "Info_Btn", [](GameObject*) { SoundManager::PlayEffect(922001); });
}

void Incubate_EquCell_Ctr::Init_Equ_Cell(const r_equip* row) {
    Parts();
    Show(deckSelect.get(), false);
    equip = row ? std::optional<r_equip>(*row) : std::nullopt;
    if (!row) {
        gameObject()->SetActive(false);
        SetCollider(gameObject(), false);
        return;
    }
    const r_incubate* recipe = Incubate_Page_Ctr::RecipeOf(row->origin_id);
    const bool affordable = recipe && incubate_cells::Affordable(*recipe, Luna());
    gameObject()->SetActive(true);
    SetCollider(gameObject(), true);
    if (auto* icon = engine::kit::Widget<engine::UISprite>(gameObject(), "Equ/Sprite")) {
        if (SceneManager* scene = SceneManager::Ins()) {
            if (incubate_cells::IsItemSprite(row->origin_id))
                scene->LoadSpriteItem(std::to_string(row->origin_id), icon);
            else
                scene->LoadSpriteEquip(std::to_string(row->origin_id), icon);
        }
        icon->MakePixelPerfect();
    }
    if (auto* frame = engine::kit::Widget<engine::UISprite>(gameObject(), "Equ"))
        frame->SetSpriteName(incubate_cells::FrameSprite(row->rare));
    Show(gameObject(), "Blind", !affordable);
}

bool Incubate_EquCell_Ctr::Get_Off_Panel_State() const {
    return engine::kit::Shown(Child(gameObject(), "Blind"));
}

// ---- the count panel ----------------------------------------------------------------------------------

void Incubate_MakeEquipCounter_Ctr::BindParts() {
    BindClick(gameObject(), "Background/Buttons/Confirm", this,
              &Incubate_MakeEquipCounter_Ctr::OnClickConfirm);
    BindClick(gameObject(), "Background/Buttons/Cancel", this, &Incubate_MakeEquipCounter_Ctr::OnClickCancel);
    BindClick(gameObject(), "BlackBG", this, &Incubate_MakeEquipCounter_Ctr::OnClickCancel);
    transform()->SetLocalPosition({0, 0, 0});
    gameObject()->SetActive(false);
}

void Incubate_MakeEquipCounter_Ctr::Init(std::function<void(int)> receiver) {
    Parts();
    receiver_ = std::move(receiver);
}

void Incubate_MakeEquipCounter_Ctr::OpenPanel(int maximum) {
    Parts();
    if (auto* label = engine::kit::Widget<engine::UILabel>(gameObject(), "Background/InputLabel/Label"))
        label->SetColor(engine::Color(0.58f, 0.506f, 0.855f, 1));
    maxCount = maximum;
    gameObject()->SetActive(true);
    if (PopUpManager* popups = PopUpManager::Instance())
        popups->PopupOpenEffect(gameObject(), 0.5f);
}

void Incubate_MakeEquipCounter_Ctr::OnClickConfirm(GameObject*) {
    SoundManager::PlayEffect(922001);
    auto* label = engine::kit::Widget<engine::UILabel>(gameObject(), "Background/InputLabel/Label");
    int32_t typed = 0;
    if (!label || !rows::ParseInt(label->text(), typed))
        return;
    if (receiver_)
        receiver_(std::clamp(typed, 1, std::max(1, maxCount)));
    gameObject()->SetActive(false);
}

void Incubate_MakeEquipCounter_Ctr::OnClickCancel(GameObject*) {
    GameObject* cancel = Child(gameObject(), "Background/Buttons/Cancel");
    EffectManager::Click(cancel);
    std::function<void()> hide = [self = engine::Ref<GameObject>(gameObject())] { Show(self.get(), false); };
    if (PopUpManager* popups = PopUpManager::Instance())
        StartCoroutine(popups->PopupCloseEffect(gameObject(), std::move(hide)));
    else
        hide();
}

// ---- the reward popup ---------------------------------------------------------------------------------

void Incubate_GetRewardPopup_Ctr::Awake() {
    grid_ = Child(gameObject(), "Reward/Grid");
    transform()->SetLocalPosition({0, 0, 0});
    gameObject()->SetActive(false);
    engine::Ref<GameObject> self(gameObject());
    OnClick(gameObject(), "BlackBG", [self](GameObject*) { Show(self.get(), false); });
}

void Incubate_GetRewardPopup_Ctr::OpenGetRewardPopup(const std::vector<p_equip>& pieces) {
    GameObject* grid = grid_.get();
    if (!grid)
        return;
    // Destroyed at the frame's end: detached first, so the new icons are the grid's only children.
    for (int i = grid->transform()->childCount() - 1; i >= 0; --i) {
        GameObject* child = grid->transform()->GetChild(i)->gameObject();
        child->transform()->SetParent(nullptr);
        engine::Object::Destroy(child);
    }
    PrefabManager* prefabs = PrefabManager::Ins();
    if (prefabs && !prefabs->PF_Item)
        prefabs->PF_Item = PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_Item"));
    for (const p_equip& piece : pieces) {
        if (!prefabs || !prefabs->PF_Item)
            break;
        GameObject* icon = engine::Instantiate(*prefabs->PF_Item, grid->transform(), engine::Vector3::zero,
                                               {0.7f, 0.7f, 0.7f});
        if (auto* item = icon->GetComponent<PF_ItemCtr>())
            item->Item_p_equip(&piece, nullptr, nullptr);
    }
    if (auto* layout = grid->GetComponent<engine::UIGrid>())
        layout->Reposition();
    gameObject()->SetActive(true);
}
