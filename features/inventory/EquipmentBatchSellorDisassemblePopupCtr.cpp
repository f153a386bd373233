/*
 * Turns tick boxes and two drop-down limits into a list of pieces to part with, and keeps that
 * list and its gold total current after each change. InitPopup takes the mode and a copy of the
 * pieces, ResetPopup puts the stored choices back, and RecountTargets filters sourceList into
 * targetList. Each click or list change updates one choice, stores it in PlayerPrefs and recounts.
 * The Use button follows useEnabled_, which the recount sets; in the sell mode it posts the
 * targets as an event and closes the popup.
 */
#include "features/inventory/EquipmentBatchSellorDisassemblePopupCtr.h"

#include "app/popup/PopupActions.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPopupList.h"
#include "engine/ui/UISprite.h"
#include "features/inventory/EquipBagCtr.h"
#include "features/inventory/ItemTooltipCtr.h"
#include "units/SceneEventBus.h"
#include "units/cardinven/CardInvenServices.h"

using engine::GameObject;
using engine::kit::BindClick;
using engine::kit::SetLabel;
using engine::kit::Show;
using engine::kit::WhileAlive;
using popup_actions::Tap;
using popup_actions::Unlist;

namespace {

using Popup = EquipmentBatchSellorDisassemblePopupCtr;
constexpr const char* kBackName = "EquipmentBatchSellorDisassemblePopupCtr.Cancel";
constexpr const char* kEnhanceList = "EnhanceSetting/Setting";
constexpr const char* kLimitBreakList = "LimitBreakSetting/Setting";
constexpr int kEnhanceEntries = 7;
constexpr int kLimitBreakEntries = 4;

std::string Entry(int value) {
    return "+" + std::to_string(value) + " " + TextTranslator::GetText("BELOW");
}

std::string ToggleButton(int toggle) {
    return std::string("RareSetting/") + Popup::Toggles()[static_cast<size_t>(toggle)].button;
}

}  // namespace

// Rows stand in the order of ToggleIndex, because callers index them by it: Toggles()[SR] must be
// the row of rarity 4. The two rows with rarity 0 pick no pieces; RecountTargets reads their ticks
// as permissions.
const std::array<Popup::ToggleRow, Popup::kToggles>& Popup::Toggles() {
    static const std::array<ToggleRow, kToggles> rows = {{
        {"buttonSSR", "Use_RareSSR", 5},
        {"buttonSR", "Use_RareSR", 4},
        {"buttonS", "Use_RareS", 3},
        {"buttonR", "Use_RareR", 2},
        {"buttonN", "Use_RareN", 1},
        {"buttonChara", "Use_RareCHARA", 12},
        {"buttonEnhance", "Use_RareENHANCE", 0},
        {"buttonEnchent", "Use_RareENCHENT", 0},
    }};
    return rows;
}

void Popup::Awake() {
    Parts();
    gameObject()->SetActive(false);
}

void Popup::BindParts() {
    Tooltip();
    // Fills a drop-down with multiples of step and hooks its change handler: 7 entries by 5 give
    // +0 to +30, 4 entries by 1 give +0 to +3. A missing list is skipped. EnhanceSetting turns the
    // chosen index back into a level, so the step here and the 5 there must agree.
    const auto fill = [&](const char* path, int entries, int step, void (Popup::*fn)()) {
        auto* list = engine::kit::Widget<engine::UIPopupList>(gameObject(), path);
        if (!list)
            return;
        list->Clear();
        for (int i = 0; i < entries; ++i)
            list->AddItem(Entry(i * step));
        engine::EventDelegate::Set(list->onChange, WhileAlive(this, [fn](Popup* me) { (me->*fn)(); }));
    };
    fill(kEnhanceList, kEnhanceEntries, 5, &Popup::EnhanceSetting);
    fill(kLimitBreakList, kLimitBreakEntries, 1, &Popup::LimitBreakSetting);
    for (int t = 0; t < kToggles; ++t) {
        if (GameObject* go = engine::kit::Child(gameObject(), ToggleButton(t))) {
            BindClick(go, this, &Popup::ClickRareButton);
        }
    }
    if (GameObject* cancel = engine::kit::Child(gameObject(), "buttonCancel")) {
        BindClick(cancel, this, &Popup::ClickCancelButton);
    }
    if (GameObject* piece = engine::kit::Child(gameObject(), "UseResult/Piece")) {
        engine::UIEventListener::Get(piece)->onPress =
            WhileAlive(this, [](Popup* me, GameObject*, bool pressed) { me->PressPieceIcon(pressed); });
    }
}

