#include "units/equip/PF_EquipSelectPopup_Ctr.h"

#include "boot/ServerCall.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "engine/ui/UISprite.h"
#include "units/InvenDataManager.h"
#include "units/UnitDataManager.h"
#include "units/equip/EquipPopupSupport.h"
#include "units/equip/EquipSetRules.h"
#include "units/equip/PF_EquipCtr.h"

using namespace equip_popup;

namespace {

constexpr const char* kOption = "PopupBG/SelectedItem/Equip_Option/";
const engine::Color kSetComplete{32 / 255.0f, 174 / 255.0f, 1.0f, 1.0f};
const engine::Color kSetIncomplete{136 / 255.0f, 138 / 255.0f, 166 / 255.0f, 1.0f};
const engine::Color kEnchanted{200 / 255.0f, 152 / 255.0f, 1.0f, 1.0f};

std::string Replaced(std::string text, char mark, const std::string& value) {
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size())) {
        text.replace(at, 1, value);
    }
    return text;
}

void Colour(GameObject* root, const std::string& path, engine::Color colour) {
    if (auto* label = engine::FindChildComponent<engine::UILabel>(root, path)) label->SetColor(colour);
}

void Label(GameObject* root, const std::string& path, const std::string& text) { SetLabel(root, path.c_str(), text); }

}  // namespace

void PF_EquipSelectPopup_Ctr::Awake() {
    Bind(this, "PopupBG/Lock_Btn", &PF_EquipSelectPopup_Ctr::OnLockClick);
    Bind(this, "PopupBG/Enchant_Btn", &PF_EquipSelectPopup_Ctr::OnEnchantClick);
    Bind(this, "PopupBG/Enhance_Btn", &PF_EquipSelectPopup_Ctr::ClickEnhanceBtn);
    Bind(this, "PopupBG/Equip_Btn", &PF_EquipSelectPopup_Ctr::ClickEquipBtn);
    Bind(this, "BlackBG", &PF_EquipSelectPopup_Ctr::CloseImmediately);
    gameObject()->SetActive(false);
}

void PF_EquipSelectPopup_Ctr::SetPopup(int equip_uid, const p_unit* unit) {
    InvenDataManager* inventory = InvenDataManager::Ins();
    const p_equip* piece = inventory ? inventory->FindEquip(equip_uid) : nullptr;
    if (piece == nullptr) return;
    piece_ = *piece;
    unit_ = unit ? std::optional<p_unit>(*unit) : std::nullopt;
    Fill();
    ListBack(this, "ClosePopupEffect", &PF_EquipSelectPopup_Ctr::CloseImmediately);
    transform()->SetLocalPosition({0, 0, 0});
    gameObject()->SetActive(true);
}

