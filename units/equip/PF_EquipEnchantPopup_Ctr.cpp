/*
 * Shows one piece with the enchant materials the player owns, sends the chosen enchant to the
 * server and presents the result in a panel over the popup. InitPopup fills in the piece, then
 * ShowMaterials fills the slots and picks a first material. SelectMaterial sets selected_, which
 * the cost, the button and the request all read. OnClickEnchant asks, EnchantRoutine sends, and
 * OnEnchantResult renews target_, starts the panel and runs InitPopup again for the changed piece.
 * enchanting_ marks a request under way.
 */
#include "units/equip/PF_EquipEnchantPopup_Ctr.h"

#include "boot/ServerCall.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/core/Template.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "units/InvenDataManager.h"
#include "units/equip/EquipPieceColumn.h"
#include "units/equip/EquipPopupSupport.h"
#include "units/equip/EquipSetRules.h"
#include "units/equip/PF_EquipCtr.h"
#include "units/equip/PF_MaterialCtr.h"

using namespace equip_popup;

namespace {

const engine::Color kEnchanted{200 / 255.0f, 152 / 255.0f, 1.0f, 1.0f};
const engine::Color kPlain{136 / 255.0f, 138 / 255.0f, 166 / 255.0f, 1.0f};
constexpr float kSlotScale = 0.72f;

// Without user data the balance counts as 0, so a positive cost shows in red and cannot be paid.
int Luna() {
    const UserDataManager* users = engine::Singleton<UserDataManager>::Existing();
    return users && users->userData ? users->userData->luna : 0;
}

constexpr const char* kGrid = "PopupBG/Materials/Grid";

// Slot 2 is "PopupBG/Materials/Grid/2". The lookup works because MakeSlots names each copy after
// its index.
std::string SlotPath(int slot) {
    return std::string(kGrid) + "/" + std::to_string(slot);
}

}  // namespace

void PF_EquipEnchantPopup_Ctr::Awake() {
    engine::kit::BindClick(gameObject(), "BlackBG", this, &PF_EquipEnchantPopup_Ctr::ClosePopupEffect);
    engine::kit::BindClick(gameObject(), "PopupBG/EnchantBtn", this,
                           &PF_EquipEnchantPopup_Ctr::OnClickEnchant);
    engine::kit::BindClick(gameObject(), "CompletePopup/BlackBG", this,
                           &PF_EquipEnchantPopup_Ctr::CloseResultPanel);
    engine::kit::Show(engine::kit::Child(gameObject(), "CompletePopup"), false);
    gameObject()->SetActive(false);
}

void PF_EquipEnchantPopup_Ctr::MakeSlots() {
    if (slotsMade_)
        return;
    GameObject* grid = engine::kit::Child(gameObject(), kGrid);
    GameObject* shape = engine::kit::Child(gameObject(), SlotPath(0));
    const InitGameManager* holder = engine::Singleton<InitGameManager>::Existing();
    // Leaves before slotsMade_ is set, so a call that came too early, with no master data yet, is
    // made good by the next InitPopup.
    if (!grid || !shape || !holder)
        return;
    slotsMade_ = true;
    int count = 0;
    // One slot for each enchant material in the master data, owned or not; ShowMaterials later
    // hides the ones it has no row for.
    for (const r_main_inventory_item& row : holder->RefMainInventoryItem)
        count += row.item_category == r_main_inventory_item::ItemCategory::ENCHANT_MATERIAL ? 1 : 0;
    slotCount_ = count;
    for (int slot = 0; slot < count; ++slot) {
        // The template itself becomes slot 0 and the others are copied from it: five materials
        // need four copies.
        GameObject* go = slot == 0 ? shape : engine::Instantiate(shape, grid->transform());
        if (!go)
            continue;
        go->SetName(std::to_string(slot));
        go->transform()->SetLocalScale({kSlotScale, kSlotScale, kSlotScale});
        PF_MaterialCtr::Of(go);
        // The index is captured by value, so each handler keeps its own slot number after the loop
        // has moved on.
        engine::kit::OnClick(
            go, engine::kit::WhileAlive(
                    this, [slot](PF_EquipEnchantPopup_Ctr* me, GameObject*) { me->SelectMaterial(slot); }));
    }
    // No enchant material in the master data: the template's slot stands for none.
    if (count == 0)
        shape->SetActive(false);
    if (auto* layout = grid->GetComponent<engine::UIGrid>())
        layout->Reposition();
}

