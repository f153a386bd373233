/*
 * Lets the player choose counts of four materials, previews what they would make of the piece,
 * sends the choice and plays the result. InitPopup loads a piece and resets the choice;
 * ChangeCount, reached by presses, holds and the tutorial, edits counts_, after which the
 * experience preview, cost, buttons and labels are recomputed in that order. target_ holds the
 * piece as last known, preview_ the piece with the chosen materials applied. ClickEnhance starts
 * the request, OnEnhanceResult replaces target_ with the server's piece, and EffectRoutine plays
 * the bursts, opens the result panel when the level rose, and runs InitPopup again for the next
 * round.
 */
#include "units/equip/PF_EquipEnhancePopup_Ctr.h"

#include <algorithm>
#include <numeric>

#include "boot/ServerCall.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/core/Time.h"
#include "engine/media/ParticleSystem.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UISprite.h"
#include "units/InvenDataManager.h"
#include "units/cardinven/CardInvenSceneManager.h"
#include "units/equip/EquipPieceColumn.h"
#include "units/equip/EquipPopupSupport.h"
#include "units/equip/PF_EquipCtr.h"

using namespace equip_popup;

namespace {

// Sub option colours: lit once the level reaches the option's threshold, the second for an option
// below it in the preview, the third for one the piece did not have before, in the result panel.
const engine::Color kActive{62 / 255.0f, 223 / 255.0f, 176 / 255.0f, 1.0f};
const engine::Color kInactive{136 / 255.0f, 138 / 255.0f, 166 / 255.0f, 1.0f};
const engine::Color kNotYet{71 / 255.0f, 73 / 255.0f, 80 / 255.0f, 1.0f};
// The button labels' gradients: a button that does nothing yet, and the enhance button ready to send.
const engine::Color kDimTop{198 / 255.0f, 201 / 255.0f, 216 / 255.0f, 1.0f};
const engine::Color kDimBottom{149 / 255.0f, 156 / 255.0f, 174 / 255.0f, 1.0f};
const engine::Color kLitTop{1.0f, 1.0f, 1.0f, 1.0f};
const engine::Color kLitBottom{178 / 255.0f, 190 / 255.0f, 230 / 255.0f, 1.0f};

// The burst's shape of the first to the fourth shown material slot.
constexpr std::array<engine::Vector3, 4> kShapeScales = {
    {{1600, 1600, 1600}, {1600, 1600, 1600}, {1700, 1700, 1700}, {1900, 1900, 1900}}};
// Indexed like the scales above by the order of the shown slots, not by the slot number, so both
// arrays need an entry for each of the four possible positions.
constexpr std::array<engine::Vector3, 4> kShapeRotations = {
    {{0, 0, -95}, {0, 0, -81}, {0, 0, -67}, {0, 0, -56}}};

std::string MainValue(const p_equip& piece) {
    const InvenDataManager* inventory = engine::Singleton<InvenDataManager>::Existing();
    return TextTranslator::FormatStatValue(piece.basic_option[0],
                                           inventory ? inventory->EquipMainStat(piece, 1, 0) : 0.0f);
}

// The balance the cost is compared with. It reads 0 while no user data is loaded, so a positive
// cost then shows red and ClickEnhance turns it down.
int Luna() {
    const UserDataManager* users = engine::Singleton<UserDataManager>::Existing();
    return users && users->userData ? users->userData->luna : 0;
}

}  // namespace

// Wires the buttons and leaves the popup inactive until InitPopup opens it. The slots listen to
// press and release instead of clicks, because a hold has to start on the one and stop on the
// other.
void PF_EquipEnhancePopup_Ctr::Awake() {
    engine::kit::BindClick(gameObject(), "PopupBG/EnhanceBtn", this, &PF_EquipEnhancePopup_Ctr::ClickEnhance);
    engine::kit::BindClick(gameObject(), "PopupBG/CancelBtn", this, &PF_EquipEnhancePopup_Ctr::OnClickCancel);
    engine::kit::BindClick(gameObject(), "BlackBG", this, &PF_EquipEnhancePopup_Ctr::ClosePopupEffect);
    engine::kit::BindClick(gameObject(), "CompletePopup/BlackBG", this,
                           &PF_EquipEnhancePopup_Ctr::CloseResultPanel);
    for (int slot = 0; slot < 4; ++slot) {
        const std::string base = "PopupBG/EnhanceMaterial/Grid/" + std::to_string(slot);
        if (GameObject* go = engine::kit::Child(gameObject(), base)) {
            // The slot number is captured by value: the handler runs long after this loop's
            // variable is gone. WhileAlive hands the popup in as me, so the lambda keeps no this
            // of its own.
            engine::UIEventListener::Get(go)->onPress =
                engine::kit::WhileAlive(this, [slot](PF_EquipEnhancePopup_Ctr* me, GameObject*,
                                                     bool pressed) { me->OnPressMaterial(slot, pressed); });
        }
        if (GameObject* go = engine::kit::Child(gameObject(), base + "/DelBtn")) {
            engine::UIEventListener::Get(go)->onPress =
                engine::kit::WhileAlive(this, [slot](PF_EquipEnhancePopup_Ctr* me, GameObject*,
                                                     bool pressed) { me->OnPressDelete(slot, pressed); });
        }
    }
    engine::kit::Show(engine::kit::Child(gameObject(), "CompletePopup"), false);
    gameObject()->SetActive(false);
}

