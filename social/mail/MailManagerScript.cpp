/*
 * Runs the mailbox: reads the mail lists from the server, shows one row per mail, opens a mail's
 * detail panel and receives, deletes or answers it. A touched row sets selectedUID and calls
 * OnMail, which fills the panel; the panel's buttons then start a coroutine whose reply replaces
 * the held lists, after which CoTmpMakeObj redraws the rows. Receipts, deletions and invitation
 * answers raise requests_ while they run, and the button handlers that start them check Busy()
 * first. Popups, inventory, user data and the guild are reached through Hooks(), where a hook may
 * be unset and is tested before use.
 */
#include "social/mail/MailManagerScript.h"
#include "engine/ui/ScreenKit.h"

#include <algorithm>
#include <memory>

#include <fmt/format.h>

#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "battle/presentation/EffectManager.h"
#include "boot/ServerCall.h"
#include "data/TextTranslator.h"
#include "engine/core/Debug.h"
#include "engine/core/Singleton.h"
#include "engine/core/Template.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "features/inventory/PF_ItemPopupCtr.h"
#include "features/inventory/RewardItemCtr.h"

namespace {

constexpr const char* kOwner = "MailManagerScript";
constexpr const char* kReadPath = "api/Mail/ReadMailEX";
// Receiving one gift mail and deleting a mail both post to this path with a mail_uid; the two
// coroutines differ in what they take from the reply. The path below it is for all mails at once
// and is sent without a mail_uid.
constexpr const char* kGiftPath = "api/Mail/GetMailGiftEX";
constexpr const char* kGiftAllPath = "api/Mail/GetMailGiftALLEX";

// The uid sent with each of the mailbox's own server calls; 0 while no hook is set.
int PlayerUid() {
    const auto& hook = MailManagerScript::Hooks().playerUid;
    return hook ? hook() : 0;
}

// Takes a text key, not a finished text. Without the hook nothing is shown and the key is not
// looked up.
void Popup(const std::string& key) {
    if (const auto& hook = MailManagerScript::Hooks().touchPopup)
        hook(TextTranslator::GetText(key));
}

// A reply that says no: a "data" row whose code is not 1 ends the call as that refusal (0 for a code
// that is missing or not a number). The mailbox's replies carry no code when the server did what was
// asked.
void EndIfRefused(const nlohmann::json& reply) {
    // A reply without a usable "data" row counts as accepted, so a plain list reply passes through
    // here untouched.
    const auto data = reply.find("data");
    if (data == reply.end() || !data->is_array() || data->empty() || !data->front().is_object())
        return;
    const auto code = data->front().find("rt");
    int32_t value = 0;
    // The code may come as a number or as a string: 1 and "1" both pass, "3" ends as refusal 3,
    // and "abc" or a missing code ends as refusal 0.
    if (code != data->front().end() && code->is_number_integer())
        value = code->get<int>();
    else if (code == data->front().end() || !code->is_string() ||
             !rows::ParseInt(code->get<std::string>(), value))
        value = 0;
    // Thrown from inside a copy callback before any list is read, so a refusal leaves the held
    // lists as they were.
    if (value != 1)
        throw ServerCallRefusal{value};
}

// Tells a call that brought no usable answer from one the server refused: Failure is not among
// these outcomes, while a reply that arrived but could not be copied is.
bool Lost(const ServerCallResult& result) {
    using Outcome = ServerCallResult::Outcome;
    return result.outcome == Outcome::TransportError || result.outcome == Outcome::ServerFailure ||
           result.outcome == Outcome::Unreadable || result.outcome == Outcome::CopyFailed;
}

// The lists a mailbox reply carries, read whole before any held list changes.
struct MailLists {
    std::vector<MailData> mail;
    std::vector<MailGiftData> gifts;
    std::vector<p_equip> equipment;
    // Filled by receipts alone; a plain mailbox read leaves it empty.
    std::vector<MailRewardData> rewards;
};

}  // namespace

// Set by Attach and cleared by OnDestroy. The rows find their mailbox through it when they are
// touched.
MailManagerScript* MailManagerScript::instance = nullptr;

MailHooks& MailManagerScript::Hooks() {
    // Built on the first call and shared by every mailbox. It stays in place until the program
    // ends, so a reference to a single hook, such as the one CoGuildAnswer keeps across its wait,
    // remains valid.
    static MailHooks hooks;
    return hooks;
}

// Reuses the component an object already has, so attaching twice does not make a second mailbox.
// The object attached last becomes the instance; a null object gives null and leaves the instance
// alone.
MailManagerScript* MailManagerScript::Attach(engine::GameObject* object) {
    if (!object)
        return nullptr;
    auto* mailbox = object->GetComponent<MailManagerScript>();
    if (!mailbox)
        mailbox = object->AddComponent<MailManagerScript>();
    instance = mailbox;
    return mailbox;
}

void MailManagerScript::OnDestroy() {
    // Without this test, destroying an older mailbox would clear the pointer to one attached after
    // it.
    if (instance == this)
        instance = nullptr;
}