std::string PF_EquipEnchantPopup_Ctr::EnchantText(const p_equip& piece) const {
    if (piece.enchant_option < 1)
        return TextTranslator::GetText("NONE");
    return TextTranslator::GetStatName(piece.enchant_option) + " : " +
           TextTranslator::FormatStatValue(piece.enchant_option,
                                           static_cast<float>(piece.enchant_option_value));
}

void PF_EquipEnchantPopup_Ctr::InitPopup(const p_equip& piece) {
    // Has to come before ShowMaterials at the end, which walks the slots made here.
    MakeSlots();
    target_ = piece;
    // Built anew at each call, so a material used up by the last enchant drops out when
    // OnEnchantResult fills the popup again.
    owned_.clear();
    const InvenDataManager* inventory = engine::Singleton<InvenDataManager>::Existing();
    if (inventory) {
        for (const auto& row : inventory->data_p_main_inventory_item_list) {
            // Accepts the kMaterialIds ids that start at kFirstMaterial: offset 0 is in, offset
            // kMaterialIds is out. A row whose amount has fallen to 0 is left out too.
            const int offset = row.item_id - kFirstMaterial;
            if (offset >= 0 && offset < kMaterialIds && row.amound > 0)
                owned_.push_back(row);
        }
    }
    engine::kit::SetLabel(gameObject(), "PopupBG/ItemName", piece.equip_name);
    TierGradient(engine::kit::Widget<engine::UILabel>(gameObject(), "PopupBG/ItemName"), piece.tier);
    // The empty action makes this icon deaf to taps, since EquipClick tests the action before
    // calling it.
    if (auto* icon = engine::kit::Widget<PF_EquipCtr>(gameObject(), "PopupBG/PF_Equip"))
        icon->init(&piece, {});
    engine::kit::SetLabel(gameObject(), "PopupBG/MainStat/Title",
                          TextTranslator::GetStatName(piece.basic_option[0]));
    engine::kit::SetLabel(
        gameObject(), "PopupBG/MainStat/Txt",
        TextTranslator::FormatStatValue(piece.basic_option[0],
                                        inventory ? inventory->EquipMainStat(piece, 1, 0) : 0.0f));
    // The labels and EquipSubStat count from 1, the arrays from 0: n = 1 reads sub_option[0] and
    // writes "PopupBG/SubStat/1".
    for (int n = 1; n <= 3; ++n) {
        const int code = piece.sub_option[static_cast<size_t>(n - 1)];
        const int level = piece.sub_option_lv[static_cast<size_t>(n - 1)];
        std::string text;
        // Only a line with neither code nor level is empty. A code at level 0 still gets its name
        // and value, in grey; from level 1 the name is green.
        if (level < 1 && code < 1) {
            text = "[888aa6]" + TextTranslator::GetText("NOT_SUBOPTION");
        } else {
            text = std::string(level >= 1 ? "[3EDFB0]" : "[888aa6]") + TextTranslator::GetStatName(code) +
                   "(+" +
                   TextTranslator::FormatStatValue(
                       code, inventory ? inventory->EquipSubStat(piece, n, true) : 0.0f) +
                   ")";
        }
        engine::kit::SetLabel(gameObject(), ("PopupBG/SubStat/" + std::to_string(n)).c_str(), text);
    }
    // The set line; a piece of no known set shows none.
    const InitGameManager* holder = engine::Singleton<InitGameManager>::Existing();
    const std::vector<r_equip_set> noSets;
    const std::vector<p_equip> noPieces;
    const auto set = equip_rules::WornSet(piece, nullptr, inventory ? inventory->data_p_equip_list : noPieces,
                                          holder ? holder->data_r_equip_set_list : noSets);
    std::string setTitle;
    if (set.row != nullptr) {
        std::string word = TextTranslator::GetText("SET");
        // The set word is stripped of its '#' characters before it goes between the name and the
        // count. Two pieces of a set that needs four end in "(2/4)".
        std::erase(word, '#');
        setTitle = set.row->set_name + word + "(" + std::to_string(set.count) + "/" +
                   std::to_string(set.row->condition) + ")";
    }
    engine::kit::SetLabel(gameObject(), "PopupBG/SetOption/Title", setTitle);
    engine::kit::SetLabel(gameObject(), "PopupBG/SetOption/Txt",
                          set.row != nullptr ? set.row->option_name.str() : std::string());
    engine::kit::SetLabel(gameObject(), "PopupBG/EnchantTxt", EnchantText(piece));
    if (auto* label = engine::kit::Widget<engine::UILabel>(gameObject(), "PopupBG/EnchantTxt")) {
        label->SetColor(piece.enchant_option < 1 ? kPlain : kEnchanted);
    }
    BackOn("ClosePopupEffect", &PF_EquipEnchantPopup_Ctr::ClosePopupEffect);
    transform()->SetLocalPosition({0, 0, 0});
    closing_ = false;
    OpenWithEffect(gameObject());
    ShowMaterials();
}

