// The yes-or-no questions, the account-deletion input, the stamina and arena-ticket purchase popups,
// and the go-to-shop question.
#include <algorithm>

#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "boot/Common.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "engine/core/Layers.h"
#include "engine/core/Singleton.h"
#include "engine/text/Format.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIToggle.h"

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

namespace {

void Place(GameObject* root, std::string_view path, Vector3 at) {
    if (GameObject* go = engine::kit::Child(root, path))
        go->transform()->SetLocalPosition(at);
}

// "{0:#,###}": digit groups with commas, 0 as an empty text.
std::string Grouped(int value) {
    // With no tickets left, PopupBuyArenaTicket therefore shows nothing before and 10 after; 12345
    // would read 12,345.
    if (value == 0)
        return {};
    return engine::FormatNumber(value, "#,###");
}

// Turns a one-button popup into yes on the right and no on the left, at x 165 and -165. The no
// action is added behind what the button already has: in PopUp_YesORNo that is the closing
// DestroyBackground, while PopUp_YesORNo_Buy attaches nothing beforehand, so its `no` must close
// the popup itself.
void TwoButtonLayout(GameObject* popup, const PopUpManager::ClickFn& no) {
    GameObject* noButton = engine::kit::Child(popup, "CommonPopUp/no_button");
    if (!noButton)
        return;
    engine::kit::AddClick(noButton, no);
    noButton->transform()->SetLocalPosition(Vector3(-165, -162.5f, 0));
    Place(popup, "CommonPopUp/yes_button", Vector3(165, -162.5f, 0));
    noButton->SetActive(true);
}

}  // namespace

bool PopUpManager::MainSlotHoldsStoryBanner() const {
    GameObject* go = popupObject.get();
    // Recognised by instance name, so renaming the prefab would make the questions queue behind
    // the banner instead of replacing it.
    return go && go->name() == "pfCharacterStoryOpen(Clone)";
}

// ---- questions ----------------------------------------------------------------------------------------

GameObject* PopUpManager::AskPlain(const char* shape, Ref<GameObject>& slot, const std::string& message,
                                   ClickFn yes, ClickFn background, bool effectOnPopup, GameObject* parent) {
    // The common path for questions with a slot of their own as well as some in the main slot. It
    // neither queues nor attaches a close to the yes button, so the caller checks the slot and
    // `yes` has to close the popup.
    GameObject* popup = Build(shape, slot, kQuestionDepth, parent);
    if (!popup)
        return nullptr;
    engine::kit::SetLabel(popup, "CommonPopUp/lb_common_message", message);
    if (GameObject* y = engine::kit::Child(popup, "CommonPopUp/yes_button"))
        engine::kit::OnClick(y, std::move(yes));
    if (GameObject* bg = engine::kit::Child(popup, "BGsprite"))
        engine::kit::OnClick(bg, std::move(background));
    // Null makes PopupOpenEffect animate popupObject, so effectOnPopup may be false just when
    // `slot` is popupObject; for another slot the wrong window would unfold.
    PopupOpenEffect(effectOnPopup ? popup : nullptr, 0.7f);
    return popup;
}