void MailManagerScript::BindParts() {
    // The mailbox's layout, made under its object the first time.
    if (!engine::kit::Child(gameObject(), "TopGUI")) {
        // The prefab's root is just a carrier: its children move directly under the mailbox, so
        // that paths such as "TopGUI/Mail" resolve from this object, and the emptied root is
        // destroyed. On a later call "TopGUI" is found and the layout is not made again.
        if (PrefabRef shape = PrefabManager::LoadTemplate("Prefab/Mail/PF_MailBox")) {
            engine::GameObject* made = engine::Instantiate(*shape, gameObject()->transform());
            for (engine::Transform* child : engine::ChildList(made->transform()->children())) {
                child->SetParent(gameObject()->transform(), false);
            }
            engine::Object::Destroy(made);
        }
    }
    const auto bind = [this](std::string_view path, void (MailManagerScript::*fn)()) {
        engine::kit::BindClick(engine::kit::Child(gameObject(), path), this, fn);
    };
    bind("GetAllBtn", &MailManagerScript::OpenGetAllPopup);
    bind("TopGUI/popup/OKBtn", &MailManagerScript::OnGetAllOk);
    bind("TopGUI/popup/BlackBG", &MailManagerScript::popupClose);
    bind("TopGUI/Mail/NormalBtns/Btn", &MailManagerScript::OnMailButton);
    bind("TopGUI/Mail/BlackBG", &MailManagerScript::OffMail);
    bind("TopGUI/Mail/GuildBtns/Ok_Btn", &MailManagerScript::OnGuildAccept);
    bind("TopGUI/Mail/GuildBtns/Cancel_Btn", &MailManagerScript::OnGuildRefuse);
    bind("TopGUI/Mail/GuildBtns/Close_Btn", &MailManagerScript::OffMail);
    // Both panels start hidden whatever state the layout holds them in. detailOpen has to agree
    // with that, because OffMail trusts the flag and not the object.
    if (engine::GameObject* detail = engine::kit::Child(gameObject(), "TopGUI/Mail"))
        detail->SetActive(false);
    if (engine::GameObject* confirm = engine::kit::Child(gameObject(), "TopGUI/popup"))
        confirm->SetActive(false);
    detailOpen = false;
}

// The old count is blanked until WriteCount fills it again after the read. The object is made
// active before the read starts, since CoGetMailData loads the invitations only while it is active
// in the hierarchy.
void MailManagerScript::OnMailManager() {
    countText.clear();
    engine::kit::SetLabel(gameObject(), "Count", countText);
    gameObject()->SetActive(true);
    StartCoroutine(CoGetMailData());
}

// The detail panel and the confirmation are closed through their own methods, not just hidden with
// the parent, so that their back entries are taken off as well.
void MailManagerScript::OffMailManager() {
    OffMail();
    popupClose();
    gameObject()->SetActive(false);
}

// Recomputes the badge from the held list, so it has to follow every change to mailList or to a
// mail's is_opened. An empty list clears it. The mark sits on the lobby's mail button, outside
// this object, hence the search by full path.
void MailManagerScript::CheckNewMail() {
    badge = std::any_of(mailList.begin(), mailList.end(), [](const MailData& m) { return m.is_opened == 0; });
    if (engine::GameObject* mark = engine::GameObject::Find("UI Root/AnchorCenter/buttonMail/Check_Icon"))
        mark->SetActive(badge);
}

// Raises the mark without looking at mailList, for when new mail is known of before it has been
// read. The next CheckNewMail replaces the result with what the list says.
void MailManagerScript::CheckNewMailHard() {
    badge = true;
    if (engine::GameObject* mark = engine::GameObject::Find("UI Root/AnchorCenter/buttonMail/Check_Icon"))
        mark->SetActive(true);
}

// Month and day are padded to two digits and each number is followed by its translated unit: 5
// March 2024 gives 2024, 03 and 05 with the year, month and day words, then the "until" word. The
// rows and the detail panel share this text.
std::string MailManagerScript::EndDateText(engine::DateTime end) {
    return fmt::format("{:04}{} {:02}{} {:02}{}{}", end.Year(), TextTranslator::GetText("COMMON_YEAR"),
                       end.Month(), TextTranslator::GetText("COMMON_MONTH"), end.Day(),
                       TextTranslator::GetText("COMMON_DAY"), TextTranslator::GetText("COMMON_UNTIL"));
}

bool MailManagerScript::Expired(const MailData& mail) const {
    const auto& hook = Hooks().serverTime;
    const engine::DateTime now = hook ? hook() : engine::DateTime::Now();
    // A mail stays usable for one day past its end. With an end at 12:00 on the 5th, 11:00 on the
    // 6th gives about -0.96 days and the mail is kept; 13:00 on the 6th gives about -1.04 and it
    // has expired.
    return mail.EndTime().Subtract(now).TotalDays() < -1.0;
}

void MailManagerScript::WriteCount() {
    // Three mails give "3/100". The 100 is fixed text; nothing here limits the list to it.
    countText = fmt::format("{}/100", mailList.size());
    engine::kit::SetLabel(gameObject(), "Count", countText);
}