// Finds the stack by item id, 740501 + slot, so slot 2 looks for 740503. The first matching row
// decides, and a missing row or manager counts as owning none.
int PF_EquipEnhancePopup_Ctr::Owned(int slot) const {
    const InvenDataManager* inventory = engine::Singleton<InvenDataManager>::Existing();
    if (!inventory)
        return 0;
    for (const auto& row : inventory->data_p_main_inventory_item_list) {
        if (row.item_id == kFirstMaterial + slot)
            return row.amound;
    }
    return 0;
}

int PF_EquipEnhancePopup_Ctr::Total() const {
    return std::accumulate(counts_.begin(), counts_.end(), 0);
}

// Sets the popup up for a piece, both on opening and after each accepted enhancement.
// EffectRoutine passes *target_ itself, so piece can refer to the very object stored in target_:
// do not reset target_ here before the last read of piece.
void PF_EquipEnhancePopup_Ctr::InitPopup(const p_equip& piece) {
    target_ = piece;
    preview_ = p_equip::CopyOf(piece);
    // Emptied first so that a piece without a matching row does not keep the thresholds and cost
    // of the piece shown before.
    grow_.reset();
    const InitGameManager* holder = engine::Singleton<InitGameManager>::Existing();
    if (holder) {
        for (const r_equip_grow& row : holder->data_r_equip_grow_list) {
            // A growth row is picked by tier, part and rarity together; the first match wins.
            if (row.tier == piece.tier && row.parts == piece.parts && row.rare == piece.rare) {
                grow_ = row;
                break;
            }
        }
    }
    engine::kit::SetLabel(gameObject(), "PopupBG/ItemName", piece.equip_name);
    TierGradient(engine::kit::Widget<engine::UILabel>(gameObject(), "PopupBG/ItemName"), piece.tier);
    if (auto* icon = engine::kit::Widget<PF_EquipCtr>(gameObject(), "PopupBG/PF_Equip"))
        icon->init(&piece, {});
    engine::kit::SetLabel(gameObject(), "PopupBG/MainStat/Title",
                          TextTranslator::GetStatName(piece.basic_option[0]));
    ShowBefore(*target_);
    ShowAfter(*target_);
    BackOn("ClosePopupEffect", &PF_EquipEnhancePopup_Ctr::ClosePopupEffect);
    // Recorded before UpdateExpPreview runs: with no materials chosen the computed experience then
    // equals the last shown one, and MoveGauge sets the fill directly instead of animating from
    // the previous piece's level.
    lastShownExp_ = preview_->enhance_exp;
    lastShownLevel_ = preview_->enhance_lv;
    // Must come before the three updates below, as it zeroes counts_ and loads points_, from which
    // the preview, the cost and the button state are worked out.
    SetMaterials();
    UpdateExpPreview();
    UpdateCost();
    UpdateButtons();
    const InvenDataManager* inventory = engine::Singleton<InvenDataManager>::Existing();
    for (int n = 1; n <= 3; ++n) {
        const int code = piece.sub_option[static_cast<size_t>(n - 1)];
        // Before and After get the same text: a level changes whether a sub option is active,
        // which ShowBefore and ShowAfter express by colour alone.
        const std::string text =
            TextTranslator::GetStatName(code) + " " +
            TextTranslator::FormatStatValue(code, inventory ? inventory->EquipSubStat(piece, n, true) : 0.0f);
        const std::string option = "PopupBG/OptionInfo/Option" + std::to_string(n);
        engine::kit::SetLabel(gameObject(), (option + "/Before/Label").c_str(), text);
        engine::kit::SetLabel(gameObject(), (option + "/After/Label").c_str(), text);
    }
    transform()->SetLocalPosition({0, 0, 0});
    // Cleared so that a popup opened again while its closing was still marked can be closed once
    // more.
    closing_ = false;
    OpenWithEffect(gameObject());
}

// Fills the left side from the piece as it stands. The thresholds are inclusive: level 10 lights
// options 1 and 2, level 9 only option 1.
void PF_EquipEnhancePopup_Ctr::ShowBefore(const p_equip& piece) {
    engine::kit::SetLabel(gameObject(), "PopupBG/MainStat/Before", MainValue(piece));
    engine::kit::SetLabel(gameObject(), "PopupBG/EnhanceLv/Before", std::to_string(piece.enhance_lv));
    for (int n = 1; n <= 3; ++n) {
        const bool active = piece.enhance_lv >= kSubThresholds[static_cast<size_t>(n - 1)];
        engine::kit::SetLabelColor(gameObject(),
                                   "PopupBG/OptionInfo/Option" + std::to_string(n) + "/Before/Label",
                                   active ? kActive : kInactive);
    }
}

