#include "units/equip/PF_EquipEnhancePopup_Ctr.h"

#include <numeric>

#include "boot/ServerCall.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/ui/UISprite.h"
#include "units/InvenDataManager.h"
#include "units/equip/EquipPopupSupport.h"
#include "units/equip/PF_EquipCtr.h"

using namespace equip_popup;

namespace {

const engine::Color kActive{62 / 255.0f, 223 / 255.0f, 176 / 255.0f, 1.0f};
const engine::Color kInactive{136 / 255.0f, 138 / 255.0f, 166 / 255.0f, 1.0f};
const engine::Color kNotYet{71 / 255.0f, 73 / 255.0f, 80 / 255.0f, 1.0f};

void Message(const std::string& text) {
    if (auto& popup = ServerCallHooks::Ins().failure_popup) popup(PopupText::Plain(text));
}

void Colour(GameObject* root, const std::string& path, engine::Color colour) {
    if (auto* label = engine::FindChildComponent<engine::UILabel>(root, path)) label->SetColor(colour);
}

std::string MainValue(const p_equip& piece) {
    const InvenDataManager* inventory = engine::Singleton<InvenDataManager>::Existing();
    return TextTranslator::FormatStatValue(piece.basic_option[0], inventory ? inventory->EquipMainStat(piece, 1, 0) : 0.0f);
}

int Luna() {
    const UserDataManager* users = engine::Singleton<UserDataManager>::Existing();
    return users && users->userData ? users->userData->luna : 0;
}

}  // namespace

void PF_EquipEnhancePopup_Ctr::Awake() {
    Bind(this, "PopupBG/EnhanceBtn", &PF_EquipEnhancePopup_Ctr::ClickEnhance);
    Bind(this, "PopupBG/CancelBtn", &PF_EquipEnhancePopup_Ctr::OnClickCancel);
    Bind(this, "BlackBG", &PF_EquipEnhancePopup_Ctr::CloseImmediately);
    Bind(this, "CompletePopup/BlackBG", &PF_EquipEnhancePopup_Ctr::CloseResultPanel);
    engine::Ref<PF_EquipEnhancePopup_Ctr> self(this);
    for (int slot = 0; slot < 4; ++slot) {
        const std::string base = "PopupBG/EnhanceMaterial/Grid/" + std::to_string(slot);
        if (GameObject* go = FindChild(gameObject(), base)) {
            engine::UIEventListener::Get(go)->onPress = [self, slot](GameObject*, bool pressed) {
                auto* me = self.get();
                if (me && pressed && me->preview_ && me->preview_->enhance_lv < kMaxEnhanceLevel) me->ChangeCount(slot, 1);
            };
        }
        if (GameObject* go = FindChild(gameObject(), base + "/DelBtn")) {
            engine::UIEventListener::Get(go)->onPress = [self, slot](GameObject*, bool pressed) {
                auto* me = self.get();
                if (me && pressed && me->target_ && me->target_->enhance_exp < me->preview_->enhance_exp) me->ChangeCount(slot, -1);
            };
        }
    }
    Show(FindChild(gameObject(), "CompletePopup"), false);
    gameObject()->SetActive(false);
}

int PF_EquipEnhancePopup_Ctr::Owned(int slot) const {
    const InvenDataManager* inventory = engine::Singleton<InvenDataManager>::Existing();
    if (!inventory) return 0;
    for (const auto& row : inventory->data_p_main_inventory_item_list) {
        if (row.item_id == kFirstMaterial + slot) return row.amound;
    }
    return 0;
}

int PF_EquipEnhancePopup_Ctr::Total() const { return std::accumulate(counts_.begin(), counts_.end(), 0); }

void PF_EquipEnhancePopup_Ctr::InitPopup(const p_equip& piece) {
    target_ = piece;
    preview_ = p_equip::CopyOf(piece);
    grow_.reset();
    const InitGameManager* holder = engine::Singleton<InitGameManager>::Existing();
    if (holder) {
        for (const r_equip_grow& row : holder->data_r_equip_grow_list) {
            if (row.tier == piece.tier && row.parts == piece.parts && row.rare == piece.rare) {
                grow_ = row;
                break;
            }
        }
    }
    SetLabel(gameObject(), "PopupBG/ItemName", piece.equip_name);
    if (auto* icon = engine::FindChildComponent<PF_EquipCtr>(gameObject(), "PopupBG/PF_Equip")) icon->init(&piece, {});
    SetLabel(gameObject(), "PopupBG/MainStat/Title", TextTranslator::GetStatName(piece.basic_option[0]));
    ShowBefore(*target_);
    ShowAfter(*target_);
    ListBack(this, "ClosePopupEffect", &PF_EquipEnhancePopup_Ctr::CloseImmediately);
    SetMaterials();
    UpdateExpPreview();
    UpdateCost();
    UpdateButtons();
    const InvenDataManager* inventory = engine::Singleton<InvenDataManager>::Existing();
    for (int n = 1; n <= 3; ++n) {
        const int code = piece.sub_option[static_cast<size_t>(n - 1)];
        const std::string text = TextTranslator::GetStatName(code) + " " +
                                 TextTranslator::FormatStatValue(code, inventory ? inventory->EquipSubStat(piece, n, true) : 0.0f);
        const std::string option = "PopupBG/OptionInfo/Option" + std::to_string(n);
        SetLabel(gameObject(), (option + "/Before/Label").c_str(), text);
        SetLabel(gameObject(), (option + "/After/Label").c_str(), text);
    }
    transform()->SetLocalPosition({0, 0, 0});
    gameObject()->SetActive(true);
}