GameObject* PopUpManager::PopUp_YesORNo(const std::string& message, ClickFn yes, ClickFn no) {
    // The banner gives way to a question. The slot is emptied before the turn check, which would
    // otherwise find it taken and queue the question.
    if (MainSlotHoldsStoryBanner()) {
        Destroy(popupObject.get());
        popupObject = nullptr;
    }
    // When the slot is taken, the call is stored with copies of its arguments and made again
    // later. The caller then gets nullptr, so a null result can mean not shown yet as well as
    // failed to build.
    if (WaitsItsTurn([this, message, yes, no] { PopUp_YesORNo(message, yes, no); }, "ask:" + message))
        return nullptr;
    GameObject* popup = Build("PF_CommonPopup", popupObject, kQuestionDepth);
    if (!popup)
        return nullptr;
    if (auto* label = engine::kit::LabelAt(popup, "CommonPopUp/lb_common_message")) {
        if (message.size() > 7 && message.starts_with("[8241ef]"))
            label->SetColor(engine::Color::white);
        label->SetText(message);
    }
    if (GameObject* y = engine::kit::Child(popup, "CommonPopUp/yes_button")) {
        // The answer's action comes first, the close second: CoDestroyYes reads flags such as
        // isWifiUseConfirm and answerLeadsOn, which the action may set.
        engine::kit::OnClick(y, yes);
        engine::kit::AddClick(y, Action(&PopUpManager::DestroyYes));
    }
    if (GameObject* n = engine::kit::Child(popup, "CommonPopUp/no_button"))
        engine::kit::OnClick(n, Action(&PopUpManager::DestroyBackground));
    if (no)
        TwoButtonLayout(popup, no);
    if (GameObject* bg = engine::kit::Child(popup, "BGsprite"))
        engine::kit::OnClick(bg, Action(&PopUpManager::DestroyBackground));
    PopupOpenEffect(nullptr, 0.7f);
    return popupObject;
}

// Differs from the overload above in its handlers: they are added to whatever the prefab's buttons
// already carry, and the no button gets `no` without a close, so `no` must shut the popup. The
// text colour is the caller's choice, and a story banner is not cleared away.
void PopUpManager::PopUp_YesORNo(const std::string& message, ClickFn yes, ClickFn no, bool whiteText) {
    if (WaitsItsTurn([this, message, yes, no, whiteText] { PopUp_YesORNo(message, yes, no, whiteText); },
                     "ask:" + message))
        return;
    GameObject* popup = Build("PF_CommonPopup", popupObject, kQuestionDepth);
    if (!popup)
        return;
    if (auto* label = engine::kit::LabelAt(popup, "CommonPopUp/lb_common_message")) {
        if (whiteText)
            label->SetColor(engine::Color::white);
        label->SetText(message);
    }
    if (GameObject* y = engine::kit::Child(popup, "CommonPopUp/yes_button")) {
        engine::kit::AddClick(y, yes);
        engine::kit::AddClick(y, Action(&PopUpManager::DestroyYes));
    }
    if (GameObject* n = engine::kit::Child(popup, "CommonPopUp/no_button"))
        engine::kit::AddClick(n, no);
    if (GameObject* bg = engine::kit::Child(popup, "BGsprite"))
        engine::kit::AddClick(bg, Action(&PopUpManager::DestroyBackground));
    PopupOpenEffect(nullptr, 0.7f);
}

// Uses the guild layout, whose paths and dim name differ from the common prefab, and fades the dim
// to full opacity (1.0) rather than 0.7.
void PopUpManager::PopUp_YesORNo(const std::string& title, const std::string& message, ClickFn yes) {
    if (WaitsItsTurn([this, title, message, yes] { PopUp_YesORNo(title, message, yes); }, "ask:" + message))
        return;
    GameObject* popup = Build("PF_GuildYesNoPopup", popupObject, kQuestionDepth);
    if (!popup)
        return;
    engine::kit::SetLabel(popup, "Common/lb_message", message);
    engine::kit::SetLabel(popup, "Common/Title", title);
    if (GameObject* y = engine::kit::Child(popup, "Common/Yes_Button_Spr")) {
        engine::kit::OnClick(y, yes);
        engine::kit::AddClick(y, Action(&PopUpManager::DestroyYes));
    }
    if (GameObject* n = engine::kit::Child(popup, "Common/No_Button_Spr"))
        engine::kit::OnClick(n, Action(&PopUpManager::DestroyBackground));
    if (GameObject* bg = engine::kit::Child(popup, "Black_BG"))
        engine::kit::OnClick(bg, Action(&PopUpManager::DestroyBackground));
    PopupOpenEffect(nullptr, 1.0f);
}