// Only 1 means disassembling; any other newMode sells. The mode and the pieces must be in place
// before ResetPopup, which lays the buttons out by mode and ends by counting over sourceList. The
// list is copied, so later changes to the caller's list do not show up here.
void Popup::InitPopup(const std::vector<p_equip>& list, int newMode) {
    BackOn(kBackName, &Popup::ClickCancelButton);
    mode = newMode == 1 ? BatchPopupMode::DISASSEMBLE : BatchPopupMode::SELL;
    sourceList = list;
    gameObject()->SetActive(true);
    Parts();
    ResetPopup();
}

void Popup::PanelOnOff(bool on) {
    gameObject()->SetActive(on);
}

void Popup::SetCheck(int toggle, bool on) {
    Show(engine::kit::Child(gameObject(), ToggleButton(toggle) + "/Sprite"), on);
}

void Popup::UseColour(bool white) {
    const engine::Color colour =
        white ? engine::Color::white : engine::Color{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1};
    if (auto* sprite = engine::kit::Widget<engine::UISprite>(gameObject(), "buttonUse"))
        sprite->SetColor(colour);
    if (auto* label = engine::kit::Widget<engine::UILabel>(gameObject(), "buttonUse/Label"))
        label->SetColor(colour);
}

// Clears the ticks, then reads the stored choices back, so a reset returns to what the player last
// picked rather than to nothing. RecountTargets runs last, when toggles and limits are complete.
void Popup::ResetPopup() {
    targetList.clear();
    for (int t = 0; t < kToggles; ++t) {
        toggles[static_cast<size_t>(t)] = false;
        SetCheck(t, false);
    }
    for (const char* path : {"UseResult/Gold/Gold/Label", "UseResult/Piece/Item/AmountLabel",
                             "UseResult/Piece/Item2/AmountLabel"}) {
        SetLabel(gameObject(), path, "");
    }
    enhanceLimit = 0;
    limitBreakLimit = 0;
    const bool sell = mode == BatchPopupMode::SELL;
    Show(engine::kit::Child(gameObject(), "UseResult/Gold"), sell);
    Show(engine::kit::Child(gameObject(), "UseResult/Piece"), !sell);
    if (auto* sprite = engine::kit::Widget<engine::UISprite>(gameObject(), "buttonUse"))
        sprite->SetSpriteName(sell ? "btn_1" : "btn_4");
    if (auto* label = engine::kit::Widget<engine::UILabel>(gameObject(), "buttonUse/Label")) {
        label->SetText(TextTranslator::GetText(sell ? "ALL_SALE" : "ALL_RELEASE"));
        label->effectColor = sell ? engine::Color{143 / 255.0f, 138 / 255.0f, 71 / 255.0f, 1}
                                  : engine::Color{0, 135 / 255.0f, 138 / 255.0f, 1};
    }
    GameObject* chara = engine::kit::Child(gameObject(), ToggleButton(CHARA));
    Show(chara, !sell);
    // The position is taken from the rarity-12 button at each reset, not from the enchant button's
    // own last place, so repeated openings do not push it further down. With that button at y
    // -100, enchant stands at -100 in the sell mode, where the other is hidden, and at -190 when
    // disassembling.
    if (GameObject* enchant = engine::kit::Child(gameObject(), ToggleButton(ENCHANT)); enchant && chara) {
        engine::Vector3 at = chara->transform()->localPosition();
        if (!sell)
            at.y -= 90;
        enchant->transform()->SetLocalPosition(at);
    }
    UseColour(false);
    // The stored choices, in the order the store was written.
    for (int t : {N, R, S, SR, SSR, CHARA, ENHANCE, ENCHANT}) {
        if (engine::PlayerPrefs::GetInt(Toggles()[static_cast<size_t>(t)].key, 0) == 1) {
            toggles[static_cast<size_t>(t)] = true;
            SetCheck(t, true);
        }
    }
    enhanceLimit = engine::PlayerPrefs::GetInt("Use_Enhance", 0);
    limitBreakLimit = engine::PlayerPrefs::GetInt("Use_LimitBreak", 0);
    SetLabel(gameObject(), (std::string(kEnhanceList) + "/Label").c_str(), Entry(enhanceLimit / 5 * 5));
    SetLabel(gameObject(), (std::string(kLimitBreakList) + "/Label").c_str(), Entry(limitBreakLimit));
    RecountTargets();
}