void PF_EquipEnhancePopup_Ctr::ShowBefore(const p_equip& piece) {
    SetLabel(gameObject(), "PopupBG/MainStat/Before", MainValue(piece));
    SetLabel(gameObject(), "PopupBG/EnhanceLv/Before", std::to_string(piece.enhance_lv));
    for (int n = 1; n <= 3; ++n) {
        const bool active = piece.enhance_lv >= kSubThresholds[static_cast<size_t>(n - 1)];
        Colour(gameObject(), "PopupBG/OptionInfo/Option" + std::to_string(n) + "/Before/Label", active ? kActive : kInactive);
    }
}

void PF_EquipEnhancePopup_Ctr::ShowAfter(const p_equip& piece) {
    SetLabel(gameObject(), "PopupBG/MainStat/After", MainValue(piece));
    SetLabel(gameObject(), "PopupBG/EnhanceLv/After", std::to_string(piece.enhance_lv));
    for (int n = 1; n <= 3; ++n) {
        const bool active = piece.enhance_lv >= kSubThresholds[static_cast<size_t>(n - 1)];
        Colour(gameObject(), "PopupBG/OptionInfo/Option" + std::to_string(n) + "/After/Label", active ? kActive : kInactive);
    }
    Show(FindChild(gameObject(), "PopupBG/EnhanceInfo/Enhance_Max_lv"), piece.enhance_lv == kMaxEnhanceLevel);
}

void PF_EquipEnhancePopup_Ctr::SetMaterials() {
    const InitGameManager* holder = engine::Singleton<InitGameManager>::Existing();
    bool any = false;
    for (int slot = 0; slot < 4; ++slot) {
        counts_[static_cast<size_t>(slot)] = 0;
        const std::string base = "PopupBG/EnhanceMaterial/Grid/" + std::to_string(slot);
        Show(FindChild(gameObject(), base + "/DelBtn"), false);
        points_[static_cast<size_t>(slot)] = 0;
        if (holder) {
            for (const auto& item : holder->RefMainInventoryItem) {
                if (item.item_id == kFirstMaterial + slot) {
                    points_[static_cast<size_t>(slot)] = item.reinforce_value;
                    break;
                }
            }
        }
        SetLabel(gameObject(), (base + "/PointTxt").c_str(), std::to_string(points_[static_cast<size_t>(slot)]) + "pt");
        const bool owned = Owned(slot) > 0;
        Show(FindChild(gameObject(), base), owned);
        any = any || owned;
        if (!owned) continue;
        if (auto* sprite = engine::FindChildComponent<engine::UISprite>(gameObject(), base + "/Sprite")) {
            sprite->SetSpriteName(std::to_string(kFirstMaterial + slot));
        }
        SetLabel(gameObject(), (base + "/Count/Label").c_str(), "0/" + std::to_string(Owned(slot)));
    }
    Show(FindChild(gameObject(), "PopupBG/EnhanceMaterial/empty_Txt"), !any);
}

void PF_EquipEnhancePopup_Ctr::UpdateExpPreview() {
    int exp = target_->enhance_exp;
    for (size_t i = 0; i < 4; ++i) exp += counts_[i] * points_[i];
    const auto t = [this](int k) { return grow_ ? grow_->enhance_exps[static_cast<size_t>(k)] : 0; };
    int level = kMaxEnhanceLevel;
    if (exp < t(19)) {
        for (int k = 0; k < 20; ++k) {
            if (exp < t(k)) {
                level = k;
                break;
            }
        }
    } else {
        exp = t(19);  // the surplus past the last level is dropped
    }
    preview_->enhance_exp = exp;
    preview_->enhance_lv = level;
    int have = 0;
    int need = 0;
    if (level == kMaxEnhanceLevel) {
        have = need = t(19) - t(18);
    } else if (level == 0) {
        have = exp;
        need = t(0);
    } else {
        have = exp - t(level - 1);
        need = t(level) - t(level - 1);
    }
    SetLabel(gameObject(), "PopupBG/ExpTxt", "[41b9a8][0860ff]" + std::to_string(have) + "[0b0b0e]/" + std::to_string(need));
    // The gauge shows the target at once; its step animation is presentation only.
    if (auto* gauge = engine::FindChildComponent<engine::UISprite>(gameObject(), "PopupBG/ExpGage")) {
        gauge->SetFillAmount(need > 0 ? static_cast<float>(have) / static_cast<float>(need) : 1.0f);
    }
}