void PF_EquipEnchantPopup_Ctr::ShowMaterials() {
    const bool none = owned_.empty();
    engine::kit::Show(engine::kit::Child(gameObject(), "PopupBG/EmptyTxt"), none);
    engine::kit::Show(engine::kit::Child(gameObject(), "PopupBG/Materials"), !none);
    engine::kit::Show(engine::kit::Child(gameObject(), "PopupBG/SelMat"), !none);
    engine::kit::Show(engine::kit::Child(gameObject(), "PopupBG/Options"), !none);
    if (none) {
        engine::kit::SetLabel(gameObject(), "PopupBG/CostTxt", "0");
        return;
    }
    // selected_ survives a close, so on a later opening its price is drawn again against the
    // present balance. With nothing selected this does nothing, and SelectMaterial sets the price.
    UpdateCost();
    // Owned kinds beyond the slots are not shown.
    for (int slot = 0; slot < slotCount_; ++slot) {
        GameObject* go = engine::kit::Child(gameObject(), SlotPath(slot));
        if (!go)
            continue;
        const bool shown = slot < static_cast<int>(owned_.size());
        go->SetActive(shown);
        if (!shown)
            continue;
        // Must precede SelectMaterial, which reads the row back from the slot's PF_MaterialCtr and
        // not from owned_.
        PF_MaterialCtr::Of(go)->init(owned_[static_cast<size_t>(slot)]);
        // Picks the first material that has an enchant row. If slot 0 has none, selected_ stays
        // empty and slot 1 is tried; once one is found, the later slots are only filled.
        if (!selected_)
            SelectMaterial(slot);
    }
}

void PF_EquipEnchantPopup_Ctr::SelectMaterial(int slot) {
    // Checked against the owned rows, not the slots: with three owned kinds, slots 0 to 2 can be
    // selected however many were made.
    if (slot < 0 || slot >= static_cast<int>(owned_.size()))
        return;
    const auto* material = engine::kit::Widget<PF_MaterialCtr>(gameObject(), SlotPath(slot));
    if (!material || !material->Get_p_main_inventory_item())
        return;
    const p_main_inventory_item row = *material->Get_p_main_inventory_item();
    Tap();
    for (int i = 0; i < slotCount_; ++i)
        engine::kit::Show(engine::kit::Child(gameObject(), SlotPath(i) + "/Select"), i == slot);
    // Cleared before the lookup, so a material without an enchant row leaves nothing selected and
    // OnClickEnchant returns at once, instead of using the previous choice.
    selected_.reset();
    if (const InitGameManager* holder = engine::Singleton<InitGameManager>::Existing()) {
        if (const r_enchant* enchant = holder->EnchantRow(row.item_id))
            selected_ = *enchant;
    }
    if (auto* sprite = engine::kit::Widget<engine::UISprite>(gameObject(), "PopupBG/SelMat/Sprite")) {
        sprite->SetSpriteName(std::to_string(row.item_id));
    }
    engine::kit::SetLabel(gameObject(), "PopupBG/SelMat/Count", std::to_string(row.amound));
    UpdateCost();
    if (!selected_)
        return;
    // The record's numbered fields are gathered into two arrays that must keep the same order; n =
    // 0 pairs option1 with option1_value under "PopupBG/Options/1".
    const int codes[] = {selected_->option1, selected_->option2, selected_->option3, selected_->option4};
    const int values[] = {selected_->option1_value, selected_->option2_value, selected_->option3_value,
                          selected_->option4_value};
    for (int n = 0; n < 4; ++n) {
        const std::string option = "PopupBG/Options/" + std::to_string(n + 1);
        engine::kit::SetLabel(gameObject(), (option + "/Title").c_str(),
                              TextTranslator::GetStatName(codes[n]));
        engine::kit::SetLabel(gameObject(), (option + "/Txt").c_str(),
                              "+" + TextTranslator::FormatStatValue(codes[n], static_cast<float>(values[n])));
    }
}

