/*
 * Fills and shows one popup for a piece of equipment, taken either from an owned p_equip or from a
 * master r_equip row. Both fills hide the optional parts first, choose one of three layouts by
 * part number, write its labels and icon, and end in Open, which moves the popup to the origin. An
 * owned piece is kept in equip, and the enhance, enchant and lock buttons act on it. The flags
 * change_ and implant_ and the current scene decide which event those first two buttons post.
 * Closing runs an effect, then parks the popup at kHiddenX and deactivates it.
 */
#include "units/equip/EquipInfoCtr.h"

#include <cmath>
#include <string>

#include "app/lobby/csLoadMainPage.h"
#include "boot/ServerCall.h"
#include "data/TextTranslator.h"
#include "engine/text/Format.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UISprite.h"
#include "units/InvenDataManager.h"
#include "units/cardinven/CardInvenServices.h"
#include "units/equip/EquipPopupSupport.h"
#include "units/equip/PF_ItemCtr.h"

using namespace equip_popup;

namespace {

// BackOn and BackOff must get the same name, or closing would leave the back key handler
// registered.
constexpr const char* kBackName = "EquipInfoCtr.ClosePopup";
// The two arrays share the index that LayoutOf returns, so their order must stay in step: part 8
// gives 1, which picks SP_Option_A here and button/SpA below.
constexpr const char* kLayouts[] = {"NormalOption", "SP_Option_A", "SP_Option"};
constexpr const char* kGroups[] = {"button/Normal", "button/SpA", "button/SP"};

// The layout of a part: 0 normal, 1 special A, 2 special, -1 none.
int LayoutOf(int parts) {
    if (parts < 8)
        return 0;
    if (parts == 8)
        return 1;
    if (parts <= 10)
        return 2;
    // Part 11 and above end here, so callers must test for a negative result before they index
    // kLayouts or kGroups.
    return -1;
}

// Does nothing when no effect is set or the button is null, so code that closes the popup without
// a tap can pass null.
void Effect(GameObject* button) {
    if (const auto& effect = CardInvenServices::Ins().clickButton; effect && button)
        effect(button);
}

std::string Whole(float value) {
    return std::to_string(static_cast<long long>(std::lround(value)));
}

}  // namespace

// Gives null when there is no lobby, when the lobby holds no equip popup, or when that object
// lacks this component, so callers must check the result.
EquipInfoCtr* EquipInfoCtr::OfLobby() {
    csLoadMainPage* lobby = csLoadMainPage::Ins();
    GameObject* go = lobby ? lobby->equipInfo.get() : nullptr;
    return go ? go->GetComponent<EquipInfoCtr>() : nullptr;
}

void EquipInfoCtr::Awake() {
    Parts();
}

// Finds the root and wires the buttons by their path in the template. A button that is not found
// is skipped, so a template may leave some out. Without a PopupObj child the popup's own object
// serves as root.
void EquipInfoCtr::BindParts() {
    root_ = engine::kit::Child(gameObject(), "PopupObj");
    if (!root_)
        root_ = gameObject();
    // The listener outlives this call, so the inner lambda copies fn instead of referring to it.
    const auto on = [&](GameObject* go, void (EquipInfoCtr::*fn)(GameObject*)) {
        if (!go)
            return;
        engine::kit::OnClick(go, engine::kit::WhileAlive(this, [fn](EquipInfoCtr* me, GameObject* pressed) {
                                 (me->*fn)(pressed);
                             }));
    };
    on(engine::kit::Child(root_, "buttonClose"), &EquipInfoCtr::ClosePopup);
    on(engine::kit::Child(root_, "button/buttonOK"), &EquipInfoCtr::ClosePopup);
    on(engine::kit::Child(root_, "button/buttonChangeBig"), &EquipInfoCtr::ClickChangeButton);
    // The three groups share their handlers. A handler therefore cannot tell the layout from its
    // button's group and has to read the part from equip.
    for (const char* group : kGroups) {
        GameObject* g = engine::kit::Child(root_, group);
        on(g ? engine::kit::Child(g, "buttonChange") : nullptr, &EquipInfoCtr::ClickChangeButton);
        on(g ? engine::kit::Child(g, "buttonEnhance") : nullptr, &EquipInfoCtr::ClickEnhanceButton);
    }
    for (const char* layout : kLayouts) {
        GameObject* l = engine::kit::Child(root_, layout);
        on(l ? engine::kit::Child(l, "LockSprite") : nullptr, &EquipInfoCtr::ClickLockButton);
    }
    on(engine::kit::Child(root_, "button/Normal/buttonEnchant"), &EquipInfoCtr::ClickEnchantButton);
    // Hiding here is by position alone; the object stays active until a close deactivates it.
    transform()->SetLocalPosition({kHiddenX, 0, 0});
    // Registered once; the listeners go with the scene's bus.
    if (EquipEventManager* bus = EquipEventManager::Ins()) {
        for (EquipEventType type : {EquipEventType::ITEM_CHANGE, EquipEventType::ITEM_CHANGE_CLOSE}) {
            bus->AddListener(type, engine::kit::WhileAlive(
                                       this, [](EquipInfoCtr* me, EquipEventType t, engine::Component*,
                                                const EquipEventManager::Args&) { me->OnEquipEvent(t); }));
        }
    }
}