int PF_EquipEnhancePopup_Ctr::Cost() const {
    return (grow_ ? grow_->enhance_cost : 0) * (preview_->enhance_exp - target_->enhance_exp);
}

void PF_EquipEnhancePopup_Ctr::UpdateCost() {
    SetLabel(gameObject(), "PopupBG/CostTxt", std::string(Luna() < Cost() ? "[ff0000]" : "[ffffff]") + SceneManager::GetCommaNum(Cost()));
}

void PF_EquipEnhancePopup_Ctr::UpdateButtons() {
    const bool chosen = Total() >= 1;
    if (auto* enhance = engine::FindChildComponent<engine::UISprite>(gameObject(), "PopupBG/EnhanceBtn")) {
        enhance->SetSpriteName(chosen ? "btn_basic_3" : "btn_basic_4");
    }
    if (auto* cancel = engine::FindChildComponent<engine::UISprite>(gameObject(), "PopupBG/CancelBtn")) {
        cancel->SetSpriteName(chosen ? "btn_basic_6" : "btn_basic_4");
    }
}

void PF_EquipEnhancePopup_Ctr::ChangeCount(int slot, int delta) {
    if (slot < 0 || slot > 3 || !target_) return;
    Tap();
    const std::string base = "PopupBG/EnhanceMaterial/Grid/" + std::to_string(slot);
    int& count = counts_[static_cast<size_t>(slot)];
    count += delta;
    if (count < 1) {
        count = 0;
    } else if (count > Owned(slot)) {
        count = Owned(slot);
    }
    Show(FindChild(gameObject(), base + "/DelBtn"), count >= 1);
    SetLabel(gameObject(), (base + "/Count/Label").c_str(), std::to_string(count) + "/" + std::to_string(Owned(slot)));
    UpdateExpPreview();
    UpdateCost();
    UpdateButtons();
    ShowAfter(*preview_);
}

void PF_EquipEnhancePopup_Ctr::OnClickCancel() {
    if (!target_) return;
    Tap();
    for (int slot = 0; slot < 4; ++slot) {
        counts_[static_cast<size_t>(slot)] = 0;
        const std::string base = "PopupBG/EnhanceMaterial/Grid/" + std::to_string(slot);
        Show(FindChild(gameObject(), base + "/DelBtn"), false);
        SetLabel(gameObject(), (base + "/Count/Label").c_str(), "0/" + std::to_string(Owned(slot)));
    }
    UpdateExpPreview();
    UpdateCost();
    UpdateButtons();
    ShowAfter(*preview_);
}

void PF_EquipEnhancePopup_Ctr::ClickEnhance() {
    if (!target_ || enhancing_ || target_->enhance_lv >= kMaxEnhanceLevel) return;
    Tap();
    if (Total() < 1) {
        Message(TextTranslator::GetText("NONE_SELECTED_MATERIAL"));
        return;
    }
    if (Luna() < Cost()) {
        Message(TextTranslator::GetText("CARDINVEN_ENHANCE_ERROR_3"));
        return;
    }
    StartCoroutine(EnhanceRoutine());
}

engine::Routine PF_EquipEnhancePopup_Ctr::EnhanceRoutine() {
    enhancing_ = true;
    InvenDataManager* inventory = InvenDataManager::Ins();
    engine::Ref<PF_EquipEnhancePopup_Ctr> self(this);
    if (inventory) {
        // Named, not a temporary of the awaited call: GCC 12 destroys such a temporary twice, and the
        // handle inside it with it.
        std::function<void(int, const p_equip*)> onResult = [self](int code, const p_equip* piece) {
            if (auto* me = self.get()) me->OnEnhanceResult(code, piece);
        };
        co_await inventory->EquipEnhance(target_->equip_uid, counts_[0], counts_[1], counts_[2], counts_[3],
                                         std::move(onResult));
    }
    enhancing_ = false;
    if (UserDataManager* users = UserDataManager::Ins()) co_await users->UpdateData(std::function<void()>());
    if (endAction_) endAction_();
}