// Fills the side of the expected outcome. InitPopup passes the piece itself, since nothing is
// chosen yet; ChangeCount and OnClickCancel pass preview_, which UpdateExpPreview must have
// brought up to date first.
void PF_EquipEnhancePopup_Ctr::ShowAfter(const p_equip& piece) {
    engine::kit::SetLabel(gameObject(), "PopupBG/MainStat/After", MainValue(piece));
    engine::kit::SetLabel(gameObject(), "PopupBG/EnhanceLv/After", std::to_string(piece.enhance_lv));
    for (int n = 1; n <= 3; ++n) {
        const bool active = piece.enhance_lv >= kSubThresholds[static_cast<size_t>(n - 1)];
        engine::kit::SetLabelColor(gameObject(),
                                   "PopupBG/OptionInfo/Option" + std::to_string(n) + "/After/Label",
                                   active ? kActive : kInactive);
    }
    engine::kit::Show(engine::kit::Child(gameObject(), "PopupBG/EnhanceInfo/Enhance_Max_lv"),
                      piece.enhance_lv == kMaxEnhanceLevel);
}

// Resets the choice and rebuilds the slots from what is owned now. The counts of hidden slots are
// zeroed too, since Total and the preview sum over all four whether they are shown or not.
void PF_EquipEnhancePopup_Ctr::SetMaterials() {
    const InitGameManager* holder = engine::Singleton<InitGameManager>::Existing();
    bool any = false;
    int shown = 0;
    for (int slot = 0; slot < 4; ++slot) {
        counts_[static_cast<size_t>(slot)] = 0;
        const std::string base = "PopupBG/EnhanceMaterial/Grid/" + std::to_string(slot);
        engine::kit::Show(engine::kit::Child(gameObject(), base + "/DelBtn"), false);
        // A material without a master row stays at 0 points, so choosing it adds no experience and
        // no cost.
        points_[static_cast<size_t>(slot)] = 0;
        if (const r_main_inventory_item* item = holder ? holder->ItemRow(kFirstMaterial + slot) : nullptr)
            points_[static_cast<size_t>(slot)] = item->reinforce_value;
        engine::kit::SetLabel(gameObject(), (base + "/PointTxt").c_str(),
                              std::to_string(points_[static_cast<size_t>(slot)]) + "pt");
        const bool owned = Owned(slot) > 0;
        engine::kit::Show(engine::kit::Child(gameObject(), base), owned);
        any = any || owned;
        if (!owned)
            continue;
        if (auto* sprite = engine::kit::Widget<engine::UISprite>(gameObject(), base + "/Sprite")) {
            sprite->SetSpriteName(std::to_string(kFirstMaterial + slot));
        }
        // The burst of each shown slot spreads by the order the slots are shown in.
        const size_t k = static_cast<size_t>(shown++);
        // With slots 0 and 2 owned, slot 2 is the second shown, so k is 1 and it takes the
        // rotation of -81 and a multiplier of 4000; 5000 goes to the fourth shown slot, which
        // needs all four owned.
        if (engine::ParticleSystem* effect = MaterialEffect(slot)) {
            effect->shape.scale = kShapeScales[k];
            effect->shape.rotation = kShapeRotations[k];
            effect->velocityOverLifetime.radialMultiplier = k == 3 ? 5000.0f : 4000.0f;
        }
        engine::kit::SetLabel(gameObject(), (base + "/Count/Label").c_str(),
                              "0/" + std::to_string(Owned(slot)));
    }
    engine::kit::Show(engine::kit::Child(gameObject(), "PopupBG/EnhanceMaterial/empty_Txt"), !any);
}

