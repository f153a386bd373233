#include "units/detail/UnitInfoPageEquipCtr.h"

#include <algorithm>

#include "app/sound/SoundManager.h"
#include "data/InitGameManager.h"
#include "data/UserDataManager.h"
#include "engine/core/Singleton.h"
#include "engine/core/Template.h"
#include "units/InvenDataManager.h"
#include "units/detail/DetailParts.h"
#include "units/detail/UnitInfoPageCtr.h"
#include "units/equip/PF_EquipComparePopup_Ctr.h"
#include "units/equip/PF_EquipCtr.h"
#include "units/equip/PF_EquipEnchantPopup_Ctr.h"
#include "units/equip/PF_EquipEnhancePopup_Ctr.h"
#include "units/equip/PF_EquipSelectPopup_Ctr.h"
#include "units/equip/SetEquipButtonCtr.h"

using engine::GameObject;
using popup_parts::ChildAt;

namespace {

constexpr const char* kSlots = "Equip";
constexpr const char* kTable = "EquipList/ScrollView/Table";
constexpr const char* kSetButtons = "EquipList/SetButton";

template <class T>
T* On(GameObject* go) {
    if (!go) return nullptr;
    auto* component = go->GetComponent<T>();
    return component ? component : go->AddComponent<T>();
}

// The icons a popup template carries get their component before the popup first fills them.
void IconsOf(GameObject* popup, std::initializer_list<const char*> paths) {
    for (const char* path : paths) On<PF_EquipCtr>(ChildAt(popup, path));
}

const InvenDataManager* Inventory() { return engine::Singleton<InvenDataManager>::Existing(); }

}  // namespace

int UnitInfoPageEquipCtr::SlotUid(const p_unit& unit, int slot) {
    switch (slot) {
        case 0: return unit.equ_weapon;
        case 1: return unit.equ_suit;
        case 2: return unit.equ_gloves;
        case 3: return unit.equ_boots;
        case 4: return unit.equ_ring;
        case 5: return unit.equ_necklace;
        default: return 0;
    }
}

// An enhancement or enchantment changes the stats but no slot.
std::function<void()> UnitInfoPageEquipCtr::AfterGrowth() {
    engine::Ref<UnitInfoPageEquipCtr> self(this);
    return [self] {
        if (auto* me = self.get()) me->SetUnitInfo(nullptr, true);
    };
}

std::function<void(const r_equip_set*)> UnitInfoPageEquipCtr::SetHandler() {
    engine::Ref<UnitInfoPageEquipCtr> self(this);
    return [self](const r_equip_set* set) {
        if (auto* me = self.get()) me->OnSelectSet(set);
    };
}

void UnitInfoPageEquipCtr::BindSetButtons() {
    GameObject* root = gameObject();
    if (GameObject* strip = ChildAt(root, kSetButtons)) {
        const InitGameManager* holder = engine::Singleton<InitGameManager>::Existing();
        for (int i = 0; i < strip->transform()->childCount(); ++i) {
            auto* button = On<SetEquipButtonCtr>(strip->transform()->GetChild(i)->gameObject());
            // Button 0 is every set, button n the set table's row n.
            const r_equip_set* row = nullptr;
            if (i > 0 && holder && i <= static_cast<int>(holder->data_r_equip_set_list.size())) {
                row = &holder->data_r_equip_set_list[static_cast<size_t>(i - 1)];
            }
            button->init(row, SetHandler());
            setButtons_.emplace_back(button);
        }
    }
}