// Draws mailList onto a pool of rows in which row i shows mail i. It has to run after each
// replacement of mailList, because freshly read mails do not yet know their row.
void MailManagerScript::CoTmpMakeObj() {
    getAllShown = !mailList.empty();
    noMailShown = mailList.empty();
    if (engine::GameObject* all = engine::kit::Child(gameObject(), "GetAllBtn"))
        all->SetActive(getAllShown);
    if (engine::GameObject* none = engine::kit::Child(gameObject(), "NoMail"))
        none->SetActive(noMailShown);
    engine::GameObject* grid = engine::kit::Child(gameObject(), "ScrollView/Grid");
    engine::Transform* parent = grid ? grid->transform() : gameObject()->transform();
    PrefabRef rowShape = PrefabManager::LoadTemplate("Prefab/Mail/PF_MailItem");
    for (std::size_t i = 0; i < mailList.size(); ++i) {
        // A row is made when the pool is too short or when the row at this place has been
        // destroyed; in the second case the new one takes over the same slot, so places and mails
        // stay matched.
        if (i >= gameObjList.size() || !gameObjList[i].get()) {
            engine::GameObject* row = rowShape ? engine::Instantiate(*rowShape, parent)
                                               : engine::GameObject::Create("PF_MailItem(Clone)", parent);
            if (i >= gameObjList.size()) {
                gameObjList.emplace_back(row);
            } else {
                gameObjList[i] = engine::Ref<engine::GameObject>(row);
            }
        }
        engine::GameObject* row = gameObjList[i].get();
        // Rows are named by place, so a path reaches the first mail's row.
        row->SetName(fmt::format("Mail{:02}", i));
        row->SetActive(true);
        auto* item = row->GetComponent<MailItemScript>();
        if (!item)
            item = row->AddComponent<MailItemScript>();
        item->SetData(mailList[i]);
        // CoClickMail and RemoveExpiredMail reach a mail's row through this reference.
        mailList[i].list_item = engine::Ref<engine::GameObject>(row);
    }
    // Surplus rows are hidden and kept for later: with five rows and three mails, rows 3 and 4 go
    // inactive and are reused once the list grows again.
    for (std::size_t i = mailList.size(); i < gameObjList.size(); ++i) {
        if (engine::GameObject* row = gameObjList[i].get())
            row->SetActive(false);
    }
    WriteCount();
    RepositionList();
}

void MailManagerScript::RepositionList() {
    engine::GameObject* view = engine::kit::Child(gameObject(), "ScrollView");
    auto* grid = engine::kit::Widget<engine::UIGrid>(gameObject(), "ScrollView/Grid");
    if (!grid)
        return;
    grid->SetRepositionNow(true);
    // Once laid out, the list shows its first rows.
    engine::Ref<engine::UIScrollView> scroll(view ? view->GetComponent<engine::UIScrollView>() : nullptr);
    // The callback is set before Reposition so that it is in place when the layout runs. It holds
    // a Ref and not a raw pointer because it stays on the grid and may be called after the scroll
    // view is gone.
    grid->onReposition = [scroll] {
        if (engine::UIScrollView* v = scroll.get())
            v->ResetPosition();
    };
    grid->Reposition();
    if (EffectManager* effects = EffectManager::Ins())
        effects->GridItemEffect(grid);
}

// Drops expired mails from the held list and hides their rows, but does not redraw: the remaining
// rows keep their places until the next CoTmpMakeObj. It erases from mailList, so a MailData
// pointer taken earlier must not be used afterwards.
void MailManagerScript::RemoveExpiredMail() {
    // Walking from the back keeps the places still to be visited unchanged by an erase: in A, B, C
    // with B and C expired, C goes at 2, then B at 1, and A is still at 0.
    for (std::size_t i = mailList.size(); i-- > 0;) {
        if (!Expired(mailList[i]))
            continue;
        if (engine::GameObject* row = mailList[i].list_item.get())
            row->SetActive(false);
        mailList.erase(mailList.begin() + static_cast<std::ptrdiff_t>(i));
    }
    WriteCount();
}

// Gives the selected mail, or null while the selection lies outside the list. The pointer leads
// into mailList and holds only until that list is replaced or shortened; don't keep it across a
// co_await.
const MailData* MailManagerScript::Opened() const {
    if (selectedIndex < 0 || selectedIndex >= static_cast<int>(mailList.size()))
        return nullptr;
    return &mailList[static_cast<std::size_t>(selectedIndex)];
}