// While change_ is set, enhance and enchant post the second variant of their events, and the big
// change button may show for parts up to 7. The end of a change also closes the popup, with no
// button to play an effect on.
void EquipInfoCtr::OnEquipEvent(EquipEventType type) {
    if (type == EquipEventType::ITEM_CHANGE) {
        change_ = true;
    } else if (type == EquipEventType::ITEM_CHANGE_CLOSE) {
        change_ = false;
        ClosePopup(nullptr);
    }
}

// One popup serves every layout, so each fill calls this first. Otherwise the layout and buttons
// of the piece shown before would stay visible beside the new ones.
void EquipInfoCtr::HideAll() {
    for (const char* layout : kLayouts)
        engine::kit::Show(engine::kit::Child(root_, layout), false);
    for (const char* group : kGroups)
        engine::kit::Show(engine::kit::Child(root_, group), false);
    engine::kit::Show(engine::kit::Child(root_, "PF_Item"), false);
    engine::kit::Show(engine::kit::Child(root_, "PF_Item2"), false);
    engine::kit::Show(engine::kit::Child(root_, "button/buttonOK"), false);
    engine::kit::Show(engine::kit::Child(root_, "button/buttonChangeBig"), false);
}

// The size goes to the sprite on the close button's object, which has to follow the layout: 938 by
// 568 for part 8, 782 by 874 for the other layouts.
void EquipInfoCtr::Frame(float width, float height) {
    if (auto* frame = root_ ? engine::kit::Widget<engine::UISprite>(root_, "buttonClose") : nullptr) {
        frame->SetDimensions(static_cast<int>(width), static_cast<int>(height));
    }
}

// A value of 1 means locked; any other value shows the open lock.
void EquipInfoCtr::LockSprite(GameObject* layout, int isLock) {
    engine::kit::SetSprite(layout, "LockSprite", isLock == 1 ? "tooltip_lock" : "tooltip_unlock");
}

// Clears closing_ because ClosePopup returns early while it is set. Without a popup manager the
// popup appears with no effect.
void EquipInfoCtr::Open() {
    transform()->SetLocalPosition({0, 0, 0});
    closing_ = false;
    if (PopUpManager* popups = PopUpManager::Instance())
        popups->PopupOpenEffect(gameObject(), 0.7f);
}

// Without the change setup the big change button stays hidden, and the branch mark shows even for
// branch 0.
void EquipInfoCtr::SetEquipInfo2(const p_equip& piece) {
    Owned(piece, false);
}

// With the change setup the change buttons read as equip, the big one may replace the layout's
// group, and branch 0 hides its mark.
void EquipInfoCtr::SetEquipInfo(const p_equip& piece) {
    Owned(piece, true);
}

