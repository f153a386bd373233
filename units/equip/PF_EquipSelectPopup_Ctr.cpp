/*
 * Shows a copy of one held piece, with an optional unit, and sends lock and equip requests for it
 * through the inventory manager. SetPopup takes the copies, fills the widgets and then shows the
 * object; the answers come back to the result methods, which refresh the copies, the unit page and
 * the caller's end action. One flag keeps lock and equip requests from overlapping, and another
 * marks a close animation in progress. Enhance and enchant close the popup first and then hand the
 * piece to the page, or to a callback where there is no page.
 */
#include "units/equip/PF_EquipSelectPopup_Ctr.h"

#include "app/popup/PopUpManager.h"
#include "app/sound/SoundManager.h"
#include "boot/ServerCall.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/core/Singleton.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UISprite.h"
#include "units/InvenDataManager.h"
#include "units/UnitDataManager.h"
#include "units/cardinven/CardInvenSceneManager.h"
#include "units/detail/UnitInfoPageEquipCtr.h"
#include "units/equip/EquipPieceColumn.h"
#include "units/equip/EquipPopupSupport.h"
#include "units/equip/EquipSetRules.h"
#include "units/equip/PF_EquipCtr.h"

using namespace equip_popup;

namespace {

constexpr int kEquipTutorialStep = 891007;
// Dividing by 255.0f keeps the channels fractional; 136 / 255 in integers would be 0.
const engine::Color kNotEnchanted{136 / 255.0f, 138 / 255.0f, 166 / 255.0f, 1.0f};
const engine::Color kEnchanted{200 / 255.0f, 152 / 255.0f, 1.0f, 1.0f};

// The popup manager where one runs; the popup opens and closes at once without it.
PopUpManager* OpenPopups() {
    return GameObject::FindObjectOfType<PopUpManager>(true);
}

// The equipment tutorial's step after the first piece is put on: the account moves on once the
// server takes the step, and only then does the enhancement tutorial open, on the row now due.
void EquipTutorialStep() {
    UserDataManager* users = UserDataManager::Ins();
    // An account at another step stops here, so ordinary equipment changes send no tutorial
    // request.
    if (!users || !users->userData || users->userData->tutorial != kEquipTutorialStep)
        return;
    users->TutorialProgress({.next = kEquipTutorialStep + 1, .goOn = [] {
                                 // Looked up when the answer arrives, not captured at the press,
                                 // because the scene may have gone by then.
                                 if (CardInvenSceneManager* scene = CardInvenSceneManager::Ins())
                                     scene->TutorialEquipEnhacne();
                             }});
}

}  // namespace

void PF_EquipSelectPopup_Ctr::SetUnitInfoPageEquipCtr(UnitInfoPageEquipCtr* page) {
    page_ = page;
}

GameObject* PF_EquipSelectPopup_Ctr::EquipTrn() const {
    return engine::kit::Child(gameObject(), "PopupBG/SelectedItem/PF_Equip");
}
GameObject* PF_EquipSelectPopup_Ctr::EquipOptionTrn() const {
    return engine::kit::Child(gameObject(), "PopupBG/SelectedItem/Equip_Option");
}
GameObject* PF_EquipSelectPopup_Ctr::EquipEnhanceButtonTrn() const {
    return engine::kit::Child(gameObject(), "PopupBG/Enhance_Btn");
}

void PF_EquipSelectPopup_Ctr::Awake() {
    // A template whose compare button is off has none.
    GameObject* compare = engine::kit::Child(gameObject(), "PopupBG/Compare_Btn");
    // Read once, before Fill starts to show and hide this same button. Read later, a button Fill
    // had hidden would pass for a template without one.
    hasCompare_ = compare && compare->activeSelf();
    engine::kit::BindClick(gameObject(), "PopupBG/Lock_Btn", this, &PF_EquipSelectPopup_Ctr::OnLockClick);
    if (hasCompare_)
        engine::kit::BindClick(gameObject(), "PopupBG/Compare_Btn", this,
                               &PF_EquipSelectPopup_Ctr::OnCompareClick);
    engine::kit::BindClick(gameObject(), "PopupBG/Enchant_Btn", this,
                           &PF_EquipSelectPopup_Ctr::OnEnchantClick);
    engine::kit::BindClick(gameObject(), "PopupBG/Enhance_Btn", this,
                           &PF_EquipSelectPopup_Ctr::ClickEnhanceBtn);
    engine::kit::BindClick(gameObject(), "PopupBG/Equip_Btn", this, &PF_EquipSelectPopup_Ctr::ClickEquipBtn);
    engine::kit::BindClick(gameObject(), "BlackBG", this, &PF_EquipSelectPopup_Ctr::ClosePopupEffect);
    gameObject()->SetActive(false);
}