// `out` is null on return when the question is queued. The later call writes to a local of its
// own, because the caller's variable may be gone by the time the turn comes.
void PopUpManager::PopUp_YesORNo(const std::string& message, ClickFn yes, GameObject*& out) {
    out = nullptr;
    if (WaitsItsTurn([this, message, yes] {
            GameObject* shown = nullptr;
            PopUp_YesORNo(message, yes, shown);
        }))
        return;
    out = AskPlain("PF_CommonPopup", popupObject, message, std::move(yes),
                   Action(&PopUpManager::DestroyBackground), false);
}

GameObject* PopUpManager::PopUp_YesORNo_Buy(const std::string& message, const std::string& message2,
                                            ClickFn yes, ClickFn no) {
    if (WaitsItsTurn([this, message, message2, yes, no] { PopUp_YesORNo_Buy(message, message2, yes, no); },
                     "ask:" + message + message2))
        return nullptr;
    GameObject* popup = Build("PF_CommonPopup_Buy", popupObject, kQuestionDepth);
    if (!popup)
        return nullptr;
    engine::kit::SetLabel(popup, "CommonPopUp/lb_common_message", message);
    engine::kit::SetLabel(popup, "CommonPopUp/lb_common_message2", message2);
    if (GameObject* y = engine::kit::Child(popup, "CommonPopUp/yes_button")) {
        engine::kit::OnClick(y, yes);
        engine::kit::AddClick(y, Action(&PopUpManager::DestroyYes));
    }
    if (no)
        TwoButtonLayout(popup, no);
    if (GameObject* bg = engine::kit::Child(popup, "BGsprite"))
        engine::kit::OnClick(bg, Action(&PopUpManager::DestroyBackground));
    PopupOpenEffect(nullptr, 0.7f);
    return popupObject;
}

GameObject* PopUpManager::PopUp_YesORNoForMyRoom(const std::string& message, ClickFn yes, ClickFn no) {
    if (MainSlotHoldsStoryBanner()) {
        Destroy(popupObject.get());
        popupObject = nullptr;
    }
    if (WaitsItsTurn([this, message, yes, no] { PopUp_YesORNoForMyRoom(message, yes, no); },
                     "ask:" + message))
        return nullptr;
    GameObject* popup = Build("PF_CommonPopupMyRoom", popupObject, kQuestionDepth);
    if (!popup)
        return nullptr;
    engine::kit::SetLabel(popup, "CommonPopUp/lb_common_message", message);
    if (GameObject* y = engine::kit::Child(popup, "CommonPopUp/yes_button")) {
        engine::kit::OnClick(y, yes);
        engine::kit::AddClick(y, Action(&PopUpManager::DestroyYes));
    }
    // Closing comes first here and `no` second, the reverse of the yes button. The popup is
    // destroyed after the fold, so `no` still finds it in place.
    if (GameObject* n = engine::kit::Child(popup, "CommonPopUp/no_button")) {
        engine::kit::OnClick(n, Action(&PopUpManager::DestroyBackground));
        engine::kit::AddClick(n, no);
    }
    if (GameObject* box = engine::kit::Child(popup, "CommonPopUp/Toggle")) {
        if (auto* toggle = box->GetComponent<engine::UIToggle>()) {
            // A change of the toggle is written through to is_all_storage as 1 or 0, where the yes
            // action can read it. The raw toggle pointer is held by the toggle's own event list,
            // while the manager, which may go first, is reached through WhileAlive.
            engine::EventDelegate::Add(toggle->onChange,
                                       engine::kit::WhileAlive(this, [toggle](PopUpManager* m, GameObject*) {
                                           m->is_all_storage = toggle->value() ? 1 : 0;
                                       }));
        }
    }
    PopupOpenEffect(nullptr, 0.7f);
    return popupObject;
}