// Fills the popup from an owned piece. During a drag it returns before the piece is stored, so the
// buttons keep acting on the piece set earlier.
void EquipInfoCtr::Owned(const p_equip& piece, bool forChange) {
    if (drag_)
        return;
    gameObject()->SetActive(true);
    Parts();
    Tap();
    equip = piece;
    HideAll();
    bool bigChange = false;
    if (forChange) {
        const std::string equipText = TextTranslator::GetText("COMMON_EQUIP");
        for (const char* group : kGroups)
            engine::kit::SetLabel(engine::kit::Child(root_, group), "buttonChange/Label", equipText);
        engine::kit::SetLabel(root_, "button/buttonChangeBig/Label", equipText);
        // The big button takes the place of the layout's group, which is shown further down when
        // this is false. With change_ set, part 3 gets the big button alone, while part 9 gets the
        // button/SP group.
        bigChange = change_ && piece.parts <= 7;
        engine::kit::Show(engine::kit::Child(root_, "button/buttonChangeBig"), bigChange);
    }
    const InvenDataManager* inventory = engine::Singleton<InvenDataManager>::Existing();
    // Slots count from 1, like the label names. Without an inventory manager the stats read as 0
    // and the rest of the popup is still filled.
    const auto main = [&](int slot) { return inventory ? inventory->EquipMainStat(piece, slot, 0) : 0.0f; };
    const int layout = LayoutOf(piece.parts);
    GameObject* shown = layout >= 0 ? engine::kit::Child(root_, kLayouts[layout]) : nullptr;
    if (layout == 0) {
        Frame(782, 874);
        engine::kit::SetLabel(shown, "Name/Label", piece.equip_name);
        engine::kit::SetLabel(shown, "Name/Enhance", "");
        if (GameObject* icon = engine::kit::Child(root_, "PF_Item")) {
            icon->SetActive(true);
            if (auto* item = icon->GetComponent<PF_ItemCtr>()) {
                item->Item_p_equip(&piece, nullptr, nullptr);
                if (forChange)
                    item->SetTier(piece.tier);
            }
        }
        engine::kit::SetLabel(shown, "MainName", TextTranslator::GetStatName(piece.basic_option[0]));
        engine::kit::SetLabel(shown, "MainVal",
                              TextTranslator::FormatStatValue(piece.basic_option[0], main(1)));
        // Label names count from 1 and the array from 0, so Option_name_3 shows sub_option[2].
        // Code 0 marks an empty slot. Visibility is set both ways because a fill from a master
        // row, or a piece with fewer options, may have hidden these labels before.
        for (int slot = 1; slot <= 3; ++slot) {
            const std::string n = std::to_string(slot);
            const int code = piece.sub_option[static_cast<size_t>(slot - 1)];
            engine::kit::Show(shown ? engine::kit::Child(shown, "Option_name_" + n) : nullptr, code != 0);
            engine::kit::Show(shown ? engine::kit::Child(shown, "Option_value_" + n) : nullptr, code != 0);
            if (code == 0)
                continue;
            engine::kit::SetLabel(shown, ("Option_name_" + n).c_str(), TextTranslator::GetStatName(code));
            engine::kit::SetLabel(shown, ("Option_value_" + n).c_str(),
                                  TextTranslator::FormatStatValue(
                                      code, inventory ? inventory->EquipSubStat(piece, slot, true) : 0.0f));
        }
        // The popup's own enchant labels stand in for the layout's when the template has them.
        GameObject* enchantRoot =
            engine::kit::Child(gameObject(), "enchant_panel/enchant_name") ? gameObject() : shown;
        // Option 0 means the piece has no enchant: the caption stands alone and the value is a
        // dash.
        if (piece.enchant_option == 0) {
            engine::kit::SetLabel(enchantRoot, "enchant_panel/enchant_name",
                                  TextTranslator::GetText("COMMON_ENCHANT"));
            engine::kit::SetLabel(enchantRoot, "enchant_panel/enchant_value", "-");
        } else {
            // The hex codes in brackets colour the text after them, so the caption gets one colour
            // and the colon with the stat name another.
            engine::kit::SetLabel(enchantRoot, "enchant_panel/enchant_name",
                                  "[c2cdff]" + TextTranslator::GetText("COMMON_ENCHANT") +
                                      "[ff6969]:" + TextTranslator::GetStatName(piece.enchant_option));
            engine::kit::SetLabel(enchantRoot, "enchant_panel/enchant_value",
                                  TextTranslator::FormatStatValue(
                                      piece.enchant_option, static_cast<float>(piece.enchant_option_value)));
        }
    } else if (layout == 1 || layout == 2) {
        // Part 8 uses the wide, low layout with three options. Parts 9 and 10 use the tall one
        // with a single option and a skill text.
        const bool a = layout == 1;
        Frame(a ? 938 : 782, a ? 568 : 874);
        engine::kit::SetLabel(shown, "Name/Label", piece.equip_name);
        if (GameObject* icon = engine::kit::Child(root_, "PF_Item2")) {
            // The two special layouts share this icon, so its place must be set at every fill.
            icon->transform()->SetLocalPosition(a ? engine::Vector3{-334, 216, 0}
                                                  : engine::Vector3{-259, 224, 0});
            icon->SetActive(true);
            if (auto* item = icon->GetComponent<PF_ItemCtr>())
                item->Item_p_equip(&piece, nullptr, nullptr);
        }
        // Part 8 reads basic_option[0] to basic_option[2]; part 9 reads basic_option[0] alone.
        const int options = a ? 3 : 1;
        for (int slot = 1; slot <= options; ++slot) {
            const std::string n = std::to_string(slot);
            engine::kit::SetLabel(
                shown, ("Option_name_" + n).c_str(),
                TextTranslator::GetStatName(piece.basic_option[static_cast<size_t>(slot - 1)]));
            engine::kit::SetLabel(shown, ("Option_value_" + n).c_str(), Whole(main(slot)));
        }
        if (!a) {
            if (InvenDataManager* writer = InvenDataManager::Ins()) {
                writer->SpSkillExplain(
                    piece, shown ? engine::kit::Widget<engine::UILabel>(shown, "Explane") : nullptr, nullptr);
            }
        }
    }
    // A layout object exists here only if the index was not negative, so kGroups[layout] stays in
    // range. The layout is switched on after its labels are written.
    if (shown) {
        LockSprite(shown, piece.is_lock);
        shown->SetActive(true);
        if (!bigChange)
            engine::kit::Show(engine::kit::Child(root_, kGroups[layout]), true);
    }
    // Limits and part, for every layout.
    GameObject* branch = engine::kit::Child(root_, "LimitTxt/Branch");
    GameObject* weapon = engine::kit::Child(root_, "LimitTxt/Weapon");
    engine::kit::Show(branch, !(forChange && piece.branch == 0));
    engine::kit::Show(weapon, piece.parts == 1);
    // Sprite names are built from the numbers: type 3 gives 3_s, branch 2 gives 2 and part 1 gives
    // 1s. The sprite set must follow this naming.
    if (piece.parts == 1)
        engine::kit::SetSprite(root_, "LimitTxt/Weapon", std::to_string(piece.type) + "_s");
    engine::kit::SetSprite(root_, "LimitTxt/Branch", std::to_string(piece.branch));
    engine::kit::SetSprite(root_, "Parts", std::to_string(piece.parts) + "s");
    BackOn(kBackName, &EquipInfoCtr::CloseByBack);
    Open();
}