void PF_EquipEnchantPopup_Ctr::UpdateCost() {
    if (!selected_)
        return;
    // With 300 held, a cost of 500 reads "[FF0000]500"; with exactly 500 it stays plain.
    // OnClickEnchant uses the same comparison, so a red price is one it turns down.
    engine::kit::SetLabel(
        gameObject(), "PopupBG/CostTxt",
        std::string(Luna() < selected_->cost_gold ? "[FF0000]" : "") + std::to_string(selected_->cost_gold));
}

void PF_EquipEnchantPopup_Ctr::OnClickEnchant() {
    if (enchanting_ || !selected_ || !target_)
        return;
    // Settled before the question is asked: a player who cannot pay gets the shop offer, where one
    // is set, and the popup goes away at once without its fold.
    if (Luna() < selected_->cost_gold) {
        if (offerGoldShop)
            offerGoldShop();
        BackOff("ClosePopupEffect");
        HideNow();
        return;
    }
    Ask(ask, TextTranslator::GetText("CARDINVEN_ENCHANT_CONFIRM"),
        engine::kit::WhileAlive(this, [](PF_EquipEnchantPopup_Ctr* me) {
            // A second yes while the request runs sends nothing more.
            if (!me->enchanting_)
                me->StartCoroutine(me->EnchantRoutine());
        }));
}

engine::Routine PF_EquipEnchantPopup_Ctr::EnchantRoutine() {
    // Raised before the wait; both OnClickEnchant and the yes action test it.
    enchanting_ = true;
    InvenDataManager* inventory = InvenDataManager::Ins();
    if (inventory) {
        // Named, not a temporary of the awaited call: GCC 12 destroys such a temporary twice, and the
        // handle inside it with it.
        std::function<void(int)> onResult = engine::kit::WhileAlive(
            this, [](PF_EquipEnchantPopup_Ctr* me, int code) { me->OnEnchantResult(code); });
        // Reads target_ and selected_ without a test of its own, relying on the one OnClickEnchant
        // made before asking.
        co_await inventory->EquipEnchant(target_->equip_uid, selected_->enchant_id, std::move(onResult));
    }
    // Also covers the case without an inventory manager, in which no result callback comes.
    enchanting_ = false;
}

void PF_EquipEnchantPopup_Ctr::OnEnchantResult(int code) {
    // Reset here as well as in EnchantRoutine, so the button works again on every way out of this
    // method.
    enchanting_ = false;
    // A failed call does not tell whether the enchant took place, so it is kept apart from a
    // refusal, which only shows an error.
    if (code == InvenDataManager::kCallFailed) {
        ShowAsReadAgain(this, target_);
        return;
    }
    if (code != 1) {
        ServerCallHooks::Popup(PopupText::Key("POPUP_ERROR"));
        return;
    }
    if (SoundManager* sound = engine::Singleton<SoundManager>::Existing())
        sound->PlaySFX2(922017);
    // The inventory's piece replaces the copy held here before the label, the icon and InitPopup
    // read it. If the uid is no longer found, the old copy stays.
    if (InvenDataManager* inventory = InvenDataManager::Ins()) {
        if (const p_equip* patched = inventory->FindEquip(target_->equip_uid))
            target_ = *patched;
    }
    if (endAction_)
        endAction_();
    engine::kit::SetLabel(
        gameObject(), "CompletePopup/Bg/Label",
        target_->enchant_option < 1
            ? std::string()
            : "[ffffff]" + TextTranslator::GetStatName(target_->enchant_option) + "  [34d8a4]+" +
                  TextTranslator::FormatStatValue(target_->enchant_option,
                                                  static_cast<float>(target_->enchant_option_value)));
    if (auto* icon = engine::kit::Widget<PF_EquipCtr>(gameObject(), "CompletePopup/Bg/PF_Equip"))
        icon->init(&*target_, {});
    // Comes before the routine starts: tweens left from an earlier result would go on scaling the
    // very parts that the routine puts back to their starting sizes.
    StopResultTweens();
    StartCoroutine(ResultPanelRoutine());
    BackOn("CloseResultPanel", &PF_EquipEnchantPopup_Ctr::CloseResultPanel);
    // Emptied so that ShowMaterials chooses afresh; the material just used may be gone from the
    // owned rows.
    selected_.reset();
    // The argument refers to target_ itself, which InitPopup assigns from it, so p_equip has to
    // bear being assigned to itself.
    InitPopup(*target_);
}