// Fills the detail panel for a mail and shows it, unless the mail has expired. The flags and texts
// are also kept in members, so the panel's state can be read without its widgets.
void MailManagerScript::OnMail(int mailUid) {
    if (rewardShown)
        CloseRewardPopup();
    const auto found = std::find_if(mailList.begin(), mailList.end(),
                                    [mailUid](const MailData& m) { return m.mail_uid == mailUid; });
    if (found != mailList.end())
        selectedIndex = static_cast<int>(found - mailList.begin());
    const MailData* mail = Opened();
    if (!mail)
        return;
    // The mail shows again; its read, still on its way, is not sent a second time.
    if (mail->is_opened == 0) {
        // There is one press guard per mail uid. The hold moves into the coroutine and is kept
        // until that ends; meanwhile Take gives nothing and the mail opens without another
        // request.
        if (auto hold = reading_[mail->mail_uid].Take())
            StartCoroutine(CoClickMail(mail->mail_uid, std::move(*hold)));
    }
    // Type 2 is an invitation and gets the guild buttons; every other type gets the normal button.
    // Type 1 alone carries gifts, so a type 0 mail shows the normal button, the no-gift text and
    // the "mail2" icon.
    normalButtons = mail->mail_type != 2;
    guildButtons = mail->mail_type == 2;
    selectedGiftList.clear();
    if (mail->mail_type == 1) {
        iconSprite = "mail";
        // mailGiftList holds the gifts of all mails together. The opened mail's share has to be
        // picked out before ShowGifts, which draws selectedGiftList; OnMailButton uses the same
        // selection for its room check.
        for (const MailGiftData& gift : mailGiftList) {
            if (gift.mail_uid == mail->mail_uid)
                selectedGiftList.push_back(gift);
        }
        ShowGifts();
    } else {
        iconSprite = "mail2";
        HideGifts();
    }
    noGiftShown = mail->mail_type != 1;
    timerText = EndDateText(mail->EndTime());
    engine::kit::SetLabel(gameObject(), "TopGUI/Mail/Sender", mail->sender);
    engine::kit::SetLabel(gameObject(), "TopGUI/Mail/Title", mail->mail_title);
    engine::kit::SetLabel(gameObject(), "TopGUI/Mail/Text", mail->mail_txt);
    engine::kit::SetLabel(gameObject(), "TopGUI/Mail/Timer", timerText);
    if (auto* icon = engine::kit::Widget<engine::UISprite>(gameObject(), "TopGUI/Mail/Icon"))
        icon->SetSpriteName(iconSprite);
    // RemoveExpiredMail may erase the very mail that the pointer leads to, so nothing may read it
    // after that call. Returning here also keeps the panel from opening.
    if (Expired(*mail)) {
        Popup("POPUP_DELETE_MAIL");
        RemoveExpiredMail();
        return;
    }
    // The button says what it does: only a gift mail's receives, every other one deletes.
    buttonText = TextTranslator::GetText(mail->mail_type == 1 ? "COMMON_GET_1" : "COMMON_DELETE");
    engine::kit::SetLabel(gameObject(), "TopGUI/Mail/NormalBtns/Btn/Label", buttonText);
    if (engine::GameObject* group = engine::kit::Child(gameObject(), "TopGUI/Mail/NormalBtns"))
        group->SetActive(normalButtons);
    if (engine::GameObject* group = engine::kit::Child(gameObject(), "TopGUI/Mail/GuildBtns"))
        group->SetActive(guildButtons);
    if (engine::GameObject* text = engine::kit::Child(gameObject(), "TopGUI/Mail/NoGift"))
        text->SetActive(noGiftShown);
    if (engine::GameObject* detail = engine::kit::Child(gameObject(), "TopGUI/Mail"))
        detail->SetActive(true);
    detailOpen = true;
    AddBack("OffMail", &MailManagerScript::OffMail);
}

// Registers a close method for the back action under a name; RemoveBack must be given the same
// name. Without a running SceneManager both do nothing. The callback receives the mailbox as an
// argument instead of capturing it.
void MailManagerScript::AddBack(const char* name, void (MailManagerScript::*close)()) {
    SceneManager* scenes = engine::Singleton<SceneManager>::Existing();
    if (!scenes)
        return;
    BackOn(name, [close](MailManagerScript* me, engine::GameObject*) { (me->*close)(); });
}

void MailManagerScript::RemoveBack(const char* name) {
    if (engine::Singleton<SceneManager>::Existing())
        BackOff(name);
}

void MailManagerScript::HideGifts() {
    for (const engine::Ref<RewardItemCtr>& held : giftItemCtrList) {
        RewardItemCtr* widget = held.get();
        if (!widget)
            continue;
        widget->gameObject()->SetActive(false);
        // Widgets are reused for other gifts, so the piece shown last is forgotten here; otherwise
        // an item drawn in the same widget later would still carry it.
        widget->p_equip_shown.reset();
        widget->r_equip_shown.reset();
        if (auto* popup = widget->GetComponent<PF_ItemPopupCtr>())
            popup->popupAble = false;
    }
}

// The open gift mail's gifts, one widget each: a piece from the mail's attachments (none found: its
// widget stays hidden), an item with its count.
void MailManagerScript::ShowGifts() {
    // Starting with every widget hidden means that only those filled below show: after a mail with
    // five gifts, one with two leaves the other three hidden.
    HideGifts();
    engine::GameObject* grid = engine::kit::Child(gameObject(), "TopGUI/Mail/GiftScroll/Grid");
    if (!grid)
        return;
    PrefabManager* prefabs = engine::Singleton<PrefabManager>::Existing();
    // The shape the PrefabManager already holds is preferred; loading by path is the fallback when
    // there is no manager or it holds none.
    PrefabRef shape = prefabs && prefabs->PF_RewardItem
                          ? prefabs->PF_RewardItem
                          : PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_RewardItem"));
    std::size_t used = 0;
    for (const MailGiftData& gift : selectedGiftList) {
        if (used >= giftItemCtrList.size() || !giftItemCtrList[used].get()) {
            engine::GameObject* made =
                shape ? engine::Instantiate(*shape, grid->transform(), engine::Vector3::zero)
                      : engine::GameObject::Create("PF_RewardItem(Clone)", grid->transform());
            made->transform()->SetLocalScale(engine::Vector3::one);
            auto* widget = made->GetComponent<RewardItemCtr>();
            if (!widget)
                widget = made->AddComponent<RewardItemCtr>();
            if (used >= giftItemCtrList.size()) {
                giftItemCtrList.emplace_back(widget);
            } else {
                giftItemCtrList[used] = engine::Ref<RewardItemCtr>(widget);
            }
        }
        RewardItemCtr* widget = giftItemCtrList[used].get();
        // Advanced before the piece is looked up, so each gift keeps its own widget: for an item,
        // a piece without an attachment and another item, widgets 0 and 2 show and 1 stays hidden.
        ++used;
        if (gift.reward_type != 0) {
            const auto piece =
                std::find_if(mail_equip_reward_List.begin(), mail_equip_reward_List.end(),
                             [&gift](const p_equip& p) { return p.equip_uid == gift.reward_id; });
            if (piece == mail_equip_reward_List.end())
                continue;
            widget->Init_RewardItem(*piece, false);
        } else {
            widget->Init_Item(gift.reward_id, gift.reward_amound, 0);
        }
        widget->gameObject()->SetActive(true);
        // Set after the Init calls, so it holds whatever they did to the popup.
        if (auto* popup = widget->GetComponent<PF_ItemPopupCtr>())
            popup->popupAble = false;
    }
    if (engine::GameObject* scroll = engine::kit::Child(gameObject(), "TopGUI/Mail/GiftScroll"))
        scroll->transform()->SetLocalPosition({0, -175, 0});
    // Up to four gifts are centred; from five on the row starts at the left. The count is that of
    // the mail's gifts, including a piece whose widget stayed hidden. The pivot must be set before
    // Reposition to take effect in this layout.
    giftsCentred = selectedGiftList.size() <= 4;
    if (auto* layout = grid->GetComponent<engine::UIGrid>()) {
        layout->pivot = giftsCentred ? engine::Pivot::Center : engine::Pivot::Left;
        layout->Reposition();
    }
}