// Fills the popup from a master row, which has no lock, rolled sub options or enchant of its own,
// so those are hidden or shown as empty. An OK button stands in for the layout's button group.
// Unlike an owned piece, the row is stored even during a drag.
void EquipInfoCtr::SetEquipInfo(const r_equip& row) {
    equipRow = row;
    if (drag_)
        return;
    gameObject()->SetActive(true);
    Parts();
    Tap();
    HideAll();
    engine::kit::Show(engine::kit::Child(root_, "button/buttonOK"), true);
    engine::kit::Show(engine::kit::Child(root_, "button/buttonChangeBig"), change_ && row.parts <= 7);
    const InvenDataManager* inventory = engine::Singleton<InvenDataManager>::Existing();
    const auto main = [&](int slot) {
        return engine::FormatNumber(inventory ? inventory->EquipMainStat(row, slot) : 0.0f);
    };
    const int layout = LayoutOf(row.parts);
    GameObject* shown = layout >= 0 ? engine::kit::Child(root_, kLayouts[layout]) : nullptr;
    GameObject* okButton = engine::kit::Child(root_, "button/buttonOK");
    if (layout == 0) {
        Frame(782, 874);
        engine::kit::SetLabel(shown, "Name/Label", TextTranslator::GetText(row.name_tk));
        engine::kit::SetLabel(shown, "Name/Enhance", "");
        if (GameObject* icon = engine::kit::Child(root_, "PF_Item")) {
            icon->SetActive(true);
            if (auto* item = icon->GetComponent<PF_ItemCtr>()) {
                item->Item_r_equip(&row);
                item->SetTier(row.tier);
            }
        }
        engine::kit::SetLabel(shown, "MainName", TextTranslator::GetStatName(row.basic_option1));
        engine::kit::SetLabel(shown, "MainVal", main(1));
        engine::kit::Show(shown ? engine::kit::Child(shown, "LockSprite") : nullptr, false);
        // Put back to the origin because a part 8 row lifts the same button to a height of 315.
        if (okButton)
            okButton->transform()->SetLocalPosition({0, 0, 0});
        // Hides what an owned piece shown earlier may have left in these labels.
        for (int slot = 1; slot <= 3; ++slot) {
            const std::string n = std::to_string(slot);
            engine::kit::Show(shown ? engine::kit::Child(shown, "Option_name_" + n) : nullptr, false);
            engine::kit::Show(shown ? engine::kit::Child(shown, "Option_value_" + n) : nullptr, false);
        }
        // Must choose the same labels as the fill for owned pieces, so that this text replaces an
        // enchant written there before.
        GameObject* enchantRoot =
            engine::kit::Child(gameObject(), "enchant_panel/enchant_name") ? gameObject() : shown;
        engine::kit::SetLabel(enchantRoot, "enchant_panel/enchant_name",
                              TextTranslator::GetText("COMMON_ENCHANT"));
        engine::kit::SetLabel(enchantRoot, "enchant_panel/enchant_value", "-");
    } else if (layout == 1 || layout == 2) {
        const bool a = layout == 1;
        Frame(a ? 938 : 782, a ? 568 : 874);
        engine::kit::SetLabel(shown, "Name/Label", TextTranslator::GetText(row.name_tk));
        if (GameObject* icon = engine::kit::Child(root_, "PF_Item2")) {
            icon->transform()->SetLocalPosition(a ? engine::Vector3{-334, 216, 0}
                                                  : engine::Vector3{-259, 224, 0});
            icon->SetActive(true);
            if (auto* item = icon->GetComponent<PF_ItemCtr>())
                item->Item_r_equip(&row);
        }
        if (okButton)
            okButton->transform()->SetLocalPosition(a ? engine::Vector3{0, 315, 0}
                                                      : engine::Vector3{0, 0, 0});
        engine::kit::Show(shown ? engine::kit::Child(shown, "LockSprite") : nullptr, false);
        // The row keeps its options in separate fields; gathering them lets slot 1 read codes[0]
        // and slot 3 read codes[2]. Part 10 stops after slot 1.
        const int codes[] = {row.basic_option1, row.basic_option2, row.basic_option3};
        for (int slot = 1; slot <= (a ? 3 : 1); ++slot) {
            const std::string n = std::to_string(slot);
            engine::kit::SetLabel(shown, ("Option_name_" + n).c_str(),
                                  TextTranslator::GetStatName(codes[slot - 1]));
            engine::kit::SetLabel(shown, ("Option_value_" + n).c_str(), main(slot));
        }
        if (!a) {
            if (InvenDataManager* writer = InvenDataManager::Ins()) {
                writer->SpSkillExplain(
                    row, shown ? engine::kit::Widget<engine::UILabel>(shown, "Explane") : nullptr, nullptr);
            }
        }
    }
    // A part above 10 has no layout, yet the popup still opens, with its OK button.
    engine::kit::Show(shown, true);
    Open();
}