// The panel's parts come in one after another: the title, the background, the piece with its flash,
// then the new option's line.
engine::Routine PF_EquipEnchantPopup_Ctr::ResultPanelRoutine() {
    GameObject* panel = engine::kit::Child(gameObject(), "CompletePopup");
    if (!panel)
        co_return;
    GameObject* title = engine::kit::Child(panel, "Title");
    GameObject* bg = engine::kit::Child(panel, "Bg");
    GameObject* icon = engine::kit::Child(panel, "Bg/PF_Equip");
    auto* line = engine::kit::Widget<engine::UIWidget>(panel, "Bg/Label");
    // All parts are set to their starting state before the panel is activated, so nothing of the
    // last result flashes up.
    engine::kit::Show(title, false);
    if (line) {
        line->SetAlpha(0);
        line->gameObject()->SetActive(false);
    }
    // Full width and no height: the tween to 1 then unfolds the background vertically, as x is
    // already there.
    if (bg)
        bg->transform()->SetLocalScale({1, 0, 0});
    engine::kit::Show(icon, false);
    engine::kit::Show(engine::kit::Child(panel, "Bg/White_Spr"), false);
    // Shown at once with nothing in it yet, so the dark background takes the taps from the start.
    panel->SetActive(true);
    co_yield nullptr;
    if (title) {
        title->SetActive(true);
        title->transform()->SetLocalScale({0, 0, 0});
        engine::DOScale(title->transform(), 1.0f, 0.2f)->SetEase(engine::Ease::OutBack);
    }
    // The waits are shorter than the tweens, so the steps overlap: the title starts at 0 s, the
    // background at 0.1, the piece at 0.2 and the line at 0.55, which is fully visible at about
    // 1.05 s.
    co_await engine::WaitForSeconds{0.1f};
    if (bg)
        engine::DOScale(bg->transform(), 1.0f, 0.2f)->SetEase(engine::Ease::OutCubic);
    co_await engine::WaitForSeconds{0.1f};
    if (icon) {
        icon->SetActive(true);
        icon->transform()->SetLocalScale({0, 0, 0});
        engine::DOScale(icon->transform(), 1.0f, 0.2f)->SetEase(engine::Ease::OutBack);
    }
    engine::kit::Show(engine::kit::Child(panel, "Bg/White_Spr"), true);
    co_await engine::WaitForSeconds{0.35f};
    if (line) {
        // The alpha was set to 0 above, so activating the line shows nothing until the fade raises
        // it.
        line->gameObject()->SetActive(true);
        engine::DOFade(line, 1.0f, 0.5f);
    }
}

void PF_EquipEnchantPopup_Ctr::StopResultTweens() {
    // The true finishes each tween before removing it, so a part caught halfway ends at full
    // scale.
    for (const char* path : {"CompletePopup/Title", "CompletePopup/Bg", "CompletePopup/Bg/PF_Equip"}) {
        if (GameObject* part = engine::kit::Child(gameObject(), path))
            engine::DOKill(part->transform(), true);
    }
    if (auto* line = engine::kit::Widget<engine::UIWidget>(gameObject(), "CompletePopup/Bg/Label")) {
        // The fade was started on the widget, not on its transform, so it has to be ended with the
        // widget as target.
        engine::TweenManager::Ins().Kill(line, true);
    }
}

// Hides the result panel only; the popup beneath stays open, already filled with the enchanted
// piece by OnEnchantResult.
void PF_EquipEnchantPopup_Ctr::CloseResultPanel() {
    Tap();
    BackOff("CloseResultPanel");
    engine::kit::Show(engine::kit::Child(gameObject(), "CompletePopup"), false);
}

void PF_EquipEnchantPopup_Ctr::CloseImmediately() {
    Tap();
    BackOff("ClosePopupEffect");
    HideNow();
}

void PF_EquipEnchantPopup_Ctr::ClosePopupEffect() {
    // A second tap or back key during the fold must not start the closing effect again.
    if (closing_)
        return;
    Tap();
    CloseWithEffect(this, &PF_EquipEnchantPopup_Ctr::closing_, &PF_EquipEnchantPopup_Ctr::HideNow);
}

void PF_EquipEnchantPopup_Ctr::HideNow() {
    // Both the end of the fold and the immediate closes come through here, so the flag is down
    // however the popup was hidden.
    closing_ = false;
    // The panel's routine goes with the hidden popup; its tweens end here.
    StopResultTweens();
    gameObject()->SetActive(false);
}