// Returns at once when the panel is not open, so the coroutines and OffMailManager can call it
// without checking first.
void MailManagerScript::OffMail() {
    if (!detailOpen)
        return;
    RemoveBack("OffMail");
    detailOpen = false;
    if (engine::GameObject* detail = engine::kit::Child(gameObject(), "TopGUI/Mail"))
        detail->SetActive(false);
}

// Switches the click listeners and not the objects, so the buttons stay visible while a request
// runs. The guild buttons are not in this list; their handlers rely on Busy() alone.
void MailManagerScript::SetButtons(bool enabled) {
    for (std::string_view path : {"GetAllBtn", "TopGUI/popup/OKBtn", "TopGUI/Mail/NormalBtns/Btn"}) {
        if (engine::GameObject* button = engine::kit::Child(gameObject(), path)) {
            if (auto* listener = button->GetComponent<engine::UIEventListener>())
                listener->SetEnabled(enabled);
        }
    }
}

// Answers whether all pieces among the gifts fit at once: two pieces of different kinds ask for
// room for 2. Items are not counted, a list without pieces needs no room, and without a hook the
// answer is yes.
bool MailManagerScript::EquipRoomFor(const std::vector<MailGiftData>& gifts) const {
    const auto& room = Hooks().equipRoom;
    if (!room)
        return true;
    // Every piece goes into the one bag, whatever its kind: they must fit together.
    const auto pieces =
        std::count_if(gifts.begin(), gifts.end(), [](const MailGiftData& g) { return g.reward_type > 0; });
    return pieces == 0 || room(static_cast<int>(pieces));
}

void MailManagerScript::OnMailButton() {
    if (Busy())
        return;
    const MailData* mail = Opened();
    if (!mail)
        return;
    // Checked again here because the panel may have stood open while the mail ran out.
    if (Expired(*mail)) {
        Popup("POPUP_DELETE_MAIL");
        RemoveExpiredMail();
        OffMail();
        return;
    }
    if (mail->mail_type == 1) {
        if (!EquipRoomFor(selectedGiftList)) {
            if (const auto& ask = Hooks().question) {
                // The callback captures nothing and looks its hook up when the question is
                // answered, so it does not depend on this mailbox still existing by then.
                ask(TextTranslator::GetText("POPUP_NOT_EMPTY_INVENTORY"), [] {
                    if (const auto& go = Hooks().goToInventory)
                        go();
                });
            }
            OffMail();
            return;
        }
        // selectedUID comes from the row's click, not from OnMail. Code that opens a mail by
        // calling OnMail directly has to set it as well, or the request names another mail.
        StartCoroutine(CoGetMailGift(selectedUID));
    } else {
        StartCoroutine(CoDeleteMail(selectedUID));
    }
}

// Sends nothing; the request waits for OnGetAllOk. The confirmation gets its own back entry, which
// popupClose removes.
void MailManagerScript::OpenGetAllPopup() {
    if (Busy())
        return;
    confirmOpen = true;
    if (engine::GameObject* confirm = engine::kit::Child(gameObject(), "TopGUI/popup"))
        confirm->SetActive(true);
    AddBack("popupClose", &MailManagerScript::popupClose);
}

void MailManagerScript::popupClose() {
    RemoveBack("popupClose");
    confirmOpen = false;
    if (engine::GameObject* confirm = engine::kit::Child(gameObject(), "TopGUI/popup"))
        confirm->SetActive(false);
}

void MailManagerScript::OnGetAllOk() {
    if (Busy())
        return;
    // A mail of type 0 has nothing to receive. If the list is empty or holds no other type, the
    // player is told so and no request goes out.
    if (std::none_of(mailList.begin(), mailList.end(), [](const MailData& m) { return m.mail_type > 0; })) {
        Popup("POPUP_NONE_GET_REWARD");
        popupClose();
        return;
    }
    // Room is needed for the pieces of all mails together, so the whole gift list is counted and
    // not one mail's selection.
    if (!EquipRoomFor(mailGiftList)) {
        if (const auto& ask = Hooks().question) {
            ask(TextTranslator::GetText("POPUP_NOT_EMPTY_INVENTORY"), [] {
                if (const auto& go = Hooks().goToInventory)
                    go();
            });
        }
        popupClose();
        return;
    }
    RemoveExpiredMail();
    popupClose();
    // No uid means every mail: CoGetMailGift picks the path, the form and the follow-up reloads by
    // it.
    StartCoroutine(CoGetMailGift(std::nullopt));
}