// An unknown uid or a missing inventory returns before anything changes, so the popup keeps its
// former state. The piece and unit are copied, which frees the popup from the inventory's list and
// the caller's pointer, but the copies go stale and must be replaced after a server answer.
void PF_EquipSelectPopup_Ctr::SetPopup(int equip_uid, const p_unit* unit) {
    InvenDataManager* inventory = InvenDataManager::Ins();
    const p_equip* piece = inventory ? inventory->FindEquip(equip_uid) : nullptr;
    if (piece == nullptr)
        return;
    piece_ = *piece;
    unit_ = unit ? std::optional<p_unit>(*unit) : std::nullopt;
    sending_ = false;
    // Filled while still hidden on a first opening, so the widgets hold the new piece before the
    // popup appears.
    Fill();
    BackOn("ClosePopupEffect", &PF_EquipSelectPopup_Ctr::ClosePopupEffect);
    transform()->SetLocalPosition({0, 0, 0});
    // This also disarms a close animation still running from before: its callback hides the popup
    // only while the flag is set, so it cannot hide the piece just opened.
    closing_ = false;
    gameObject()->SetActive(true);
    if (PopUpManager* popups = OpenPopups())
        popups->PopupOpenEffect(gameObject(), 0.5f, engine::kit::Child(gameObject(), "PopupBG"),
                                engine::kit::Child(gameObject(), "BlackBG"));
}

// The result points into the inventory's own list, so use it at once or copy it, as the compare
// button does. It can be the shown piece itself when the unit wears that one; Fill rules that case
// out before offering a comparison.
const p_equip* PF_EquipSelectPopup_Ctr::WornInPart() const {
    const InvenDataManager* inventory = engine::Singleton<InvenDataManager>::Existing();
    if (!inventory || !unit_ || !piece_)
        return nullptr;
    for (const p_equip& held : inventory->data_p_equip_list) {
        if (held.equip_unit == unit_->unit_uid && held.parts == piece_->parts)
            return &held;
    }
    return nullptr;
}

// Needs piece_ to be set, as it is read here without a test. The popup is reused for different
// pieces, so each widget with two states is written in both cases, or the last piece's look would
// remain.
void PF_EquipSelectPopup_Ctr::Fill() {
    const p_equip& piece = *piece_;
    GameObject* root = gameObject();
    const InvenDataManager* inventory = engine::Singleton<InvenDataManager>::Existing();
    GameObject* column = engine::kit::Child(root, "PopupBG/SelectedItem");
    if (column)
        FillPieceColumn(column, piece);
    // The set: a piece of no known set shows none, and its record keeps its own id.
    const InitGameManager* holder = engine::Singleton<InitGameManager>::Existing();
    // Empty lists stand in for a manager that is not running, so the set line is still filled and
    // no null is read.
    const std::vector<r_equip_set> noSets;
    const std::vector<p_equip> noPieces;
    if (column) {
        FillSetLine(column, equip_rules::WornSet(piece, unit_ ? &*unit_ : nullptr,
                                                 inventory ? inventory->data_p_equip_list : noPieces,
                                                 holder ? holder->data_r_equip_set_list : noSets));
    }
    const std::string enchant = "PopupBG/SelectedItem/Enchant_Option/Txt";
    // Zero or less means no enchantment. Text and colour change together in both branches.
    if (piece.enchant_option < 1) {
        engine::kit::SetLabel(root, enchant, TextTranslator::GetText("NONE"));
        engine::kit::SetLabelColor(root, enchant, kNotEnchanted);
    } else {
        engine::kit::SetLabel(root, enchant, EnchantLine(piece));
        engine::kit::SetLabelColor(root, enchant, kEnchanted);
    }
    const bool locked = piece.is_lock >= 1;
    if (auto* lock = engine::kit::Widget<engine::UISprite>(root, "PopupBG/Lock_Btn")) {
        lock->SetSpriteName(locked ? "equitment_lock3" : "equitment_lock");
    }
    if (auto* icon = engine::kit::Widget<engine::UISprite>(root, "PopupBG/Lock_Btn/Icon")) {
        icon->SetSpriteName(locked ? "equitment_lock1" : "equitment_lock2");
        // The two icons may differ in size, so the widget is fitted again to the sprite just
        // named.
        icon->MakePixelPerfect();
    }
    // Offered against the unit's piece of the same part; on the unit's own piece the button takes
    // it off (the server decides with the same request).
    bool wornByUnit = false;
    bool compare = false;
    if (hasCompare_ && unit_) {
        // For a unit wearing piece A in a part: opening A gives the release label and no
        // comparison; opening B of the same part gives the equip label and a comparison with A. If
        // the part is empty, B gets the equip label alone.
        wornByUnit = piece.equip_unit == unit_->unit_uid;
        compare = !wornByUnit && WornInPart() != nullptr;
    }
    engine::kit::SetLabel(root, "PopupBG/Equip_Btn/Label",
                          TextTranslator::GetText(wornByUnit ? "COMMON_RELEASE" : "COMMON_EQUIP"));
    engine::kit::Show(engine::kit::Child(root, "PopupBG/Compare_Btn"), compare);
}