void PopUpManager::PopUp_YesORNoForPlayService(const std::string& message, ClickFn yes) {
    // A popup that is up keeps the slot; this question waits its turn as the others do.
    if (WaitsItsTurn([this, message, yes] { PopUp_YesORNoForPlayService(message, yes); }, "ask:" + message))
        return;
    GameObject* popup = Build("PF_CommonPopup", popupObject, kQuestionDepth);
    if (!popup)
        return;
    engine::kit::SetLabel(popup, "CommonPopUp/lb_common_message", message);
    // The yes button is centred and gets no close, and the background is hidden below. Nothing
    // attached here removes the popup, so `yes` has to.
    if (GameObject* y = engine::kit::Child(popup, "CommonPopUp/yes_button")) {
        engine::kit::OnClick(y, yes);
        y->transform()->SetLocalPosition(Vector3(0, -55, 0));
    }
    engine::kit::Show(popup, "BGsprite", false);
    PopupOpenEffect(nullptr, 0.7f);
}

GameObject* PopUpManager::PopUp_YesORNoForAssetBundle(const std::string& message, ClickFn yes, float a,
                                                      float b) {
    if (WaitsItsTurn([this, message, yes, a, b] { PopUp_YesORNoForAssetBundle(message, yes, a, b); }))
        return nullptr;
    GameObject* popup = Build("PF_CommonPopup", popupObject, kQuestionDepth);
    if (!popup)
        return nullptr;
    engine::kit::SetLabel(popup, "CommonPopUp/lb_common_message", message);
    // An OK box: one centred button and no handler on the background. Nothing attached here closes
    // it, so `yes` has to, for example through DestroyPopup.
    if (GameObject* y = engine::kit::Child(popup, "CommonPopUp/yes_button")) {
        engine::kit::OnClick(y, yes);
        engine::kit::SetLabel(y, "Label", TextTranslator::GetInstance().OkText);
        y->transform()->SetLocalPosition(Vector3(0, -150, 0));
    }
    engine::kit::Show(popup, "CommonPopUp/no_button", false);
    PopupOpenEffect(nullptr, 0.7f);
    return popupObject;
}

void PopUpManager::PopUp_YesORNoForGameExit(const std::string& message, ClickFn yes) {
    if (WaitsItsTurn([this, message, yes] { PopUp_YesORNoForGameExit(message, yes); }))
        return;
    // The background acts through DestroyYes, so touching it closes without the cancel sound.
    // Where the start-scene rule in CoDestroyYes holds, it also ends the client.
    AskPlain("PF_CommonPopupForGameExit", popupObject, message, std::move(yes),
             Action(&PopUpManager::DestroyYes), false);
}

void PopUpManager::PopUp_YesORNoForGameExitFromLanguage(const std::string& message, ClickFn yes) {
    // Not queued: while the question is up, a further request is dropped. The background runs
    // CancelLanguageChange, so previousLanguage has to be set before the player can touch it.
    if (languageExitPopup)
        return;
    AskPlain("PF_CommonPopupForGameExit", languageExitPopup, message, std::move(yes),
             Action(&PopUpManager::CancelLanguageChange), true);
}

void PopUpManager::PopUp_YesORNoForResetAccount(const std::string& message, ClickFn yes) {
    // In the main slot, so a second question, or another screen's popup, waits until this one is closed.
    if (WaitsItsTurn([this, message, yes] { PopUp_YesORNoForResetAccount(message, yes); }))
        return;
    GameObject* popup = Build("PF_CommonPopup", popupObject, kQuestionDepth);
    if (!popup)
        return;
    engine::kit::SetLabel(popup, "CommonPopUp/lb_common_message", message);
    if (GameObject* y = engine::kit::Child(popup, "CommonPopUp/yes_button")) {
        engine::kit::OnClick(y, yes);
        y->transform()->SetLocalPosition(Vector3(0, -55, 0));
    }
    engine::kit::Show(popup, "CommonPopUp/no_button", false);
    PopupOpenEffect(popup, 0.7f);
}