void UnitInfoPageEquipCtr::FindWidgets() {
    if (found_) return;
    found_ = true;
    GameObject* root = gameObject();
    if (GameObject* slots = ChildAt(root, kSlots)) {
        const int count = std::min(kSlotCount, slots->transform()->childCount());
        for (int i = 0; i < count; ++i) On<PF_EquipCtr>(ChildAt(slots->transform()->GetChild(i)->gameObject(), "PF_Equip"));
    }
    BindSetButtons();
    if (GameObject* popup = ChildAt(root, "Popup/EquipSelectPopup")) {
        IconsOf(popup, {"PopupBG/SelectedItem/PF_Equip"});
        On<PF_EquipSelectPopup_Ctr>(popup)->SetUnitInfoPageEquipCtr(this);
    }
    if (GameObject* popup = ChildAt(root, "Popup/EquipComparePopup")) {
        IconsOf(popup, {"PopupBG/EquipItem/PF_Equip", "PopupBG/SelectItem/PF_Equip"});
        On<PF_EquipComparePopup_Ctr>(popup)->SetUnitInfoPageEquipCtr(this);
    }
    if (GameObject* popup = ChildAt(root, "Popup/EquipEnhancePopup")) {
        IconsOf(popup, {"PopupBG/PF_Equip"});
        On<PF_EquipEnhancePopup_Ctr>(popup)->SetEndAction(AfterGrowth());
    }
    if (GameObject* popup = ChildAt(root, "Popup/EquipEnchantPopup")) {
        IconsOf(popup, {"PopupBG/PF_Equip", "CompletePopup/Bg/PF_Equip"});
        On<PF_EquipEnchantPopup_Ctr>(popup)->SetEndAction(AfterGrowth());
    }
}

PF_EquipSelectPopup_Ctr* UnitInfoPageEquipCtr::selectPopup() const {
    return engine::FindChildComponent<PF_EquipSelectPopup_Ctr>(gameObject(), "Popup/EquipSelectPopup");
}
PF_EquipComparePopup_Ctr* UnitInfoPageEquipCtr::comparePopup() const {
    return engine::FindChildComponent<PF_EquipComparePopup_Ctr>(gameObject(), "Popup/EquipComparePopup");
}
PF_EquipEnhancePopup_Ctr* UnitInfoPageEquipCtr::enhancePopup() const {
    return engine::FindChildComponent<PF_EquipEnhancePopup_Ctr>(gameObject(), "Popup/EquipEnhancePopup");
}
PF_EquipEnchantPopup_Ctr* UnitInfoPageEquipCtr::enchantPopup() const {
    return engine::FindChildComponent<PF_EquipEnchantPopup_Ctr>(gameObject(), "Popup/EquipEnchantPopup");
}

void UnitInfoPageEquipCtr::InitEquipPage(const p_unit* unit, bool skipIntro) {
    (void)skipIntro;  // the entry slides are presentation
    if (!unit) return;
    unit_ = *unit;
    FindWidgets();
    setFilter_.reset();
    for (size_t i = 0; i < setButtons_.size(); ++i) {
        if (SetEquipButtonCtr* button = setButtons_[i].get()) {
            if (i == 0) {
                button->ButtonOn();
            } else {
                button->ButtonOff();
            }
        }
    }
    RefreshSlots();
    gameObject()->SetActive(true);
    RefreshEquipList();
}

void UnitInfoPageEquipCtr::SetUnitInfo(const p_unit* unit, bool refreshSnapshot) {
    (void)refreshSnapshot;  // the stat snapshot belongs to the change effects
    if (unit) unit_ = *unit;
    if (!unit_) return;
    if (auto* page = GetComponentInParent<UnitInfoPageCtr>(true)) page->UnitInfoUpdate(*unit_);
    RefreshEquipList();
    RefreshSlots();
}