void MailManagerScript::CloseRewardPopup() {
    rewardShown = false;
    if (const auto& hide = Hooks().hideRewards)
        hide();
}

// Turns reward rows into what the reward popup shows. Both outputs are emptied first, so results
// from an earlier receipt cannot mix in.
void MailManagerScript::CollectRewards(const std::vector<MailRewardData>& rewards,
                                       const std::vector<p_equip>& attachments,
                                       std::vector<RewardItemInfo>& items, std::vector<p_equip>& pieces) {
    items.clear();
    pieces.clear();
    for (const MailRewardData& reward : rewards) {
        if (reward.reward_type != 0) {
            // A piece's reward row holds only its uid; the piece itself comes from the
            // attachments. If none matches, the reward is left out of the popup and the others
            // still show.
            const auto piece =
                std::find_if(attachments.begin(), attachments.end(),
                             [&reward](const p_equip& p) { return p.equip_uid == reward.reward_id; });
            if (piece != attachments.end())
                pieces.push_back(*piece);
            continue;
        }
        const auto entry = std::find_if(items.begin(), items.end(), [&reward](const RewardItemInfo& i) {
            return i.item_id == reward.reward_id;
        });
        // Equal items are added up in one entry at the place of the first: item 7 with 2 and later
        // with 3 gives a single entry of 5. Pieces are never merged.
        if (entry != items.end()) {
            entry->count += reward.reward_amound;
        } else {
            items.emplace_back(reward.reward_id, reward.reward_amound, false);
        }
    }
}

// Reads the whole mailbox, then redraws the rows and the badge. After a failed read it ends early
// and leaves list and rows alone, which CoReadAgain depends on.
engine::Routine MailManagerScript::CoGetMailData() {
    ServerCall call(kOwner, lobby::kGetMailPath);
    call.form["player_uid"] = PlayerUid();
    call.result = ResultForm::None();
    call.timestamp_check = false;
    bool read = false;
    call.copy = [this, &read](nlohmann::json& reply) {
        // All three lists are read into a local first. If reading one of them throws, the held
        // lists are still a matching set; the moves below replace them together.
        MailLists lists;
        lists.mail = rows::ReadList<MailData>(rows::List(reply, "mail"), "mail");
        lists.gifts = rows::ReadList<MailGiftData>(rows::List(reply, "mail_gift"), "mail_gift");
        lists.equipment = rows::ReadList<p_equip>(rows::List(reply, "mail_equip"), "mail_equip");
        mailList = std::move(lists.mail);
        mailGiftList = std::move(lists.gifts);
        mail_equip_reward_List = std::move(lists.equipment);
        read = true;
    };
    // The mailbox that did not come says so; what it held stays.
    call.done = [](const ServerCallResult& result) {
        if (Lost(result))
            Popup("NETWORK_ERROR");
    };
    co_await RunServerCall(std::move(call));
    if (!read)
        co_return;
    // The invitations are awaited before the rows are drawn, and are skipped if the mailbox was
    // closed while the reply was on its way.
    if (gameObject()->activeInHierarchy()) {
        if (const auto& load = Hooks().loadInvitations)
            co_await load();
    }
    CoTmpMakeObj();
    CheckNewMail();
}

// The hold is not used in the body but must stay a parameter: its lifetime in the coroutine keeps
// the same mail's read from being sent twice.
engine::Routine MailManagerScript::CoClickMail(int mailUid,
                                               [[maybe_unused]] engine::kit::OnePress::Hold hold) {
    ServerCall call(kOwner, kReadPath);
    call.form["player_uid"] = PlayerUid();
    call.form["mail_uid"] = mailUid;
    call.other_codes = PopupText::Key("POPUP_ERROR");
    // Lost or unreadable: the server may have marked it read; the mailbox says whether.
    call.reread = engine::kit::WhileAlive(this, [](MailManagerScript* me) { me->ReadAgain(false); });
    // Read only once the server has said so: a lost or refused read leaves the mail unread.
    call.completion = [this, mailUid] {
        // The mail is searched by uid because the list may have been replaced during the wait, so
        // neither an index nor a pointer from before it would do.
        for (MailData& mail : mailList) {
            if (mail.mail_uid != mailUid)
                continue;
            mail.is_opened = 1;
            if (engine::GameObject* row = mail.list_item.get()) {
                if (auto* item = row->GetComponent<MailItemScript>())
                    item->SetNew(false);
            }
        }
        CheckNewMail();
    };
    co_await RunServerCall(std::move(call));
}