// Gives the normal layout's button whichever layout is showing. The lookup starts at root_, so
// BindParts must have run.
GameObject* EquipInfoCtr::GetEnhanceButtonTrnasform() {
    return engine::kit::Child(root_, "button/Normal/buttonEnhance");
}

// Takes the same path as a tap on the special layout's button, shown or not. It needs an owned
// piece from an earlier fill, or nothing is posted.
void EquipInfoCtr::EquipEnhanceForTutorial() {
    ClickEnhanceButton(engine::kit::Child(root_, "button/SP/buttonEnhance"));
}

// Hands the piece to whoever listens for enhancement. The order of the tests matters: implant_
// wins over the scene, so with it set in MainScene the event is ITEM_ENHANCE3 on the equip bus.
// Otherwise MainScene uses the main inventory's bus and the remaining scenes use the equip bus.
void EquipInfoCtr::ClickEnhanceButton(GameObject* button) {
    Effect(button);
    if (!equip)
        return;
    const EquipEventManager::Args args{*equip};
    const std::string scene = Scenes() ? Scenes()->s_currentScene : std::string();
    if (implant_) {
        EquipEventManager::Ins()->PostNotification(EquipEventType::ITEM_ENHANCE3, this, args);
    } else if (scene == "MainScene") {
        MainInventoryEventManager::Ins()->PostNotification(
            change_ ? MainInventoryEventType::ITEM_ENHANCE2 : MainInventoryEventType::ITEM_ENHANCE, this,
            args);
        // Moves the popup out of the way without closing it: the object stays active and its back
        // key handler stays registered.
        transform()->SetLocalPosition({kHiddenX, 0, 0});
    } else {
        EquipEventManager::Ins()->PostNotification(
            change_ ? EquipEventType::ITEM_ENHANCE2 : EquipEventType::ITEM_ENHANCE, this, args);
    }
}