void PopUpManager::PopUp_YesORNoForBattleResult(const std::string& message, ClickFn yes) {
    SceneManager* sm = SceneManager::Ins();
    // What is left in the top panel is cleared before the question appears. The loop calls Destroy
    // without Detach, since reparenting could change the child list while it is walked.
    if (GameObject* top = sm ? sm->topPanel.get() : nullptr) {
        for (engine::Transform* child : top->transform()->children())
            Destroy(child->gameObject());
    }
    // Touching the background leads to CoDestroyYes, which, with the main slot and naverAppPopup
    // empty, removes the result screen and loads the main scene.
    AskPlain("PF_CommonPopup", battleResultPopup, message, std::move(yes),
             Action(&PopUpManager::DestroyBackground), true);
}

void PopUpManager::PopUp_YesORNoForChatting(const std::string& message, ClickFn yes) {
    SceneManager* sm = SceneManager::Ins();
    // The background gets DestroyChattingQuestion rather than the shared routine, since
    // CoDestroyYes does not look at chattingPopup and would act on another slot.
    GameObject* popup = AskPlain("PF_CommonPopup", chattingPopup, message, std::move(yes),
                                 Action(&PopUpManager::DestroyChattingQuestion), true,
                                 sm ? sm->chattingPanel.get() : nullptr);
    if (!popup)
        return;
    // Over the chat window, which draws on its own layer.
    const int layer = engine::LayerMask::NameToLayer("TOP_GUI");
    popup->SetLayer(layer);
    if (GameObject* inner = engine::kit::Child(popup, "CommonPopUp"))
        inner->SetLayer(layer);
}

void PopUpManager::PopUp_YesORNoForStation(const std::string& message, ClickFn yes) {
    AskPlain("PF_CommonPopup", stationPopup, message, std::move(yes),
             Action(&PopUpManager::DestroyBackground), true);
}

// No turn is taken, so this can stand beside a popup in the main slot. CoDestroyYes checks
// naverAppPopup ahead of that slot, so a touch on the background closes this one.
void PopUpManager::PopUp_YesORNoForNaverApp(const std::string& message, ClickFn yes) {
    AskPlain("PF_CommonPopup", naverAppPopup, message, std::move(yes),
             Action(&PopUpManager::DestroyBackground), true);
}

GameObject* PopUpManager::displayerPopup_SecessionInput(ClickFn confirm) {
    if (WaitsItsTurn([this, confirm] { displayerPopup_SecessionInput(confirm); }))
        return nullptr;
    // Cleared after the turn check, so a request that is merely queued does not wipe the word
    // entered in an input already showing.
    secession_input_word.clear();
    GameObject* popup = Build("PF_SecessionWordInput", popupObject, kTouchDepth);
    if (!popup)
        return nullptr;
    if (GameObject* button = engine::kit::Child(popup, "common_popup/buttonConfirm")) {
        // Three handlers run on one click and their order counts: this one copies the typed word,
        // `confirm` can then read secession_input_word, and DestroyYes starts the close. With the
        // copy later, `confirm` would see the empty text set above.
        Ref<PopUpManager> self(this);
        engine::kit::OnClick(button, [self](GameObject* clicked) {
            PopUpManager* m = self.get();
            if (!m || !clicked)
                return;
            // The input is a sibling of the button, so it is looked up from the clicked object's
            // parent, not from a kept popup pointer.
            engine::Transform* parent = clicked->transform()->parent();
            GameObject* holder = parent ? parent->gameObject() : nullptr;
            if (auto* label = engine::kit::LabelAt(holder, "InputNickName/Label"))
                m->secession_input_word = label->text();
        });
        engine::kit::AddClick(button, confirm);
        engine::kit::AddClick(button, Action(&PopUpManager::DestroyYes));
    }
    if (GameObject* bg = engine::kit::Child(popup, "spriteBlackBG"))
        engine::kit::AddClick(bg, Action(&PopUpManager::DestroyBackground));
    PopupOpenEffect(nullptr, 0.7f);
    return popupObject;
}