// Recomputes preview_ from target_ and the whole choice each time instead of adding a step to the
// last preview, so clamping at the top loses nothing when materials are taken off again. Needs
// target_ and preview_ to be set.
void PF_EquipEnhancePopup_Ctr::UpdateExpPreview() {
    int exp = target_->enhance_exp;
    for (size_t i = 0; i < 4; ++i)
        exp += counts_[i] * points_[i];
    // t(k) is the total experience at which level k + 1 is reached, counted from level 0. Without
    // a growth row it reads 0 throughout, which puts the preview at level 20 and so keeps presses
    // from adding materials.
    const auto t = [this](int k) { return grow_ ? grow_->enhance_exps[static_cast<size_t>(k)] : 0; };
    int level = kMaxEnhanceLevel;
    if (exp < t(19)) {
        // The first threshold still above the experience gives the level. With t(0) = 100 and t(1)
        // = 250, an experience of 180 fails at k = 0 and stops at k = 1: level 1.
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
    // The text counts within the current level, not from zero: in the example of 180 between 100
    // and 250 it shows 80/150. Level 0 has no threshold below it to subtract, and level 20 has
    // none above, so it shows the last step as full.
    if (level == kMaxEnhanceLevel) {
        have = need = t(19) - t(18);
    } else if (level == 0) {
        have = exp;
        need = t(0);
    } else {
        have = exp - t(level - 1);
        need = t(level) - t(level - 1);
    }
    engine::kit::SetLabel(gameObject(), "PopupBG/ExpTxt",
                          "[41b9a8][0860ff]" + std::to_string(have) + "[0b0b0e]/" + std::to_string(need));
    // A step of zero width would divide by zero; it counts as a full gauge instead.
    MoveGauge(exp, level, need > 0 ? static_cast<float>(have) / static_cast<float>(need) : 1.0f);
}

// Kills without settling the gauge, so a caller that keeps the popup open sets the fill itself.
// After a close, the next InitPopup does so through MoveGauge.
void PF_EquipEnhancePopup_Ctr::StopGauge() {
    if (stepTween_)
        stepTween_->Kill();
    if (fillTween_)
        fillTween_->Kill();
    stepTween_.reset();
    fillTween_.reset();
}

// The tween outlives this call, so it works through a Ref that is checked at each read and write;
// a gauge that is gone turns it into a no-op. The caller keeps the returned tween so that it can
// be stopped later.
engine::TweenPtr PF_EquipEnhancePopup_Ctr::FillTween(float to, float seconds) {
    engine::Ref<engine::UISprite> gauge(
        engine::kit::Widget<engine::UISprite>(gameObject(), "PopupBG/ExpGage"));
    auto tween = engine::Tweens::To([gauge] { return gauge ? gauge->fillAmount() : 0.0f; },
                                    [gauge](const float& fill) {
                                        if (auto* g = gauge.get())
                                            g->SetFillAmount(fill);
                                    },
                                    to, seconds);
    tween->SetTarget(gauge.get());
    return tween;
}

// The gauge runs through every level the choice passed before it settles on the new fill.
void PF_EquipEnhancePopup_Ctr::MoveGauge(int exp, int level, float target) {
    auto* gauge = engine::kit::Widget<engine::UISprite>(gameObject(), "PopupBG/ExpGage");
    if (!gauge) {
        lastShownExp_ = exp;
        lastShownLevel_ = level;
        return;
    }
    // The top level is shown full at once, with no run through the levels in between.
    if (level == kMaxEnhanceLevel) {
        StopGauge();
        gauge->SetFillAmount(1.0f);
        lastShownLevel_ = kMaxEnhanceLevel;
        lastShownExp_ = exp;
        return;
    }
    if (exp == lastShownExp_) {
        gauge->SetFillAmount(target);
        return;
    }
    // The order matters. Completing the level run fires its OnComplete, which starts a new fill
    // tween towards the old target and stores it in fillTween_. That is why fillTween_ is killed
    // both before and after.
    if (fillTween_)
        fillTween_->Kill();
    if (stepTween_)
        stepTween_->Complete(true);
    // The completed run's own settling would pull against the new one.
    if (fillTween_)
        fillTween_->Kill();
    stepTween_.reset();
    fillTween_.reset();
    if (level == lastShownLevel_) {
        fillTween_ = FillTween(target, 0.3f);
    } else {
        const bool up = lastShownLevel_ < level;
        const int steps = up ? level - lastShownLevel_ : lastShownLevel_ - level;
        // The run shares 0.3 s among the levels, but gives each at least 0.05 s. Going from level
        // 3 to 5 makes 2 sweeps of 0.15 s; from 3 to 13 it would be 0.03 s each, so 10 sweeps of
        // 0.05 s take half a second.
        const float seconds = std::max(0.3f / static_cast<float>(steps), 0.05f);
        engine::Ref<engine::UISprite> shown(gauge);
        stepTween_ = FillTween(up ? 1.0f : 0.0f, seconds);
        stepTween_->SetLoops(steps, engine::LoopType::Restart);
        // Puts the gauge at the opposite end after each sweep: empty when rising, full when
        // falling. The closing fill then starts from the edge by which the new level is entered.
        stepTween_->OnStepComplete([shown, up] {
            if (auto* g = shown.get())
                g->SetFillAmount(up ? 0.0f : 1.0f);
        });
        stepTween_->OnComplete(engine::kit::WhileAlive(this, [target, seconds](PF_EquipEnhancePopup_Ctr* me) {
            me->fillTween_ = me->FillTween(target, seconds);
        }));
    }
    lastShownLevel_ = level;
    lastShownExp_ = exp;
}

// Charges by experience gained, not by material. If the piece has 950, the last threshold is 1000
// and a material of 100 points is chosen, the preview is held at 1000 and the price is
// enhance_cost times 50. UpdateExpPreview has to run before this; without a growth row the cost is
// 0.
int PF_EquipEnhancePopup_Ctr::Cost() const {
    return (grow_ ? grow_->enhance_cost : 0) * (preview_->enhance_exp - target_->enhance_exp);
}

// Red marks a balance below the cost, the same comparison by which ClickEnhance refuses; a balance
// equal to the cost is enough.
void PF_EquipEnhancePopup_Ctr::UpdateCost() {
    engine::kit::SetLabel(
        gameObject(), "PopupBG/CostTxt",
        std::string(Luna() < Cost() ? "[ff0000]" : "[ffffff]") + SceneManager::GetCommaNum(Cost()));
}

// Changes the look alone. The buttons stay clickable, and ClickEnhance checks the choice for
// itself.
void PF_EquipEnhancePopup_Ctr::UpdateButtons() {
    const bool chosen = Total() >= 1;
    if (auto* enhance = engine::kit::Widget<engine::UISprite>(gameObject(), "PopupBG/EnhanceBtn")) {
        enhance->SetSpriteName(chosen ? "btn_basic_3" : "btn_basic_4");
    }
    if (auto* cancel = engine::kit::Widget<engine::UISprite>(gameObject(), "PopupBG/CancelBtn")) {
        cancel->SetSpriteName(chosen ? "btn_basic_6" : "btn_basic_4");
    }
    // Labels of a button that does nothing yet look as dimmed as their sprite.
    const auto gradient = [this](const char* path, engine::Color top, engine::Color bottom) {
        if (auto* label = engine::kit::Widget<engine::UILabel>(gameObject(), path)) {
            label->applyGradient = true;
            label->gradientTop = top;
            label->gradientBottom = bottom;
        }
    };
    gradient("PopupBG/EnhanceBtn/Label", chosen ? kLitTop : kDimTop, chosen ? kLitBottom : kDimBottom);
    gradient("PopupBG/CancelBtn/Label", kDimTop, kDimBottom);
}

// The one path for a single slot's count, shared by holds and the tutorial. It takes a step of
// either sign and keeps the count between 0 and the owned amount, so callers need not check the
// stock: at 5 of 5, a step of +1 gives 6 and is set back to 5.
void PF_EquipEnhancePopup_Ctr::ChangeCount(int slot, int delta) {
    if (slot < 0 || slot > 3 || !target_)
        return;
    Tap();
    const std::string base = "PopupBG/EnhanceMaterial/Grid/" + std::to_string(slot);
    int& count = counts_[static_cast<size_t>(slot)];
    count += delta;
    if (count < 1) {
        count = 0;
    } else if (count > Owned(slot)) {
        count = Owned(slot);
    }
    engine::kit::Show(engine::kit::Child(gameObject(), base + "/DelBtn"), count >= 1);
    engine::kit::SetLabel(gameObject(), (base + "/Count/Label").c_str(),
                          std::to_string(count) + "/" + std::to_string(Owned(slot)));
    // UpdateExpPreview goes first because the cost and the After labels read preview_, which it
    // rewrites.
    UpdateExpPreview();
    UpdateCost();
    UpdateButtons();
    ShowAfter(*preview_);
}

// Empties the choice and leaves the popup open. With the counts at zero the preview falls back to
// the piece's own experience, and the gauge runs back down to it.
void PF_EquipEnhancePopup_Ctr::OnClickCancel() {
    if (!target_)
        return;
    Tap();
    for (int slot = 0; slot < 4; ++slot) {
        counts_[static_cast<size_t>(slot)] = 0;
        const std::string base = "PopupBG/EnhanceMaterial/Grid/" + std::to_string(slot);
        engine::kit::Show(engine::kit::Child(gameObject(), base + "/DelBtn"), false);
        engine::kit::SetLabel(gameObject(), (base + "/Count/Label").c_str(),
                              "0/" + std::to_string(Owned(slot)));
    }
    UpdateExpPreview();
    UpdateCost();
    UpdateButtons();
    ShowAfter(*preview_);
}

void PF_EquipEnhancePopup_Ctr::ClickEnhance() {
    // Turned away silently: no piece, a request still out, a result still playing, or a piece at
    // the top level. What the player can put right, an empty choice or too little balance, gets a
    // message below.
    if (!target_ || enhancing_ || result_.IsRunning() || target_->enhance_lv >= kMaxEnhanceLevel)
        return;
    Tap();
    if (Total() < 1) {
        ServerCallHooks::Popup(PopupText::Plain(TextTranslator::GetText("NONE_SELECTED_MATERIAL")));
        return;
    }
    if (Luna() < Cost()) {
        ServerCallHooks::Popup(PopupText::Plain(TextTranslator::GetText("CARDINVEN_ENHANCE_ERROR_3")));
        return;
    }
    StartCoroutine(EnhanceRoutine());
}

// Sends the counts and waits for the answer, then refreshes the user data before the end action,
// so that the action runs after the refresh. The result code is not looked at here, so both also
// follow a refused request.
engine::Routine PF_EquipEnhancePopup_Ctr::EnhanceRoutine() {
    enhancing_ = true;
    InvenDataManager* inventory = InvenDataManager::Ins();
    if (inventory) {
        // Named, not a temporary of the awaited call: GCC 12 destroys such a temporary twice, and the
        // handle inside it with it.
        std::function<void(int, const p_equip*)> onResult =
            engine::kit::WhileAlive(this, [](PF_EquipEnhancePopup_Ctr* me, int code, const p_equip* piece) {
                me->OnEnhanceResult(code, piece);
            });
        co_await inventory->EquipEnhance(target_->equip_uid, counts_[0], counts_[1], counts_[2], counts_[3],
                                         std::move(onResult));
    }
    // Covers the case without an inventory manager, where no callback comes to clear the flag.
    enhancing_ = false;
    if (UserDataManager* users = UserDataManager::Ins())
        co_await users->UpdateData(std::function<void()>());
    if (endAction_)
        endAction_();
}

// Takes the server's answer while EnhanceRoutine is still waiting. Code 1 with a piece is the one
// outcome that changes target_ and starts the result sequence; on the other paths the sequence is
// not started.
void PF_EquipEnhancePopup_Ctr::OnEnhanceResult(int code, const p_equip* piece) {
    enhancing_ = false;
    if (code == InvenDataManager::kCallFailed) {
        ShowAsReadAgain(this, target_);
        return;
    }
    // A refusal has its text from the inventory's call already.
    if (code != 1)
        return;
    if (piece == nullptr) {
        ServerCallHooks::Popup(PopupText::Plain(TextTranslator::GetText("POPUP_ERROR")));
        return;
    }
    // What the server made of the piece, not what the preview expected: its level decides the panel.
    const p_equip before = *target_;
    levelRose_ = piece->enhance_lv > before.enhance_lv;
    newSubOptions_ = {};
    for (size_t n = 0; n < 3; ++n) {
        const int threshold = kSubThresholds[n];
        // Marks the thresholds crossed by this enhancement. From level 4 to 11, options 1 and 2 (5
        // and 10) are new and option 3 (15) is not; from 10 to 11 none is, as level 10 already had
        // option 2.
        newSubOptions_[n] = levelRose_ && before.enhance_lv < threshold && piece->enhance_lv >= threshold;
    }
    FillResult(before, *piece);
    target_ = *piece;
    // The handle is kept because ClickEnhance stays blocked while this routine runs.
    result_ = StartCoroutine(EffectRoutine());
}

void PF_EquipEnhancePopup_Ctr::FillResult(const p_equip& before, const p_equip& after) {
    engine::kit::SetLabel(gameObject(), "CompletePopup/PrevLv", SceneManager::GetCommaNum(before.enhance_lv));
    engine::kit::SetLabel(gameObject(), "CompletePopup/PrevOption", MainValue(before));
    engine::kit::SetLabel(gameObject(), "CompletePopup/NextLv", SceneManager::GetCommaNum(after.enhance_lv));
    engine::kit::SetLabel(gameObject(), "CompletePopup/OptionName",
                          TextTranslator::GetStatName(after.basic_option[0]));
    engine::kit::SetLabel(gameObject(), "CompletePopup/NextOption", MainValue(after));
    for (size_t n = 0; n < 3; ++n) {
        const std::string option = "CompletePopup/Bg/SubOption/Option" + std::to_string(n + 1);
        // Options the piece had before stand lit; the new ones light up as the panel opens.
        const engine::Color colour = before.enhance_lv >= kSubThresholds[n] ? kActive : kNotYet;
        engine::kit::SetLabelColor(gameObject(), option + "/Name", colour);
        engine::kit::SetLabelColor(gameObject(), option + "/Value", colour);
    }
}

// Plays the spent materials in slot order, 0.1 s apart, then the flash, then the panel. With two
// materials used, the flash comes after 0.2 + 1.2 = 1.4 s and the panel half a second later.
engine::Routine PF_EquipEnhancePopup_Ctr::EffectRoutine() {
    if (SoundManager* sound = engine::Singleton<SoundManager>::Existing())
        sound->PlaySFX2(922019);
    for (int slot = 0; slot < 4; ++slot) {
        // counts_ still holds the choice that was sent. It is cleared by the InitPopup at the end,
        // which therefore cannot move ahead of this loop.
        const int count = counts_[static_cast<size_t>(slot)];
        if (count <= 0)
            continue;
        if (engine::ParticleSystem* effect = MaterialEffect(slot)) {
            effect->emission.rateOverTimeMultiplier = static_cast<float>(count);
            effect->Play();
        }
        StartCoroutine(IconBumpRoutine(count));
        co_await engine::WaitForSeconds{0.1f};
    }
    co_await engine::WaitForSeconds{1.2f};
    if (GameObject* flash = engine::kit::Child(gameObject(), "PopupBG/White_Spr")) {
        // Switched off and on again, since setting an already active object active would not
        // enable it anew.
        flash->SetActive(false);
        flash->SetActive(true);
    }
    co_await engine::WaitForSeconds{0.5f};
    if (levelRose_)
        OpenResultPanel();
    // Loads the new piece behind the result panel, with an empty choice and the owned amounts read
    // again.
    InitPopup(*target_);
    EnhanceTutorialStep();
}

// The equipment enhancement tutorial ends with its enhancement: once the server takes the step the
// account moves on and the third battle path tutorial opens, on the row now due.
void PF_EquipEnhancePopup_Ctr::EnhanceTutorialStep() {
    UserDataManager* users = UserDataManager::Ins();
    // Runs after each accepted enhancement, so an account at another tutorial step has to leave
    // here unchanged.
    if (!users || !users->userData || users->userData->tutorial != kEnhanceTutorialStep)
        return;
    users->TutorialProgress({.next = kEnhanceTutorialStep + 1, .goOn = [] {
                                 if (CardInvenSceneManager* scene = CardInvenSceneManager::Ins())
                                     scene->TutorialBattlePath3();
                             }});
}

void PF_EquipEnhancePopup_Ctr::OpenResultPanel() {
    // Marks the result as shown. Until then CloseResultPanel refuses to act, so the panel cannot
    // be closed before it has opened.
    levelRose_ = false;
    BackOn("CloseResultPanel", &PF_EquipEnhancePopup_Ctr::CloseResultPanel);
    engine::kit::Show(engine::kit::Child(gameObject(), "CompletePopup"), true);
    if (GameObject* title = engine::kit::Child(gameObject(), "CompletePopup/Title")) {
        title->transform()->SetLocalScale({0, 0, 0});
        engine::DOScale(title->transform(), 1.0f, 0.2f)->SetEase(engine::Ease::OutBack);
    }
    if (GameObject* bg = engine::kit::Child(gameObject(), "CompletePopup/Bg")) {
        // Full width and no height, so the background unfolds vertically while the title grows
        // from a point.
        bg->transform()->SetLocalScale({1, 0, 0});
        engine::DOScale(bg->transform(), 1.0f, 0.2f)->SetEase(engine::Ease::OutCubic);
    }
    StartCoroutine(ResultBeamRoutine());
}

// The sub options the enhancement made active light up one after another.
engine::Routine PF_EquipEnhancePopup_Ctr::ResultBeamRoutine() {
    const auto option = [](size_t n) { return "CompletePopup/Bg/SubOption/Option" + std::to_string(n + 1); };
    // The panel is reused, so beams left on by an earlier enhancement are put out first.
    for (size_t n = 0; n < 3; ++n)
        engine::kit::Show(engine::kit::Child(gameObject(), option(n) + "/beam"), false);
    // Longer than the 0.2 s in which the panel unfolds. For a rise from level 4 to 11, option 1
    // lights at 0.3 s and option 2 at 0.6 s.
    co_await engine::WaitForSeconds{0.3f};
    for (size_t n = 0; n < 3; ++n) {
        if (!newSubOptions_[n])
            continue;
        engine::kit::Show(engine::kit::Child(gameObject(), option(n) + "/beam"), true);
        engine::kit::SetLabelColor(gameObject(), option(n) + "/Name", kActive);
        engine::kit::SetLabelColor(gameObject(), option(n) + "/Value", kActive);
        if (n < 2)
            co_await engine::WaitForSeconds{0.3f};
    }
}

void PF_EquipEnhancePopup_Ctr::CloseResultPanel() {
    if (levelRose_)
        return;
    BackOff("CloseResultPanel");
    engine::kit::Show(engine::kit::Child(gameObject(), "CompletePopup"), false);
}

engine::GameObject* PF_EquipEnhancePopup_Ctr::TutorialEnhanceMatrialTrn() const {
    return engine::kit::Child(gameObject(), "PopupBG/EnhanceMaterial/Grid/0");
}

engine::GameObject* PF_EquipEnhancePopup_Ctr::TutorialEnhanceBtnTrn() const {
    return engine::kit::Child(gameObject(), "PopupBG/EnhanceBtn");
}

void PF_EquipEnhancePopup_Ctr::TutorialAddMat(int slot, int) {
    if (slot < 0 || slot > 3)
        return;
    // The step is chosen so that the count ends at 1 whatever it was: from 0 it is +1, from 3 it
    // is -2. ChangeCount still brings it to 0 when none is owned.
    ChangeCount(slot, 1 - counts_[static_cast<size_t>(slot)]);
}

// Closes an open result panel before the popup, so that its back key entry is taken off as well.
void PF_EquipEnhancePopup_Ctr::TutorialBattlePath3Start() {
    if (GameObject* result = engine::kit::Child(gameObject(), "CompletePopup");
        result && result->activeSelf())
        CloseResultPanel();
    CloseImmediately();
}

// Closes without the folding animation, so the popup's back key entry is removed here directly.
void PF_EquipEnhancePopup_Ctr::CloseImmediately() {
    Tap();
    BackOff("ClosePopupEffect");
    HideNow();
}

// closing_ keeps a second tap from starting the fold again. HideNow, handed over as the last step,
// clears it.
void PF_EquipEnhancePopup_Ctr::ClosePopupEffect() {
    if (closing_)
        return;
    Tap();
    CloseWithEffect(this, &PF_EquipEnhancePopup_Ctr::closing_, &PF_EquipEnhancePopup_Ctr::HideNow);
}

void PF_EquipEnhancePopup_Ctr::HideNow() {
    closing_ = false;
    // The routines go with the hidden popup; its tweens and bursts are stopped here.
    StopPresentation();
    gameObject()->SetActive(false);
}

// Leaves nothing moving for the next opening: holds, gauge, scale tweens and bursts. Particles
// already in the air are cleared too, not just the emission.
void PF_EquipEnhancePopup_Ctr::StopPresentation() {
    StopHold(addHold_);
    StopHold(removeHold_);
    StopGauge();
    if (GameObject* icon = engine::kit::Child(gameObject(), "PopupBG/PF_Equip")) {
        engine::DOKill(icon->transform(), true);
    }
    for (const char* path : {"CompletePopup/Title", "CompletePopup/Bg"}) {
        if (GameObject* part = engine::kit::Child(gameObject(), path))
            engine::DOKill(part->transform(), true);
    }
    for (int slot = 0; slot < 4; ++slot) {
        if (engine::ParticleSystem* effect = MaterialEffect(slot)) {
            effect->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
        }
    }
}

engine::ParticleSystem* PF_EquipEnhancePopup_Ctr::MaterialEffect(int slot) const {
    const std::string path = "PopupBG/EnhanceMaterial/PF_Material_Effect/" + std::to_string(slot);
    return engine::kit::Widget<engine::ParticleSystem>(gameObject(), path);
}

// Empties the handle as well, so that a later press does not try to stop a routine already dealt
// with.
void PF_EquipEnhancePopup_Ctr::StopHold(engine::Coroutine& hold) {
    if (hold)
        StopCoroutine(hold);
    hold = {};
}

// Press and release both come here. Either one ends the running holds first, so a release stops
// the repeat and a press on another slot replaces the hold before it; one hold runs at a time.
void PF_EquipEnhancePopup_Ctr::OnPressMaterial(int slot, bool pressed) {
    if (!preview_ || preview_->enhance_lv >= kMaxEnhanceLevel)
        return;
    StopHold(removeHold_);
    StopHold(addHold_);
    if (pressed)
        addHold_ = StartCoroutine(AddHoldRoutine(slot));
}

void PF_EquipEnhancePopup_Ctr::OnPressDelete(int slot, bool pressed) {
    // With no experience gained in the preview there is nothing to take back. RemoveHoldRoutine
    // tests the same condition after each repeated step and ends by itself there.
    if (!target_ || !preview_ || target_->enhance_exp >= preview_->enhance_exp)
        return;
    StopHold(addHold_);
    StopHold(removeHold_);
    if (pressed)
        removeHold_ = StartCoroutine(RemoveHoldRoutine(slot));
}

// Adds up frame times, yielding once a frame, so the delay ends on the first frame at or past
// kHoldDelay.
engine::Routine PF_EquipEnhancePopup_Ctr::HoldDelay() {
    float held = 0;
    while (held < kHoldDelay) {
        co_yield nullptr;
        held += static_cast<float>(engine::Time::deltaTime());
    }
}

// The first unit is added at once, so a short tap counts as one. A held press waits out the delay
// and then a repeat interval, adding again at about 0.7 s, 0.9 s and so on until the preview
// reaches the top level.
engine::Routine PF_EquipEnhancePopup_Ctr::AddHoldRoutine(int slot) {
    ChangeCount(slot, 1);
    co_await HoldDelay();
    while (preview_->enhance_lv < kMaxEnhanceLevel) {
        co_await engine::WaitForSeconds{kRepeatSeconds};
        ChangeCount(slot, 1);
    }
}

// Unlike the add routine it takes a unit before the repeat wait, so a held press removes at 0 s,
// about 0.5 s, then 0.7 s. It ends when the slot is empty or the preview has no gain left.
engine::Routine PF_EquipEnhancePopup_Ctr::RemoveHoldRoutine(int slot) {
    ChangeCount(slot, -1);
    co_await HoldDelay();
    while (true) {
        ChangeCount(slot, -1);
        if (target_->enhance_exp >= preview_->enhance_exp) {
            preview_->enhance_exp = target_->enhance_exp;
            co_return;
        }
        if (counts_[static_cast<size_t>(slot)] < 1)
            co_return;
        co_await engine::WaitForSeconds{kRepeatSeconds};
    }
}

// Spreads the bumps over about one second after a 0.9 s lead: 4 materials give one every 0.25 s. A
// bump lasts 0.1 s, so with 20 the next comes after 0.05 s; DOComplete finishes the running one
// first, so that scales do not pile up.
engine::Routine PF_EquipEnhancePopup_Ctr::IconBumpRoutine(int times) {
    co_await engine::WaitForSeconds{0.9f};
    GameObject* icon = engine::kit::Child(gameObject(), "PopupBG/PF_Equip");
    for (int i = 0; i < times && icon; ++i) {
        engine::DOComplete(icon->transform(), true);
        engine::DOScale(icon->transform(), 1.1f, 0.05f)->SetLoops(2, engine::LoopType::Yoyo);
        co_await engine::WaitForSeconds{1.0f / static_cast<float>(times)};
    }
}