void PF_EquipSelectPopup_Ctr::OnLockClick() {
    if (!piece_ || sending_)
        return;
    Tap();
    InvenDataManager* inventory = InvenDataManager::Ins();
    if (!inventory)
        return;
    // Set before the coroutine starts, so an answer that came during the start would clear the
    // flag and not be overwritten by it.
    sending_ = true;
    // On the manager, which outlives the popup: a close while the request is out cuts nothing off.
    inventory->StartCoroutine(inventory->EquipLock(
        piece_->equip_uid,
        engine::kit::WhileAlive(this, [](PF_EquipSelectPopup_Ctr* me, int code, const p_equip* piece) {
            me->OnLockResult(code, piece);
        })));
}

void PF_EquipSelectPopup_Ctr::OnLockResult(int code, const p_equip* piece) {
    // Cleared ahead of the branches, so a failed or refused request also leaves the buttons
    // working.
    sending_ = false;
    if (code == InvenDataManager::kCallFailed) {
        ShowAsReadAgain();
        return;
    }
    if (code != 1 || piece == nullptr) {
        // A refusal says only "error", as the game always has.
        ServerCallHooks::Popup(PopupText::Plain("error"));
        return;
    }
    // The answer's piece replaces the copy before Fill, which draws from piece_; the page and the
    // end action follow, once the popup is up to date.
    piece_ = *piece;
    Fill();
    if (UnitInfoPageEquipCtr* page = page_.get())
        page->SetUnitInfo(unit_ ? &*unit_ : nullptr, false);
    if (endAction_)
        endAction_();
}

void PF_EquipSelectPopup_Ctr::OnCompareClick() {
    const p_equip* worn = WornInPart();
    UnitInfoPageEquipCtr* page = page_.get();
    if (!worn || !piece_ || !page)
        return;
    Tap();
    // Both are copied before the page is called, so the comparison does not depend on a pointer
    // into the inventory's list or on this popup's state.
    const p_equip wornPiece = *worn;
    const p_equip chosen = *piece_;
    page->ComparePopupOpen(wornPiece, chosen);
}

// Without a unit, as in the bag, a press does nothing. Putting on and taking off send the same two
// uids.
void PF_EquipSelectPopup_Ctr::ClickEquipBtn() {
    if (!piece_ || !unit_ || sending_)
        return;
    InvenDataManager* inventory = InvenDataManager::Ins();
    if (!inventory)
        return;
    sending_ = true;
    inventory->StartCoroutine(inventory->EquipChangeOne(
        unit_->unit_uid, piece_->equip_uid,
        engine::kit::WhileAlive(this,
                                [](PF_EquipSelectPopup_Ctr* me, int code) { me->OnEquipResult(code); })));
}