// ---- purchases ----------------------------------------------------------------------------------------

namespace {

// What one purchase question shows. `after` is a forecast worked out by the caller; filling in the
// popup changes no balance.
struct BuyQuestion {
    const char* entry;
    std::string message;
    int before;
    int after;
};

}  // namespace

// Fills either purchase popup, so both prefabs must share these paths. The gem balance is read as
// the popup is built and does not follow later changes. The no button and the background share
// `bounce`, so with DestroyNoWithBounce the background sprite also dips when touched.
static void FillBuyQuestion(PopUpManager& m, GameObject* popup, const BuyQuestion& q,
                            PopUpManager::ClickFn yes, PopUpManager::ClickFn afterYes,
                            PopUpManager::ClickFn bounce) {
    engine::kit::SetLabel(popup, "CommonPopUp/lb_common_message", q.message);
    engine::kit::SetLabel(popup, "CommonPopUp/Add_AP/txt_before", Grouped(q.before));
    engine::kit::SetLabel(popup, "CommonPopUp/Add_AP/txt_after", Grouped(q.after));
    engine::kit::SetLabel(popup, "CommonPopUp/Now_Dia/txt",
                          SceneManager::GetCommaNum(PopupServices::Read(m.services.gems)));
    if (GameObject* y = engine::kit::Child(popup, "CommonPopUp/yes_button")) {
        engine::kit::OnClick(y, yes);
        engine::kit::AddClick(y, afterYes);
    }
    if (GameObject* n = engine::kit::Child(popup, "CommonPopUp/no_button"))
        engine::kit::OnClick(n, bounce);
    if (GameObject* bg = engine::kit::Child(popup, "BGsprite"))
        engine::kit::OnClick(bg, bounce);
}

void PopUpManager::PopupBuyAP(ClickFn yes) {
    if (WaitsItsTurn([this, yes] { PopupBuyAP(yes); }, "buy:capsules"))
        return;
    GameObject* popup = Build("PF_Buy_AP_Popup", popupObject, kQuestionDepth);
    if (!popup)
        return;
    // Read once so both figures agree: 45 shows as 45 before and 125 after. The 80 is for display;
    // the purchase itself is left to `yes`, so a change in the amount granted must be made here
    // too.
    const int stamina = PopupServices::Read(services.powerCapsule);
    FillBuyQuestion(*this, popup,
                    {"PF_Buy_AP_Popup", "[8726ff]8[2c3242]" + TextTranslator::GetText("FOOD_RECOVERY"),
                     stamina, stamina + 80},
                    std::move(yes), Action(&PopUpManager::DestroyAfterYes),
                    Action(&PopUpManager::DestroyNoWithBounce));
    PopupOpenEffect(nullptr, 0.7f);
}

void PopUpManager::PopupBuyArenaTicket(ClickFn yes) {
    if (WaitsItsTurn([this, yes] { PopupBuyArenaTicket(yes); }, "buy:tickets"))
        return;
    GameObject* popup = Build("PF_Buy_ArenaTiket_Popup", popupObject, kQuestionDepth);
    if (!popup)
        return;
    // Unlike stamina, the after figure is a fixed 10 whatever the player holds: with 3 tickets it
    // reads 3 to 10, a refill and not an addition of 10.
    FillBuyQuestion(*this, popup,
                    {"PF_Buy_ArenaTiket_Popup", TextTranslator::GetText("ARENA_TICKET_RECOVERY"),
                     PopupServices::Read(services.arenaTickets), 10},
                    std::move(yes), Action(&PopUpManager::DestroyAfterYes),
                    Action(&PopUpManager::DestroyNoWithBounce));
    PopupOpenEffect(nullptr, 0.7f);
}