// Receives one mail's gifts, or those of all mails when no uid is given. After the call exactly
// one of three cases holds: received, refused, or neither, which means the answer was lost.
engine::Routine MailManagerScript::CoGetMailGift(std::optional<int> mailUid) {
    // Raised here and lowered at the end. There is no early co_return in between, and one added
    // later would have to lower the count and enable the buttons itself, or the mailbox would stay
    // busy.
    ++requests_;
    SetButtons(false);
    ServerCall call(kOwner, mailUid ? kGiftPath : kGiftAllPath);
    call.form["player_uid"] = PlayerUid();
    if (mailUid)
        call.form["mail_uid"] = *mailUid;
    call.result = ResultForm::None();
    bool received = false;
    bool refused = false;
    call.done = [&refused](const ServerCallResult& result) {
        refused = result.outcome == ServerCallResult::Outcome::Failure;
    };
    // Runs when it is unknown whether the server carried out the receipt. The uids are collected
    // from the list held at that moment, before the reread replaces it, so CoReadAgain can compare
    // the two.
    call.reread = engine::kit::WhileAlive(this, [mailUid](MailManagerScript* me) {
        // The mails this receipt asked for: the one, or every mail of a type above 0.
        std::vector<int> asked;
        for (const MailData& mail : me->mailList)
            if (mailUid ? mail.mail_uid == *mailUid : mail.mail_type > 0)
                asked.push_back(mail.mail_uid);
        me->ReadAgain(true, std::move(asked));
    });
    call.copy = [this, &received](nlohmann::json& reply) {
        EndIfRefused(reply);
        MailLists lists;
        lists.rewards = rows::ReadList<MailRewardData>(rows::List(reply, "mail_reward"), "mail_reward");
        lists.mail = rows::ReadList<MailData>(rows::List(reply, "mail"), "mail");
        lists.gifts = rows::ReadList<MailGiftData>(rows::List(reply, "mail_gift"), "mail_gift");
        lists.equipment = rows::ReadList<p_equip>(rows::List(reply, "mail_equip"), "mail_equip");
        // The rewarded pieces are looked up among the attachments known before the receipt.
        CollectRewards(lists.rewards, mail_equip_reward_List, rewardItemDic, rewardEquipList);
        mailList = std::move(lists.mail);
        mailGiftList = std::move(lists.gifts);
        mail_equip_reward_List = std::move(lists.equipment);
        received = true;
    };
    co_await RunServerCall(std::move(call));
    if (received) {
        // The user data is awaited before the top bar is refreshed, so that the bar is drawn from
        // the new values.
        if (const auto& update = Hooks().updateUserData)
            co_await update();
        if (const auto& bar = Hooks().refreshTopBar)
            bar();
        // The equipment and item lists are loaded again only after receiving everything; a single
        // receipt goes straight on to the redraw.
        if (!mailUid) {
            if (const auto& reload = Hooks().reloadEquipment)
                co_await reload();
            if (const auto& reload = Hooks().reloadItems)
                co_await reload();
        }
        CoTmpMakeObj();
        CheckNewMail();
        // A receipt may succeed and still bring nothing to show. For all mails the player is told
        // so; for a single mail the panel just closes.
        if (!rewardItemDic.empty() || !rewardEquipList.empty()) {
            rewardShown = true;
            if (const auto& show = Hooks().showRewards) {
                show(rewardItemDic, rewardEquipList,
                     engine::kit::WhileAlive(this, [](MailManagerScript* me) { me->rewardShown = false; }));
            }
        } else if (!mailUid) {
            Popup("POPUP_NONE_GET_REWARD");
        }
        WriteCount();
        OffMail();
        if (const auto& incubate = Hooks().checkIncubate)
            incubate();
    }
    if (refused)
        Popup("POPUP_ERROR");
    // Lost or unreadable: the mail may be gone; the box shows what the mailbox read again says.
    if (!received && !refused)
        OffMail();
    --requests_;
    SetButtons(true);
}

// Deletes a mail through the gift path. It takes only the mail list from the reply, so the held
// gifts and attachments stay as they were, and it shows no rewards. requests_ and the buttons
// follow the same pairing as in CoGetMailGift.
engine::Routine MailManagerScript::CoDeleteMail(int mailUid) {
    ++requests_;
    SetButtons(false);
    ServerCall call(kOwner, kGiftPath);
    call.form["player_uid"] = PlayerUid();
    call.form["mail_uid"] = mailUid;
    call.result = ResultForm::None();
    call.timestamp_check = false;
    bool deleted = false;
    bool refused = false;
    call.done = [&refused](const ServerCallResult& result) {
        refused = result.outcome == ServerCallResult::Outcome::Failure;
    };
    call.reread = engine::kit::WhileAlive(this, [](MailManagerScript* me) { me->ReadAgain(false); });
    call.copy = [this, &deleted](nlohmann::json& reply) {
        EndIfRefused(reply);
        mailList = rows::ReadList<MailData>(rows::List(reply, "mail"), "mail");
        deleted = true;
    };
    co_await RunServerCall(std::move(call));
    if (deleted) {
        CoTmpMakeObj();
        CheckNewMail();
        OffMail();
    }
    if (refused)
        Popup("POPUP_ERROR");
    // Neither deleted nor refused means the answer was lost; the panel closes because the mail may
    // no longer exist. A refusal leaves the panel open under its popup.
    if (!deleted && !refused)
        OffMail();
    --requests_;
    SetButtons(true);
}

// Starts the reread as its own coroutine, since the callers are plain callbacks that cannot wait
// for it.
void MailManagerScript::ReadAgain(bool granted, std::vector<int> received) {
    StartCoroutine(CoReadAgain(granted, std::move(received)));
}