// Chooses its event much as ClickEnhanceButton does, with two differences: a scene other than
// CardInvenScene and MainScene posts nothing unless implant_ is set, and the popup closes after
// every route.
void EquipInfoCtr::ClickEnchantButton(GameObject* button) {
    if (!equip)
        return;
    // Special parts cannot be enchanted. The check comes before the button effect, so a refused
    // tap gives a message and leaves the popup open.
    if (equip->parts > 7) {
        if (PopUpManager* popups = PopUpManager::Instance())
            popups->displayerPopup_ReadyToTouch(TextTranslator::GetText("SP_EQUIP_NOT_ENCHANT_TXT"));
        return;
    }
    Effect(button);
    const EquipEventManager::Args args{*equip};
    const std::string scene = Scenes() ? Scenes()->s_currentScene : std::string();
    if (implant_) {
        EquipEventManager::Ins()->PostNotification(EquipEventType::ITEM_ENCHANT3, this, args);
    } else if (scene == "CardInvenScene") {
        EquipEventManager::Ins()->PostNotification(
            change_ ? EquipEventType::ITEM_ENCHANT2 : EquipEventType::ITEM_ENCHANT, this, args);
    } else if (scene == "MainScene") {
        MainInventoryEventManager::Ins()->PostNotification(
            change_ ? MainInventoryEventType::ITEM_ENCHANT2 : MainInventoryEventType::ITEM_ENCHANT, this,
            args);
        transform()->SetLocalPosition({kHiddenX, 0, 0});
    }
    // Needed even after the move in MainScene, since closing is what removes the back key handler
    // and deactivates the object.
    ClosePopup(nullptr);
}

void EquipInfoCtr::ClickChangeButton(GameObject*) {}

// One lock request runs at a time. A tap while lockSending_ is set plays the effect and sends
// nothing; OnLockResult clears the flag.
void EquipInfoCtr::ClickLockButton(GameObject* button) {
    Effect(button);
    InvenDataManager* inventory = InvenDataManager::Ins();
    if (!equip || !inventory || lockSending_)
        return;
    lockSending_ = true;
    // On the manager, which outlives the popup: a close while the request is out cuts nothing off.
    inventory->StartCoroutine(inventory->EquipLock(
        equip->equip_uid, engine::kit::WhileAlive(this, [](EquipInfoCtr* me, int code, const p_equip* piece) {
            me->OnLockResult(code, piece);
        })));
}

// Takes the answer to a lock request. The flag is cleared before any return, so the player can try
// again after every outcome.
void EquipInfoCtr::OnLockResult(int code, const p_equip* piece) {
    lockSending_ = false;
    // Lost or unreadable: told, and the piece is shown with its lock as read again.
    if (code == InvenDataManager::kCallFailed && !piece)
        return;
    // A failed call that still brings a piece passes this test and refreshes the popup, as does
    // code 1 with a piece. Any other code, or code 1 without a piece, ends in the error popup.
    if (code != InvenDataManager::kCallFailed && (code != 1 || piece == nullptr)) {
        ServerCallHooks::Popup(PopupText::Key("POPUP_ERROR"));
        return;
    }
    // Both tests above have returned for a null piece, so it can be read here.
    equip = *piece;
    // Splits parts as LayoutOf does but without its negative result: part 11 would give 2, which
    // keeps the index inside kLayouts.
    const int layout = piece->parts <= 7 ? 0 : piece->parts == 8 ? 1 : 2;
    LockSprite(engine::kit::Child(root_, kLayouts[layout]), piece->is_lock);
    EquipEventManager::Ins()->PostNotification(EquipEventType::ITEM_LOCK_RENEW, this);
}

void EquipInfoCtr::CloseByBack() {
    ClosePopup(nullptr);
}

// The back key handler is dropped before the early return, so it goes even if the popup is already
// inactive or closing. After that closing_ keeps a second tap from starting the effect again.
void EquipInfoCtr::ClosePopup(GameObject* button) {
    BackOff(kBackName);
    if (!gameObject()->activeSelf() || closing_)
        return;
    Effect(button);
    closing_ = true;
    // Runs when the close effect ends. It undoes both halves of showing: Open resets the position
    // next time, and the fills activate the object.
    const auto done = engine::kit::WhileAlive(this, [](EquipInfoCtr* me) {
        me->closing_ = false;
        me->transform()->SetLocalPosition({kHiddenX, 0, 0});
        me->gameObject()->SetActive(false);
    });
    PopUpManager* popups = PopUpManager::Instance();
    // Without a popup manager there is no effect to wait for, so the popup is hidden at once.
    if (popups) {
        popups->StartCoroutine(popups->PopupCloseEffect(gameObject(), done));
    } else {
        done();
    }
}