// Two passes: first the pieces allowed at all, then those of each ticked rarity. targetList
// therefore comes out grouped, rarity 5 first and 12 last, with the source order kept within a
// group, and is empty while no rarity is ticked.
void Popup::RecountTargets() {
    std::vector<const p_equip*> base;
    for (const p_equip& piece : sourceList) {
        if (piece.is_lock != 0 || piece.equip_unit != 0)
            continue;
        // Without the enhance tick only +0 pieces pass. With it and a limit of 10, a +10 piece
        // passes and a +11 piece does not.
        if (toggles[ENHANCE] ? piece.enhance_lv > enhanceLimit : piece.enhance_lv != 0)
            continue;
        if (!toggles[ENCHANT] && piece.enchant_option != 0)
            continue;
        base.push_back(&piece);
    }
    targetList.clear();
    for (int t : {SSR, SR, S, R, N, CHARA}) {
        if (!toggles[static_cast<size_t>(t)])
            continue;
        for (const p_equip* piece : base) {
            if (piece->rare == Toggles()[static_cast<size_t>(t)].rare)
                targetList.push_back(*piece);
        }
    }
    totalGold = 0;
    totalPiece = 0;
    if (mode == BatchPopupMode::SELL) {
        for (const p_equip& piece : targetList)
            totalGold += EquipBagCtr::SaleGold(piece);
    }
    SetLabel(gameObject(), "UseResult/Gold/Gold/Label", std::to_string(totalGold));
    SetLabel(gameObject(), "UseResult/Piece/Item/AmountLabel", std::to_string(totalPiece));
    SetLabel(gameObject(), "UseResult/Piece/Item2/AmountLabel", std::to_string(totalPiece));
    useEnabled_ = totalGold != 0 || totalPiece != 0;
    GameObject* use = engine::kit::Child(gameObject(), "buttonUse");
    if (use) {
        // Assigned anew at each recount, replacing the earlier handler, and it reads useEnabled_
        // at the click, so it goes by the latest count.
        engine::UIEventListener::Get(use)->onClick = WhileAlive(this, [](Popup* me, GameObject*) {
            if (me->useEnabled_)
                me->ClickUseButton();
        });
    }
    UseColour(useEnabled_);
}

// One handler for all toggle buttons: the button's name finds its row. The new state is stored at
// once, so closing the popup by Cancel does not undo it.
void Popup::ClickRareButton(GameObject* button) {
    Tap();
    if (!button)
        return;
    for (int t : {SSR, SR, S, R, N, CHARA, ENCHANT, ENHANCE}) {
        if (button->name() != Toggles()[static_cast<size_t>(t)].button)
            continue;
        bool& on = toggles[static_cast<size_t>(t)];
        on = !on;
        engine::PlayerPrefs::SetInt(Toggles()[static_cast<size_t>(t)].key, on ? 1 : 0);
        SetCheck(t, on);
        RecountTargets();
        return;
    }
    Show(engine::kit::Child(button, "Sprite"), false);
    RecountTargets();
}