// Reads the mailbox again after an unclear answer. With granted set, it also works out which of
// the asked mails were received after all and shows their rewards.
engine::Routine MailManagerScript::CoReadAgain(bool granted, std::vector<int> received) {
    // The gifts and pieces as known before the receipt: the mailbox read again lists only what is left.
    const std::vector<MailGiftData> giftsBefore = mailGiftList;
    const std::vector<p_equip> piecesBefore = mail_equip_reward_List;
    co_await CoGetMailData();
    if (!granted)
        co_return;
    // What a receipt may have granted: the currencies, the pieces and the items.
    if (const auto& update = Hooks().updateUserData)
        co_await update();
    if (const auto& bar = Hooks().refreshTopBar)
        bar();
    if (const auto& reload = Hooks().reloadEquipment)
        co_await reload();
    if (const auto& reload = Hooks().reloadItems)
        co_await reload();
    std::vector<MailRewardData> grants;
    for (int uid : received) {
        // A uid still listed was not received. Of the asked mails 11 and 12, if the new list holds
        // 12, only the gifts of 11 are shown. If the reread fails too, the old list stays, every
        // asked uid is still in it and nothing is claimed as received.
        if (std::any_of(mailList.begin(), mailList.end(),
                        [uid](const MailData& m) { return m.mail_uid == uid; }))
            continue;
        for (const MailGiftData& gift : giftsBefore) {
            if (gift.mail_uid != uid)
                continue;
            // The server's own reward rows never arrived, so equal ones are built from the gifts
            // remembered from before the reread, and CollectRewards can treat both cases alike.
            MailRewardData reward;
            reward.reward_type = gift.reward_type;
            reward.reward_id = gift.reward_id;
            reward.reward_amound = gift.reward_amound;
            grants.push_back(reward);
        }
    }
    CollectRewards(grants, piecesBefore, rewardItemDic, rewardEquipList);
    if (rewardItemDic.empty() && rewardEquipList.empty())
        co_return;
    rewardShown = true;
    if (const auto& show = Hooks().showRewards) {
        show(rewardItemDic, rewardEquipList,
             engine::kit::WhileAlive(this, [](MailManagerScript* me) { me->rewardShown = false; }));
    }
}

// Accepting and refusing share one coroutine. Busy() keeps a second answer from starting while the
// first, or a receipt or deletion, is running.
void MailManagerScript::OnGuildAccept() {
    if (!Busy())
        StartCoroutine(CoGuildAnswer(true));
}

void MailManagerScript::OnGuildRefuse() {
    if (!Busy())
        StartCoroutine(CoGuildAnswer(false));
}

engine::Routine MailManagerScript::CoGuildAnswer(bool accept) {
    const MailData* mail = Opened();
    const auto& find = Hooks().invitationGuild;
    // Gives no guild when no mail is selected, the hook is unset or the hook knows no guild for
    // this mail. The early return then comes before requests_ is raised, so nothing has to be
    // undone.
    const std::optional<int> guild = mail && find ? find(mail->mail_uid) : std::nullopt;
    const auto& answer = accept ? Hooks().acceptInvitation : Hooks().refuseInvitation;
    if (!guild || !answer)
        co_return;
    ++requests_;
    // Stays empty if the callback is never called, which tells a lost answer from every code the
    // server can send, 0 included.
    std::optional<int> result;
    co_await answer(*guild, [&result](int code) { result = code; });
    --requests_;
    if (!result)
        co_return;  // lost: the guild manager said nothing, nothing changed
    if (accept && *result == 1) {
        if (const auto& joined = Hooks().guildJoined)
            joined();
        const auto& name = Hooks().guildName;
        // The popup hook is called directly because this text joins the guild's name with a
        // translation, while Popup takes a single key. The name is asked for after guildJoined has
        // run.
        if (const auto& popup = Hooks().touchPopup) {
            popup("[2c3242][" + (name ? name() : std::string()) + "] " +
                  TextTranslator::GetText("GUILD_JOIN_SUCCESS"));
        }
    }
    // Any answer that arrived, whatever its code, leads to a fresh read, so the list shows whether
    // the invitation still exists. The read is started and not awaited, and the panel closes
    // meanwhile.
    StartCoroutine(CoGetMailData());
    OffMail();
}

void MailItemScript::Awake() {
    // The handler is tied to the row's lifetime, so a click that arrives after the row is
    // destroyed does nothing.
    engine::UIEventListener::Get(gameObject())->onClick =
        engine::kit::WhileAlive(this, [](MailItemScript* me, engine::GameObject*) { me->OnClickItem(); });
}

// Rows are reused for other mails, so each call rewrites the uid, the new mark, the icon and all
// texts. The icon follows the same rule as the detail panel: "mail" for type 1, "mail2" for the
// rest.
void MailItemScript::SetData(const MailData& mail) {
    mailUID = mail.mail_uid;
    SetNew(mail.is_opened != 1);
    if (auto* icon = engine::kit::Widget<engine::UISprite>(gameObject(), "Icon"))
        icon->SetSpriteName(mail.mail_type == 1 ? "mail" : "mail2");
    if (auto* label = engine::kit::Widget<engine::UILabel>(gameObject(), "Title"))
        label->SetText(mail.mail_title);
    if (auto* label = engine::kit::Widget<engine::UILabel>(gameObject(), "Sender"))
        label->SetText(mail.sender);
    if (auto* label = engine::kit::Widget<engine::UILabel>(gameObject(), "Timer")) {
        label->SetText(MailManagerScript::EndDateText(mail.EndTime()));
    }
}

// Called when the row is filled, and again by CoClickMail once the server has confirmed the read,
// so the mark goes out without a redraw.
void MailItemScript::SetNew(bool shown) {
    newShown = shown;
    if (engine::GameObject* mark = engine::kit::Child(gameObject(), "New"))
        mark->SetActive(shown);
}

void MailItemScript::OnClickItem() {
    if (MailManagerScript* mailbox = MailManagerScript::instance) {
        // Set before OnMail, because the panel's button sends this uid. Without a living mailbox
        // the click does nothing.
        mailbox->selectedUID = mailUID;
        mailbox->OnMail(mailUID);
    }
}