void UnitInfoPageEquipCtr::RefreshEquipList() {
    GameObject* table = ChildAt(gameObject(), kTable);
    const InvenDataManager* inventory = Inventory();
    listed_.clear();
    if (!table) return;
    std::vector<const p_equip*> shown;
    if (inventory) {
        for (const p_equip& piece : inventory->data_p_equip_list) {
            if (setFilter_ && piece.set_option != setFilter_->set_id) continue;
            shown.push_back(&piece);
        }
    }
    engine::Transform* rows = table->transform();
    GameObject* item = rows->childCount() > 0 ? rows->GetChild(0)->gameObject() : nullptr;
    if (!item) return;
    engine::Ref<UnitInfoPageEquipCtr> self(this);
    for (size_t i = 0; i < shown.size(); ++i) {
        GameObject* cell = static_cast<int>(i) < rows->childCount() ? rows->GetChild(static_cast<int>(i))->gameObject()
                                                                    : engine::Instantiate(item, rows);
        if (!cell) break;
        cell->transform()->SetLocalScale({0.8f, 0.8f, 0.8f});
        On<PF_EquipCtr>(cell)->init(shown[i], [self](const p_equip& piece) {
            if (auto* me = self.get()) me->OnClickEquip(piece);
        });
        listed_.push_back(shown[i]->equip_uid);
    }
    for (int i = static_cast<int>(shown.size()); i < rows->childCount(); ++i) rows->GetChild(i)->gameObject()->SetActive(false);
}

void UnitInfoPageEquipCtr::RefreshSlots() {
    GameObject* slots = ChildAt(gameObject(), kSlots);
    InvenDataManager* inventory = InvenDataManager::Ins();
    if (!slots || !unit_) return;
    engine::Ref<UnitInfoPageEquipCtr> self(this);
    const int count = std::min(kSlotCount, slots->transform()->childCount());
    for (int i = 0; i < count; ++i) {
        auto* icon = engine::FindChildComponent<PF_EquipCtr>(slots->transform()->GetChild(i)->gameObject(), "PF_Equip");
        if (!icon) continue;
        const int uid = SlotUid(*unit_, i);
        const p_equip* piece = inventory && uid > 0 ? inventory->FindEquip(uid) : nullptr;
        icon->init(piece, [self](const p_equip& worn) {
            if (auto* me = self.get()) me->OnClickEquip(worn);
        });
    }
}

void UnitInfoPageEquipCtr::HidePopups() {
    if (auto* popup = selectPopup()) popup->CloseImmediately();
    if (auto* popup = comparePopup()) popup->CloseImmediately();
    if (auto* popup = enhancePopup()) popup->CloseImmediately();
    if (auto* popup = enchantPopup()) popup->CloseImmediately();
}

void UnitInfoPageEquipCtr::OnClickEquip(const p_equip& piece) {
    if (SoundManager* sound = engine::Singleton<SoundManager>::Existing()) sound->PlaySFX2(922001);
    SelectPopupOpen(piece);
}

void UnitInfoPageEquipCtr::SelectPopupOpen(const p_equip& piece) {
    const p_equip chosen = piece;
    HidePopups();
    if (auto* popup = selectPopup(); popup && unit_) {
        popup->SetUnitInfoPageEquipCtr(this);
        popup->SetPopup(chosen.equip_uid, &*unit_);
    }
}

void UnitInfoPageEquipCtr::ComparePopupOpen(const p_equip& worn, const p_equip& chosen) {
    const p_equip left = worn;
    const p_equip right = chosen;
    HidePopups();
    if (auto* popup = comparePopup()) {
        popup->SetUnitInfoPageEquipCtr(this);
        popup->InitPopup(left, right);
    }
}

void UnitInfoPageEquipCtr::EnhancePopupOpen(const p_equip& piece) {
    const p_equip chosen = piece;
    HidePopups();
    if (auto* popup = enhancePopup()) popup->InitPopup(chosen);
}

void UnitInfoPageEquipCtr::EnchanctPopupOpen(const p_equip& piece) {
    const p_equip chosen = piece;
    HidePopups();
    if (auto* popup = enchantPopup()) popup->InitPopup(chosen);
}

void UnitInfoPageEquipCtr::OnSelectSet(const r_equip_set* set) {
    setFilter_ = set ? std::optional<r_equip_set>(*set) : std::nullopt;
    for (const auto& ref : setButtons_) {
        if (SetEquipButtonCtr* button = ref.get()) button->ButtonOff();
    }
    RefreshEquipList();
}
