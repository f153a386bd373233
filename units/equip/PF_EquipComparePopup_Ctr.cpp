/*
 * Lays a worn and a chosen piece side by side and asks the server to put the chosen one on the
 * wearer. InitPopup copies both pieces and notes the wearer's uid, OnEquipClick starts the
 * request, and OnEquipResult hands the fresh unit to the page and hides the popup. While sending_
 * is set the button does nothing; while closing_ is set a tap on the background does nothing.
 */
#include "units/equip/PF_EquipComparePopup_Ctr.h"

#include <limits>

#include "boot/ServerCall.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "engine/ui/ScreenKit.h"
#include "units/InvenDataManager.h"
#include "units/UnitDataManager.h"
#include "units/detail/UnitInfoPageEquipCtr.h"
#include "units/equip/EquipPieceColumn.h"
#include "units/equip/EquipPopupSupport.h"
#include "units/equip/EquipSetRules.h"

using namespace equip_popup;

namespace {

const engine::Color kNotEnchanted{136 / 255.0f, 138 / 255.0f, 166 / 255.0f, 1.0f};
const engine::Color kEnchanted{62 / 255.0f, 223 / 255.0f, 176 / 255.0f, 1.0f};

}  // namespace

void PF_EquipComparePopup_Ctr::SetUnitInfoPageEquipCtr(UnitInfoPageEquipCtr* page) {
    page_ = page;
}

void PF_EquipComparePopup_Ctr::Awake() {
    engine::kit::BindClick(gameObject(), "PopupBG/Equip_Btn", this, &PF_EquipComparePopup_Ctr::OnEquipClick);
    engine::kit::BindClick(gameObject(), "BlackBG", this, &PF_EquipComparePopup_Ctr::ClickBackground);
    gameObject()->SetActive(false);
}

void PF_EquipComparePopup_Ctr::InitPopup(const p_equip& worn, const p_equip& chosen) {
    worn_ = worn;
    chosen_ = chosen;
    sending_ = false;
    // The wearer is taken from the worn piece and not from the page, so the request and its answer
    // keep to this unit even if the page turns to another.
    wearerUid_ = worn.equip_unit;
    const UnitInfoPageEquipCtr* page = page_.get();
    const p_unit* unit = page ? page->GetPUnit() : nullptr;
    const InvenDataManager* inventory = engine::Singleton<InvenDataManager>::Existing();
    const InitGameManager* holder = engine::Singleton<InitGameManager>::Existing();
    // Named empty lists, so the references below bind to something that lives until the end of the
    // method when a manager is absent. Both sides of each choice are const lvalues, so the owned
    // list is not copied.
    const std::vector<p_equip> noPieces;
    const std::vector<r_equip_set> noSets;
    const std::vector<p_equip>& owned = inventory ? inventory->data_p_equip_list : noPieces;
    const std::vector<r_equip_set>& sets = holder ? holder->data_r_equip_set_list : noSets;

    GameObject* left = engine::kit::Child(gameObject(), kWornColumn);
    GameObject* right = engine::kit::Child(gameObject(), kChosenColumn);
    if (left) {
        FillPieceColumn(left, worn);
        FillSetLine(left, equip_rules::WornSet(worn, unit, owned, sets));
        // An option code below 1 means no enchantment; the text and the colour must follow the
        // same test.
        const bool enchanted = worn.enchant_option >= 1;
        engine::kit::SetLabel(left, "Enchant_Option/Txt",
                              enchanted ? EnchantLine(worn) : TextTranslator::GetText("NONE"));
        engine::kit::SetLabelColor(left, "Enchant_Option/Txt", enchanted ? kEnchanted : kNotEnchanted);
    }
    if (right) {
        FillPieceColumn(right, chosen);
        // Without a unit the chosen piece counts alone: no piece is worn by this uid.
        p_unit nobody;
        nobody.unit_uid = std::numeric_limits<int>::min();
        FillSetLine(right, equip_rules::ChosenSet(chosen, unit ? *unit : nobody, owned, sets));
        // The chosen piece's enchantment keeps the template's colour.
        engine::kit::SetLabel(
            right, "Enchant_Option/Txt",
            chosen.enchant_option >= 1 ? EnchantLine(chosen) : "[86889e]" + TextTranslator::GetText("NONE"));
    }
    // CloseImmediately gives BackOff this same name, so the two strings have to stay equal.
    BackOn("ClosePopupEffect", &PF_EquipComparePopup_Ctr::ClosePopupEffect);
    transform()->SetLocalPosition({0, 0, 0});
    // A popup opened again must react to its background, which ClickBackground ignores while this
    // is set.
    closing_ = false;
    OpenWithEffect(gameObject());
}

void PF_EquipComparePopup_Ctr::OnEquipClick() {
    const UnitDataManager* units = engine::Singleton<UnitDataManager>::Existing();
    InvenDataManager* inventory = InvenDataManager::Ins();
    // Put on the wearer of the compared piece; nobody wearing it leaves the button idle.
    if (!chosen_ || sending_ || !units || !inventory || units->GetUnitData(wearerUid_) == nullptr)
        return;
    // Set before the request starts: if the answer came within the call below, setting it
    // afterwards would undo the reset in OnEquipResult and leave the button dead.
    sending_ = true;
    // On the manager, which outlives the popup: a close while the request is out cuts nothing off.
    inventory->StartCoroutine(inventory->EquipChangeOne(
        wearerUid_, chosen_->equip_uid,
        engine::kit::WhileAlive(this,
                                [](PF_EquipComparePopup_Ctr* me, int code) { me->OnEquipResult(code); })));
}

void PF_EquipComparePopup_Ctr::OnEquipResult(int code) {
    // Reset ahead of the early return, so a refused change leaves the popup open with a working
    // button.
    sending_ = false;
    // Lost or unreadable: told, and the units read again; the page shows the wearer as the server
    // holds it, whichever piece that is.
    const bool readAgain = code == InvenDataManager::kCallFailed;
    // A failed call skips the acceptance test and goes on to refresh the page; another code must
    // be accepted first, or the popup stays as it is.
    if (!readAgain && !EquipChangeAccepted(code))
        return;
    const UnitDataManager* units = engine::Singleton<UnitDataManager>::Existing();
    const p_unit* wearer = units ? units->GetUnitData(wearerUid_) : nullptr;
    if (UnitInfoPageEquipCtr* page = page_.get(); page && wearer) {
        // A copy, so the pointer given to the page stays valid even if the manager's units change
        // during the call.
        const p_unit fresh = *wearer;
        page->SetUnitInfo(&fresh, false);
    }
    CloseImmediately();
}

void PF_EquipComparePopup_Ctr::CloseImmediately() {
    BackOff("ClosePopupEffect");
    HideNow();
}

void PF_EquipComparePopup_Ctr::ClickBackground() {
    // Keeps a second tap during the fold from playing the sound and starting the effect again.
    if (closing_)
        return;
    if (SoundManager* sound = engine::Singleton<SoundManager>::Existing())
        sound->PlaySFX2(922006);
    ClosePopupEffect();
}

void PF_EquipComparePopup_Ctr::ClosePopupEffect() {
    CloseWithEffect(this, &PF_EquipComparePopup_Ctr::closing_, &PF_EquipComparePopup_Ctr::HideNow);
}

void PF_EquipComparePopup_Ctr::HideNow() {
    closing_ = false;
    gameObject()->SetActive(false);
}