// Entries are 5 levels apart, so index 2 means a limit of 10 and index 6 means 30. With no list or
// an index out of range the earlier limit stays, and is stored again.
void Popup::EnhanceSetting() {
    auto* list = engine::kit::Widget<engine::UIPopupList>(gameObject(), kEnhanceList);
    const int index = list ? list->index() : -1;
    if (list)
        SetLabel(gameObject(), (std::string(kEnhanceList) + "/Label").c_str(), list->value());
    if (index >= 0 && index < kEnhanceEntries)
        enhanceLimit = index * 5;
    engine::PlayerPrefs::SetInt("Use_Enhance", enhanceLimit);
    RecountTargets();
}

void Popup::LimitBreakSetting() {
    auto* list = engine::kit::Widget<engine::UIPopupList>(gameObject(), kLimitBreakList);
    const int index = list ? list->index() : -1;
    if (list)
        SetLabel(gameObject(), (std::string(kLimitBreakList) + "/Label").c_str(), list->value());
    if (index >= 0 && index < kLimitBreakEntries)
        limitBreakLimit = index;
    engine::PlayerPrefs::SetInt("Use_LimitBreak", limitBreakLimit);
    RecountTargets();
}

void Popup::ClickUseButton() {
    if (totalGold < 1 && totalPiece < 1)
        return;
    if (const auto& effect = CardInvenServices::Ins().clickButton)
        effect(engine::kit::Child(gameObject(), "buttonUse"));
    if (mode == BatchPopupMode::SELL) {
        MainInventoryEventManager::Ins()->PostNotification(MainInventoryEventType::SELL_CHECK_POPUP_OPEN,
                                                           this, {targetList, totalGold});
    }
    BackOff(kBackName);
    gameObject()->SetActive(false);
}

void Popup::ClickCancelButton() {
    Tap();
    ResetPopup();
    BackOff(kBackName);
    gameObject()->SetActive(false);
}

void Popup::PressPieceIcon(bool pressed) {
    piecePressed_ = pressed;
    if (pressed) {
        // An earlier hold may not have noticed a release followed by a new press within one frame;
        // it would go on counting from its old time, so it is stopped first.
        StopCoroutine("PieceHold");
        StartCoroutine("PieceHold", PieceHold());
        return;
    }
    if (ItemTooltipCtr* tip = Tooltip())
        tip->HideTooltip();
}

// Adds the component only when the panel has none, so later calls find the same one. Null without
// a TooltipPanel, which the users of the result test for.
ItemTooltipCtr* Popup::Tooltip() {
    GameObject* panel = engine::kit::Child(gameObject(), "TooltipPanel");
    if (!panel)
        return nullptr;
    auto* tip = panel->GetComponent<ItemTooltipCtr>();
    return tip ? tip : panel->AddComponent<ItemTooltipCtr>();
}

// Counts the time of one press, a frame at a time, and shows the tooltip once kHoldSeconds is
// reached. With frames of 0.4 s that is the third: 0.4, 0.8, 1.2. Unscaled time keeps the wait the
// same when the game's time scale changes.
engine::Routine Popup::PieceHold() {
    float held = 0;
    while (piecePressed_) {
        co_yield nullptr;
        if (!piecePressed_)
            co_return;
        held += engine::Time::unscaledDeltaTime();
        if (held < kHoldSeconds)
            continue;
        const InitGameManager* holder = engine::Singleton<InitGameManager>::Existing();
        ItemTooltipCtr* tip = Tooltip();
        auto* icon = engine::kit::Widget<engine::UISprite>(gameObject(), "UseResult/Piece/Item");
        if (const r_main_inventory_item* row = holder && tip && icon ? holder->ItemRow(kPieceItem) : nullptr)
            tip->ShowTooltip(*row, icon);
        co_return;
    }
}