void PF_EquipSelectPopup_Ctr::Fill() {
    const p_equip& piece = *piece_;
    GameObject* root = gameObject();
    const InvenDataManager* inventory = engine::Singleton<InvenDataManager>::Existing();
    Label(root, "PopupBG/SelectedItem/Name", piece.equip_name);
    if (auto* name = engine::FindChildComponent<engine::UILabel>(root, "PopupBG/SelectedItem/Name")) {
        const InitGameManager* holder = engine::Singleton<InitGameManager>::Existing();
        if (holder && piece.tier >= 1 && piece.tier <= static_cast<int>(holder->NameTop.size())) {
            const Color32 top = holder->NameTop[static_cast<size_t>(piece.tier - 1)];
            const Color32 bottom = holder->NameBottom[static_cast<size_t>(piece.tier - 1)];
            name->applyGradient = true;
            name->gradientTop = {top.r / 255.0f, top.g / 255.0f, top.b / 255.0f, top.a / 255.0f};
            name->gradientBottom = {bottom.r / 255.0f, bottom.g / 255.0f, bottom.b / 255.0f, bottom.a / 255.0f};
        }
    }
    if (auto* icon = engine::FindChildComponent<PF_EquipCtr>(root, "PopupBG/SelectedItem/PF_Equip")) icon->init(&piece, {});
    const int main = piece.basic_option[0];
    Label(root, std::string(kOption) + "MainStat_Title", TextTranslator::GetStatName(main));
    Label(root, std::string(kOption) + "MainStat_Txt",
          TextTranslator::FormatStatValue(main, inventory ? inventory->EquipMainStat(piece, 1, 0) : 0.0f));
    for (int slot = 1; slot <= 3; ++slot) {
        const std::string title = std::string(kOption) + "SubStat_Title_" + std::to_string(slot);
        const std::string value = std::string(kOption) + "SubStat_Txt_" + std::to_string(slot);
        const int code = piece.sub_option[static_cast<size_t>(slot - 1)];
        const int level = piece.sub_option_lv[static_cast<size_t>(slot - 1)];
        if (level < 1 && code < 1) {
            Label(root, title, "[888aa6]" + TextTranslator::GetText("NOT_SUBOPTION"));
            Label(root, value, "");
            continue;
        }
        const std::string tag = level >= 1 ? "[3EDFB0]" : "[888aa6]";
        const float amount = inventory ? inventory->EquipSubStat(piece, slot, true) : 0.0f;
        Label(root, title, tag + TextTranslator::GetStatName(code));
        Label(root, value, tag + "(+" + TextTranslator::FormatStatValue(code, amount) + ")");
    }
    // The set: a piece of no known set shows none, and its record keeps its own id.
    const InitGameManager* holder = engine::Singleton<InitGameManager>::Existing();
    const std::vector<r_equip_set> noSets;
    const std::vector<p_equip> noPieces;
    const auto shown = equip_rules::WornSet(piece, unit_ ? &*unit_ : nullptr,
                                            inventory ? inventory->data_p_equip_list : noPieces,
                                            holder ? holder->data_r_equip_set_list : noSets);
    if (shown.row != nullptr) {
        Label(root, std::string(kOption) + "SetOption_Title", Replaced(TextTranslator::GetText("SET"), '#', shown.row->set_name));
        Label(root, std::string(kOption) + "SetOption_Count",
              "(" + std::to_string(shown.count) + "/" + std::to_string(shown.row->condition) + ")");
        Label(root, std::string(kOption) + "SetOption_Txt", shown.row->option_name);
    } else {
        Label(root, std::string(kOption) + "SetOption_Title", TextTranslator::GetText("NONE"));
        Label(root, std::string(kOption) + "SetOption_Count", "");
        Label(root, std::string(kOption) + "SetOption_Txt", "");
    }
    for (const char* part : {"SetOption_Title", "SetOption_Count", "SetOption_Txt"}) {
        Colour(root, std::string(kOption) + part, shown.complete ? kSetComplete : kSetIncomplete);
    }
    const std::string enchant = "PopupBG/SelectedItem/Enchant_Option/Txt";
    if (piece.enchant_option < 1) {
        Label(root, enchant, TextTranslator::GetText("NONE"));
        Colour(root, enchant, kSetIncomplete);
    } else {
        Label(root, enchant, TextTranslator::GetStatName(piece.enchant_option) + " : " +
                                 TextTranslator::FormatStatValue(piece.enchant_option, static_cast<float>(piece.enchant_option_value)));
        Colour(root, enchant, kEnchanted);
    }
    const bool locked = piece.is_lock >= 1;
    if (auto* lock = engine::FindChildComponent<engine::UISprite>(root, "PopupBG/Lock_Btn")) {
        lock->SetSpriteName(locked ? "equitment_lock3" : "equitment_lock");
    }
    if (auto* icon = engine::FindChildComponent<engine::UISprite>(root, "PopupBG/Lock_Btn/Icon")) {
        icon->SetSpriteName(locked ? "equitment_lock1" : "equitment_lock2");
        icon->MakePixelPerfect();
    }
    const bool wornByUnit = unit_ && piece.equip_unit == unit_->unit_uid;
    Label(root, "PopupBG/Equip_Btn/Label", TextTranslator::GetText(wornByUnit ? "COMMON_RELEASE" : "COMMON_EQUIP"));
    // Comparing belongs to the unit page; the popup offers it only there.
    Show(FindChild(root, "PopupBG/Compare_Btn"), false);
}

void PF_EquipSelectPopup_Ctr::OnLockClick() {
    if (!piece_) return;
    Tap();
    InvenDataManager* inventory = InvenDataManager::Ins();
    if (!inventory) return;
    engine::Ref<PF_EquipSelectPopup_Ctr> self(this);
    StartCoroutine(inventory->EquipLock(piece_->equip_uid, [self](int code, const p_equip* piece) {
        if (auto* me = self.get()) me->OnLockResult(code, piece);
    }));
}

void PF_EquipSelectPopup_Ctr::OnLockResult(int code, const p_equip* piece) {
    if (code != 1 || piece == nullptr) {
        if (auto& popup = ServerCallHooks::Ins().failure_popup) popup(PopupText::Plain("error"));
        return;
    }
    piece_ = *piece;
    Fill();
    if (endAction_) endAction_();
}

void PF_EquipSelectPopup_Ctr::ClickEquipBtn() {
    if (!piece_ || !unit_) return;
    InvenDataManager* inventory = InvenDataManager::Ins();
    if (!inventory) return;
    engine::Ref<PF_EquipSelectPopup_Ctr> self(this);
    StartCoroutine(inventory->EquipChangeOne(unit_->unit_uid, piece_->equip_uid, [self](int code) {
        if (auto* me = self.get()) me->OnEquipResult(code);
    }));
}

void PF_EquipSelectPopup_Ctr::OnEquipResult(int code) {
    if (code != 1) {
        if (auto& popup = ServerCallHooks::Ins().failure_popup) popup(PopupText::Key("POPUP_ERROR"));
        return;
    }
    if (SoundManager* sound = engine::Singleton<SoundManager>::Existing()) sound->PlaySFX2(922014);
    if (const UnitDataManager* units = engine::Singleton<UnitDataManager>::Existing(); units && unit_) {
        if (const p_unit* fresh = units->GetUnitData(unit_->unit_uid)) unit_ = *fresh;
    }
    CloseImmediately();
    if (endAction_) endAction_();
}

void PF_EquipSelectPopup_Ctr::ClickEnhanceBtn() {
    if (!piece_ || !openEnhance) return;
    Tap();
    const p_equip piece = *piece_;
    CloseImmediately();
    openEnhance(piece);
}

void PF_EquipSelectPopup_Ctr::OnEnchantClick() {
    if (!piece_ || !openEnchant) return;
    Tap();
    const p_equip piece = *piece_;
    CloseImmediately();
    openEnchant(piece);
}

void PF_EquipSelectPopup_Ctr::CloseImmediately() {
    Unlist(this, "ClosePopupEffect");
    gameObject()->SetActive(false);
}