void PF_EquipSelectPopup_Ctr::OnEquipResult(int code) {
    sending_ = false;
    if (code == InvenDataManager::kCallFailed) {
        ShowAsReadAgain();
        return;
    }
    // On a refusal the popup stays open with its piece and unit unchanged.
    if (!EquipChangeAccepted(code))
        return;
    if (const UnitDataManager* units = engine::Singleton<UnitDataManager>::Existing(); units && unit_) {
        // The change altered what the unit wears, so the copy is renewed before the page draws
        // from it. If the unit is not found, the old copy stays.
        if (const p_unit* fresh = units->GetUnitData(unit_->unit_uid))
            unit_ = *fresh;
    }
    if (UnitInfoPageEquipCtr* page = page_.get())
        page->SetUnitInfo(unit_ ? &*unit_ : nullptr, false);
    // Closed before the end action, which therefore runs with the popup hidden and its back entry
    // gone.
    CloseImmediately();
    if (endAction_)
        endAction_();
    if (unit_)
        EquipTutorialStep();
}

// No answer came: the call told the player and read the units and pieces again; the popup and the page
// show the unit and the piece as the server holds them, worn or not, locked or not.
void PF_EquipSelectPopup_Ctr::ShowAsReadAgain() {
    if (const UnitDataManager* units = engine::Singleton<UnitDataManager>::Existing(); units && unit_) {
        if (const p_unit* fresh = units->GetUnitData(unit_->unit_uid))
            unit_ = *fresh;
    }
    if (InvenDataManager* inventory = InvenDataManager::Ins(); inventory && piece_) {
        if (const p_equip* held = inventory->FindEquip(piece_->equip_uid))
            piece_ = *held;
    }
    // A popup closed while the request was out is not drawn again, but the page and the end action
    // below still run, since they show the same data elsewhere.
    if (piece_ && gameObject()->activeSelf())
        Fill();
    if (UnitInfoPageEquipCtr* page = page_.get())
        page->SetUnitInfo(unit_ ? &*unit_ : nullptr, false);
    if (endAction_)
        endAction_();
}

void PF_EquipSelectPopup_Ctr::ClickEnhanceBtn() {
    if (!piece_)
        return;
    UnitInfoPageEquipCtr* page = page_.get();
    // With nobody to take the piece, return before the sound and the close, so the popup stays
    // open. Where both exist, the page wins over the callback.
    if (!page && !openEnhance)
        return;
    Tap();
    // Handed on as a local copy: a receiver that opened this popup again would overwrite piece_
    // under its own reference.
    const p_equip piece = *piece_;
    CloseImmediately();
    if (page) {
        page->EnhancePopupOpen(piece);
    } else {
        openEnhance(piece);
    }
}

// Keeps the order of ClickEnhanceBtn: check for a receiver, copy, close, hand over.
void PF_EquipSelectPopup_Ctr::OnEnchantClick() {
    if (!piece_)
        return;
    UnitInfoPageEquipCtr* page = page_.get();
    if (!page && !openEnchant)
        return;
    Tap();
    const p_equip piece = *piece_;
    CloseImmediately();
    if (page) {
        page->EnchanctPopupOpen(piece);
    } else {
        openEnchant(piece);
    }
}

// Closes with no sound or animation. Clearing closing_ also turns the callback of a running close
// animation into a no-op.
void PF_EquipSelectPopup_Ctr::CloseImmediately() {
    BackOff("ClosePopupEffect");
    closing_ = false;
    gameObject()->SetActive(false);
}

void PF_EquipSelectPopup_Ctr::ClosePopupEffect() {
    if (closing_)
        return;
    if (SoundManager* sound = engine::Singleton<SoundManager>::Existing())
        sound->StartCoroutine(sound->PlaySFX(922006, 1.0f));
    // Removed as the close begins, not when it ends, so the back key no longer reaches this popup
    // during the animation.
    BackOff("ClosePopupEffect");
    PopUpManager* popups = OpenPopups();
    if (!popups) {
        CloseImmediately();
        return;
    }
    // Set before the animation starts, because its callback does nothing unless it finds the flag
    // set.
    closing_ = true;
    popups->StartCoroutine(popups->PopupCloseEffect(
        gameObject(),
        engine::kit::WhileAlive(this,
                                [](PF_EquipSelectPopup_Ctr* me) {
                                    // SetPopup and CloseImmediately both clear the flag, so a
                                    // popup opened again during the animation stays visible when
                                    // the old animation ends.
                                    if (me->closing_) {
                                        me->closing_ = false;
                                        me->gameObject()->SetActive(false);
                                    }
                                }),
        engine::kit::Child(gameObject(), "PopupBG"), engine::kit::Child(gameObject(), "BlackBG")));
}