// The amount bought is worked out as now minus before: 45 before and 125 now puts 80 in place of
// #value. The balances must be updated before this runs, or the message reads 0. Counts are
// written without commas, unlike in the questions.
static void FillBuyResult(GameObject* popup, const std::string& key, int before, int now, int gemsBefore,
                          int gemsNow, const PopUpManager::ClickFn& close) {
    const std::string pcs = TextTranslator::GetText("COMMON_PCS");
    engine::kit::SetLabel(
        popup, "CommonPopUp/lb_common_message",
        Common::ReplaceAll(TextTranslator::GetText(key), "#value", std::to_string(now - before)));
    engine::kit::SetLabel(popup, "CommonPopUp/res_panel/item1/before_txt", std::to_string(gemsBefore) + pcs);
    engine::kit::SetLabel(popup, "CommonPopUp/res_panel/item1/after_txt", std::to_string(gemsNow) + pcs);
    engine::kit::SetLabel(popup, "CommonPopUp/res_panel/item2/before_txt", std::to_string(before) + pcs);
    engine::kit::SetLabel(popup, "CommonPopUp/res_panel/item2/after_txt", std::to_string(now) + pcs);
    if (GameObject* b = engine::kit::Child(popup, "CommonPopUp/button"))
        engine::kit::OnClick(b, close);
    if (GameObject* bg = engine::kit::Child(popup, "BGsprite"))
        engine::kit::OnClick(bg, close);
}

void PopUpManager::PopupBuyAPResult(int capsulesBefore, int gemsBefore) {
    // The balances before the purchase are kept while the popup waits, the present ones are read
    // when it is shown. Anything gained or spent in between is counted in the result.
    if (WaitsItsTurn([this, capsulesBefore, gemsBefore] { PopupBuyAPResult(capsulesBefore, gemsBefore); }))
        return;
    GameObject* popup = Build("PF_Buy_AP_Result_Popup", popupObject, kQuestionDepth);
    if (!popup)
        return;
    FillBuyResult(popup, "AP_BUY_RESULT_POPUP_TXT", capsulesBefore,
                  PopupServices::Read(services.powerCapsule), gemsBefore, PopupServices::Read(services.gems),
                  Action(&PopUpManager::DestroyTouch));
    PopupOpenEffect(nullptr, 0.7f);
}

void PopUpManager::PopupBuyArenaTicketResult(int ticketsBefore, int gemsBefore) {
    if (WaitsItsTurn(
            [this, ticketsBefore, gemsBefore] { PopupBuyArenaTicketResult(ticketsBefore, gemsBefore); }))
        return;
    GameObject* popup = Build("PF_Buy_ArenaTiket_Result_Popup", popupObject, kQuestionDepth);
    if (!popup)
        return;
    FillBuyResult(popup, "ARENA_TICKET_RECOVERY_RESULT", ticketsBefore,
                  PopupServices::Read(services.arenaTickets), gemsBefore, PopupServices::Read(services.gems),
                  Action(&PopUpManager::DestroyTouch));
    PopupOpenEffect(nullptr, 0.7f);
}