void PF_EquipEnhancePopup_Ctr::OnEnhanceResult(int code, const p_equip* piece) {
    enhancing_ = false;
    if (code != 1 || piece == nullptr) {
        Message("ERROR");
        return;
    }
    // What the server made of the piece, not what the preview expected: its level decides the panel.
    const p_equip before = *target_;
    levelRose_ = piece->enhance_lv > before.enhance_lv;
    newSubOptions_ = {};
    for (size_t n = 0; n < 3; ++n) {
        const int threshold = kSubThresholds[n];
        newSubOptions_[n] = levelRose_ && before.enhance_lv < threshold && piece->enhance_lv >= threshold;
    }
    FillResult(before, *piece);
    target_ = *piece;
    StartCoroutine(EffectRoutine());
}

void PF_EquipEnhancePopup_Ctr::FillResult(const p_equip& before, const p_equip& after) {
    SetLabel(gameObject(), "CompletePopup/PrevLv", SceneManager::GetCommaNum(before.enhance_lv));
    SetLabel(gameObject(), "CompletePopup/PrevOption", MainValue(before));
    SetLabel(gameObject(), "CompletePopup/NextLv", SceneManager::GetCommaNum(after.enhance_lv));
    SetLabel(gameObject(), "CompletePopup/OptionName", TextTranslator::GetStatName(after.basic_option[0]));
    SetLabel(gameObject(), "CompletePopup/NextOption", MainValue(after));
    for (size_t n = 0; n < 3; ++n) {
        const std::string option = "CompletePopup/Bg/SubOption/Option" + std::to_string(n + 1);
        // Options the piece had before stand lit; the new ones light up as the panel opens.
        const engine::Color colour = before.enhance_lv >= kSubThresholds[n] ? kActive : kNotYet;
        Colour(gameObject(), option + "/Name", colour);
        Colour(gameObject(), option + "/Value", colour);
    }
}

engine::Routine PF_EquipEnhancePopup_Ctr::EffectRoutine() {
    if (SoundManager* sound = engine::Singleton<SoundManager>::Existing()) sound->PlaySFX2(922019);
    for (int count : counts_) {
        if (count > 0) co_await engine::WaitForSeconds{0.1f};
    }
    co_await engine::WaitForSeconds{1.2f};
    if (GameObject* flash = FindChild(gameObject(), "PopupBG/White_Spr")) {
        flash->SetActive(false);
        flash->SetActive(true);
    }
    co_await engine::WaitForSeconds{0.5f};
    if (levelRose_) OpenResultPanel();
    InitPopup(*target_);
}

void PF_EquipEnhancePopup_Ctr::OpenResultPanel() {
    levelRose_ = false;
    ListBack(this, "CloseResultPanel", &PF_EquipEnhancePopup_Ctr::CloseResultPanel);
    Show(FindChild(gameObject(), "CompletePopup"), true);
    for (size_t n = 0; n < 3; ++n) {
        const std::string option = "CompletePopup/Bg/SubOption/Option" + std::to_string(n + 1);
        Show(FindChild(gameObject(), option + "/beam"), newSubOptions_[n]);
        if (newSubOptions_[n]) {
            Colour(gameObject(), option + "/Name", kActive);
            Colour(gameObject(), option + "/Value", kActive);
        }
    }
}

void PF_EquipEnhancePopup_Ctr::CloseResultPanel() {
    if (levelRose_) return;
    Unlist(this, "CloseResultPanel");
    Show(FindChild(gameObject(), "CompletePopup"), false);
}

engine::GameObject* PF_EquipEnhancePopup_Ctr::TutorialEnhanceMatrialTrn() const {
    return FindChild(gameObject(), "PopupBG/EnhanceMaterial/Grid/0");
}

engine::GameObject* PF_EquipEnhancePopup_Ctr::TutorialEnhanceBtnTrn() const {
    return FindChild(gameObject(), "PopupBG/EnhanceBtn");
}

void PF_EquipEnhancePopup_Ctr::TutorialAddMat(int slot, int) {
    if (slot < 0 || slot > 3) return;
    ChangeCount(slot, 1 - counts_[static_cast<size_t>(slot)]);
}

void PF_EquipEnhancePopup_Ctr::TutorialBattlePath3Start() {
    if (GameObject* result = FindChild(gameObject(), "CompletePopup"); result && result->activeSelf()) CloseResultPanel();
    CloseImmediately();
}

void PF_EquipEnhancePopup_Ctr::CloseImmediately() {
    Tap();
    Unlist(this, "ClosePopupEffect");
    gameObject()->SetActive(false);
}