void PopUpManager::Move_Go_Shop_Qustion(int kind) {
    // Often asked while the purchase question it answers still folds away: it waits for the fold.
    if (WaitsItsTurn([this, kind] { Move_Go_Shop_Qustion(kind); }, "shop:" + std::to_string(kind)))
        return;
    GameObject* popup = Build("PF_CommonPopup", popupObject, kQuestionDepth);
    if (!popup)
        return;
    GameObject* yes = engine::kit::Child(popup, "CommonPopUp/yes_button");
    auto* label = engine::kit::LabelAt(popup, "CommonPopUp/lb_common_message");
    // Pairs a kind with its text key and the shop its yes button opens, so a new kind needs one
    // more row.
    struct Row {
        int kind;
        const char* key;
        void (PopUpManager::*shop)(GameObject*);
    };
    static const Row rows[] = {
        {1, "SB_NOT_ENOUGH_GEM", &PopUpManager::GoDiaShop},
        {3, "POPUP_MOVE_GOLD_SHOP", &PopUpManager::GoGoldShop},
        {4, "POPUP_MOVE_CAVALIER_SHOP", &PopUpManager::GoCavalierShop},
        {5, "POPUP_MOVE_DIA_SHOP", &PopUpManager::GoDiaShop},
        {6, "GOLD_TO_LACK_BUY_QUESTION", &PopUpManager::GoGoldShop},
        {7, "PAY_DIA_TO_LACK_BUY_QUESTION", &PopUpManager::GoDiaShop},
    };
    // Kinds in the table are unique, so at most one row applies. Kind 6 gives the gold text and
    // GoGoldShop; a kind without a row, such as 2, keeps the prefab's text, and yes opens no shop.
    for (const Row& row : rows) {
        if (row.kind != kind)
            continue;
        if (label) {
            if (kind == 4)
                label->SetColor(engine::Color::white);
            label->SetText(TextTranslator::GetText(row.key));
        }
        if (yes)
            engine::kit::AddClick(yes, Action(row.shop));
    }
    // Added behind the shop handler, so on a click the shop opens first, then the board and the
    // chat are closed, and DestroyYes folds the question last.
    if (yes) {
        SceneManager* sm = SceneManager::Ins();
        // Whether the board needs closing is settled now, as the question is built, not at the
        // click.
        if (sm && sm->s_currentScene == SceneManager::S_MYROOM_SCENE && services.myRoomBoardOpen &&
            services.myRoomBoardOpen()) {
            auto close = services.myRoomBoardClose;
            engine::kit::AddClick(yes, [close](GameObject*) {
                if (close)
                    close();
            });
        }
        auto chat = services.closeChatting;
        engine::kit::AddClick(yes, [chat](GameObject*) {
            if (chat)
                chat();
        });
        engine::kit::AddClick(yes, [](GameObject*) {});
        engine::kit::AddClick(yes, Action(&PopUpManager::DestroyYes));
    }
    if (GameObject* bg = engine::kit::Child(popup, "BGsprite"))
        engine::kit::AddClick(bg, Action(&PopUpManager::DestroyBackground));
    PopupOpenEffect(nullptr, 0.7f);
}

namespace {

// The order matters: the quick-move panel is shown while popupState still tells whether a scene
// popup was up, and SHOP is written last so that neither CloseScenePopup nor openShop can leave
// another state behind. Without a SceneManager the shop is still opened.
void OpenShopAt(PopUpManager& m, int tab, bool closeScenePopup) {
    SceneManager* sm = SceneManager::Ins();
    if (sm && sm->popupState != ScenePopupState::NONE && sm->quickMoveSetPanel)
        sm->quickMoveSetPanel->SetActive(true);
    if (sm && closeScenePopup)
        sm->CloseScenePopup();
    if (m.services.openShop)
        m.services.openShop(tab);
    if (sm)
        sm->popupState = ScenePopupState::SHOP;
}

}  // namespace

// With the shop already open, just its first tab changes; opening it again would repeat the
// scene-popup handling in OpenShopAt.
void PopUpManager::GoDiaShop(GameObject*) {
    if (services.shopOpen && services.shopOpen()) {
        if (services.shopSetFirstTab)
            services.shopSetFirstTab(21);
        return;
    }
    OpenShopAt(*this, 21, true);
}

void PopUpManager::GoGoldShop(GameObject*) {
    if (services.shopOpen && services.shopOpen()) {
        if (services.shopSetFirstTab)
            services.shopSetFirstTab(22);
        return;
    }
    OpenShopAt(*this, 22, true);
}

// An open shop is left on its present tab here. Otherwise the scene popup is not closed before the
// shop opens, since `false` skips CloseScenePopup.
void PopUpManager::GoCavalierShop(GameObject*) {
    if (services.shopOpen && services.shopOpen())
        return;
    OpenShopAt(*this, 11, false);
}
