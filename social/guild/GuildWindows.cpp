/*
 * Implements the windows of a player's own guild: creating and modifying it, editing the notice,
 * reading the activity log, the guild menu, the member list and the question before leaving or
 * closing. A window binds its buttons in BindParts, checks input on a press and then starts a
 * coroutine that sends the request through GuildDataManager, the store these windows share. After
 * the answer the routine refreshes the guild page first and closes its window last. A window
 * enters itself on the back list and must take itself off under the same name before it is
 * destroyed.
 */
#include "social/guild/GuildWindows.h"
#include "app/sound/SoundManager.h"
#include "engine/ui/ScreenKit.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "app/popup/PopUpManager.h"
#include "app/prefab/PrefabManager.h"
#include "battle/presentation/EffectManager.h"
#include "boot/Common.h"
#include "data/UserDataManager.h"
#include "engine/core/Template.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/text/Format.h"
#include "engine/text/Text.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIPopupList.h"
#include "social/guild/GuildChatHooks.h"
#include "social/guild/GuildCondition.h"
#include "social/guild/GuildDataManager.h"
#include "social/guild/GuildEventManager.h"
#include "social/guild/GuildInvitationSearch.h"
#include "social/guild/GuildMemberCtr.h"
#include "social/guild/GuildRules.h"
#include "social/guild/GuildScene_Manager.h"
#include "social/guild/GuildUi.h"
#include "social/guild/Have_Guild_Page_Ctr.h"

using engine::GameObject;
using namespace guild_ui;

namespace {

// Null while the guild scene or its page does not exist, so callers test the result before each
// use.
Guild_Page_Ctr* GuildPage() {
    GuildScene_Manager* scene = GuildScene_Manager::Ins();
    return scene ? scene->guild_Page_Ctr.get() : nullptr;
}

Have_Guild_Page_Ctr* HavePage() {
    GuildScene_Manager* scene = GuildScene_Manager::Ins();
    return scene ? scene->Have_Guild_Page_Ctr.get() : nullptr;
}

// An input's label follows its value, as the template's field does on a device.
void TieInput(GameObject* input) {
    auto* field = input ? input->GetComponent<engine::UIInput>() : nullptr;
    // A label the field already has is kept; only an empty one is filled.
    if (field && !field->label)
        field->label = Child(input, "Label");
}

// A missing field reads as empty text, which the checks below answer like a field left blank.
std::string InputValue(GameObject* root, std::string_view path) {
    auto* field = engine::kit::Widget<engine::UIInput>(root, path);
    return field ? field->value() : std::string();
}

void DestroyNamed(const char* name) {
    if (GameObject* go = GameObject::Find(name))
        engine::Object::Destroy(go);
}

}  // namespace

// ---- create window ------------------------------------------------------------------------------------

namespace {
// It ends with a slash because child paths are appended directly. OpenCondition uses it for the
// modify window too, so both windows need the same tree below it.
constexpr const char* kBack = "Create_Guild_Back_Spr/";
constexpr const char* kName = "Create_Guild_Back_Spr/Info_Name_Back_Panel/Guild_Name_Back_Spr/Name_Input";
constexpr const char* kComment =
    "Create_Guild_Back_Spr/Guild_Comment_Title_Back_Panel/Guild_Comment_Back_Spr/Comment_Input";
}  // namespace

void pf_Create_Guild_Ctr::BindParts() {
    GameObject* root = gameObject();
    OnClick(Child(root, std::string(kBack) + "Create_Guild_Button"),
            engine::kit::WhileAlive(this, &pf_Create_Guild_Ctr::ClickCreate));
    OnClick(Child(root, "BG"), engine::kit::WhileAlive(this, &pf_Create_Guild_Ctr::ClickClose));
    TieInput(Child(root, kName));
    TieInput(Child(root, kComment));
    // The name and the introduction are one line each: a line break put in leaves the field.
    for (const char* path : {kName, kComment}) {
        auto* field = engine::kit::Widget<engine::UIInput>(root, path);
        if (!field)
            continue;
        // The handler holds a reference instead of the raw pointer, so it can tell when the field
        // is gone.
        engine::Ref<engine::UIInput> ref(field);
        engine::EventDelegate::Set(field->onChange, [ref] {
            engine::UIInput* input = ref.get();
            // This test also ends any repeat: if SetValue raises onChange again, the text has no
            // line break left and the handler returns.
            if (!input || input->value().find('\n') == std::string::npos)
                return;
            std::string kept = input->value();
            std::erase(kept, '\n');
            input->SetValue(std::move(kept));
        });
    }
    // The name given here is the key that BackOff uses later, so the two strings must stay equal.
    BackOn("ClickClose", &pf_Create_Guild_Ctr::ClickClose);
    OnClick(Child(root, std::string(kBack) + "Info_Concept_Back_Panel/Guild_Concept_Back_Spr"),
            engine::kit::WhileAlive(this, &pf_Create_Guild_Ctr::ClickConditionBox));
    OnClick(Child(root, std::string(kBack) + "Info_Join_Style_Back_Panel/Guild_Join_Style_Back_Spr"),
            engine::kit::WhileAlive(this, &pf_Create_Guild_Ctr::ClickConditionBox));
    // The second argument is the number of choices and tells the lists apart: 2 means join styles,
    // 3 means concepts. Both start on their first choice, so the stored numbers and the labels
    // agree before the player opens the popup.
    ApplyCondition(0, 2);
    ApplyCondition(0, 3);
}

namespace {

// The concept box opens the popup on the concepts, the join-style box on the join styles; the
// popup's confirm comes back to the window's ApplyCondition.
template <class Window>
void OpenCondition(Window* window, GameObject* box) {
    // Shared by the create and modify windows. Window must offer gameObject() and
    // ApplyCondition(int, int), and must hold the condition popup as a child.
    SoundManager::PlayEffect(922001);
    GameObject* root = window->gameObject();
    GameObject* popup = Child(root, "PF_Guild_condition");
    auto* condition = popup ? popup->GetComponent<PF_Guild_condition_Ctr>() : nullptr;
    if (!condition)
        return;
    // The pressed box is recognised by comparing it with the object found at the path, so these
    // paths must match the ones BindParts bound.
    const bool concept_ =
        box && box == Child(root, std::string(kBack) + "Info_Concept_Back_Panel/Guild_Concept_Back_Spr");
    const bool join = box && box == Child(root, std::string(kBack) +
                                                    "Info_Join_Style_Back_Panel/Guild_Join_Style_Back_Spr");
    if (concept_ || join) {
        // The window destroys the popup with itself, so the popup never outlives it.
        condition->InitPopup(concept_ ? GuildConditionKind::CONCEPT : GuildConditionKind::JOIN,
                             [window](int index, int count) { window->ApplyCondition(index, count); });
    }
    // Shown only after InitPopup, so the popup appears with its choices already set.
    popup->SetActive(true);
}

}  // namespace

void pf_Create_Guild_Ctr::ClickConditionBox(GameObject* box) {
    OpenCondition(this, box);
}

// Takes the popup's choice. The index counts from 0, while the stored number and the text key
// count from 1: (1, 3) sets concept_Num to 2 and shows "GUILD_CONCEPT2". An index or count outside
// the two known lists changes nothing.
void pf_Create_Guild_Ctr::ApplyCondition(int index, int itemCount) {
    GameObject* root = gameObject();
    if (itemCount == 3 && index >= 0 && index < 3) {
        concept_Num = index + 1;
        SetLabel(root, std::string(kBack) + "Info_Concept_Back_Panel/Guild_Concept_Back_Spr/Label",
                 Text("GUILD_CONCEPT" + std::to_string(index + 1)));
    } else if (itemCount == 2 && index >= 0 && index < 2) {
        join_Style_Num = index + 1;
        SetLabel(root, std::string(kBack) + "Info_Join_Style_Back_Panel/Guild_Join_Style_Back_Spr/Label",
                 Text("GUILD_JOIN_STYLE" + std::to_string(index + 1)));
    }
}

std::string pf_Create_Guild_Ctr::NameText() const {
    return InputValue(gameObject(), kName);
}
std::string pf_Create_Guild_Ctr::CommentText() const {
    return InputValue(gameObject(), kComment);
}

// Returns the text key of the first rule broken, or an empty string when the input may be sent.
// The order of the tests decides which message the player sees: if both texts fail the word check,
// the one about the introduction is shown. Lengths are UTF-16 units, so a Hangul syllable counts 1
// although it takes three bytes here, while an emoji outside the basic plane counts 2. A name
// passes with 2 to 10 units and an introduction with 2 to 30.
std::string pf_Create_Guild_Ctr::Refusal(const std::string& name, const std::string& comment) {
    const size_t nameLength = engine::Utf16Length(name), commentLength = engine::Utf16Length(comment);
    if (name.empty())
        return "POPUP_NOT_INPUT_GUILD_NAME_TXT";
    if (comment.empty())
        return "POPUP_INPUT_GUILD_INTRODUCE";
    if (!Common::WordCheck(comment))
        return "POPUP_NOT_INPUT_GUILD_INTRODUCE_NOT_TEXT";
    if (!Common::WordCheck(name))
        return "POPUP_NOT_INPUT_GUILD_NAME_NOT_TEXT";
    if (nameLength <= 1)
        return "POPUP_GUILD_NAME_POSSIBLE_FROM_2";
    if (commentLength <= 1)
        return "POPUP_GUILD_INTRODUCE_POSSIBLE_FROM_2";
    if (nameLength >= 11)
        return "POPUP_GUILD_NAME_MAX_10";
    if (commentLength >= 31)
        return "POPUP_30_OVER_GUILD_INTRODUCE";
    return std::string();
}

void pf_Create_Guild_Ctr::ClickCreate(GameObject* clicked) {
    EffectManager::Click(clicked);
    // One creation on its way at a time: it costs the founder gold.
    if (creating_)
        return;
    const std::string name = NameText(), comment = CommentText();
    // A name of 11 units, for example, comes back as "POPUP_GUILD_NAME_MAX_10"; the message is
    // shown, and creating_ stays false so the player can correct it.
    if (std::string refusal = Refusal(name, comment); !refusal.empty()) {
        Message(Text(refusal));
        return;
    }
    // Raised before the coroutine starts, so a second press finds it set. It also holds ClickClose
    // back until the routine ends.
    creating_ = true;
    StartCoroutine(CreateRoutine(name, comment));
}

// The texts are taken by value because the coroutine frame must own them: ClickCreate's locals are
// gone once the routine first waits.
engine::Routine pf_Create_Guild_Ctr::CreateRoutine(std::string name, std::string comment) {
    // Tells after the waits whether the window still exists.
    engine::Ref<pf_Create_Guild_Ctr> self(this);
    GuildDataManager* guild = GuildDataManager::Ins();
    if (!guild) {
        // Without this reset the window would accept neither another press nor a close.
        creating_ = false;
        co_return;
    }
    Wait(true);
    // Starts as a failed call, so a request that ends without calling back is treated as a lost
    // reply.
    int code = GuildDataManager::kCallFailed;
    co_await guild->Create_p_guild(name, concept_Num, join_Style_Num, comment, [&code](int c) { code = c; });
    // The new guild is read before the page is redrawn below, so that the page has its data to
    // show.
    if (guild->Get_Create_guild_Bool())
        co_await guild->GetGuildData();
    // A lost reply has been told and the guild read again: a guild the server made is the player's.
    if (guild->Get_Create_guild_Bool() || (code == GuildDataManager::kCallFailed && guild->MyMemberRow())) {
        // Passes self.get() rather than this, since the window may have gone during the waits; the
        // reference then gives null.
        if (GuildEventManager* bus = GuildEventManager::Ins())
            bus->PostNotification(GuildEventType::GUILD_CHATLOG_ALL, self.get(), {});
        // The hook may be unset, so it is tested before the call.
        if (auto& connect = GuildChatHooks::Ins().guildConnect)
            connect(true);
    }
    Wait(false);
    // The page is refreshed whatever the answer was, and before the test of self, because it does
    // not depend on this window.
    if (Guild_Page_Ctr* page = GuildPage()) {
        page->Update_LonGold();
        page->Init_Guild_Page();
    }
    // From here on the window's own members are used, so a destroyed window must stop.
    if (!self)
        co_return;
    // Reached after a refusal by the server as well: the window closes on any answer, and its back
    // entry goes first so that the list keeps no action for a destroyed object.
    BackOff("ClickClose");
    engine::Object::Destroy(gameObject());
}

void pf_Create_Guild_Ctr::ClickClose(GameObject*) {
    // The creation on its way ends with its routine, which closes the window once the answer is shown:
    // closed before, the answer (a guild the server made) would never reach the page.
    if (creating_)
        return;
    BackOff("ClickClose");
    SoundManager::PlayEffect(922001);
    engine::Object::Destroy(gameObject());
}

// ---- notice editor ------------------------------------------------------------------------------------

namespace {
constexpr const char* kNoticeInput = "Notice_Info_Back_Panel/Notice_Input_Back_Spr/Notice_Input";
}

void pf_Guild_Modify_Notice_Ctr::BindParts() {
    OnClick(Child(gameObject(), "BG"),
            engine::kit::WhileAlive(this, &pf_Guild_Modify_Notice_Ctr::ClickClose));
    OnClick(Child(gameObject(), "Notice_Info_Back_Panel/Notice_Btn_Spr"),
            engine::kit::WhileAlive(this, &pf_Guild_Modify_Notice_Ctr::ClickConfirm));
    TieInput(Child(gameObject(), kNoticeInput));
    BackOn("ClickClose", &pf_Guild_Modify_Notice_Ctr::ClickClose);
}

// Tests the notice in order and shows one message for the first rule it breaks. Only text that
// passes them all goes on to claim the press and start the request.
void pf_Guild_Modify_Notice_Ctr::ClickConfirm(GameObject* clicked) {
    ClickEffect(this, clicked);
    // The notice on its way takes no second save.
    if (saving_.busy())
        return;
    const std::string text = InputValue(gameObject(), kNoticeInput);
    if (text.empty()) {
        Message(Text("POPUP_INPUT_NOTICE"));
    } else if (!Common::WordCheckChat(text)) {
        Message(Text("NOT_TEXT"));
    } else if (engine::Utf16Length(text) >= 21) {
        Message(Text("POPUP_30_OVER_NOTICE"));
    } else if (auto hold = saving_.Take()) {
        // The hold moves into the routine, so the window counts as saving for as long as the
        // routine runs.
        StartCoroutine(NoticeRoutine(text, std::move(*hold)));
    }
}

// The hold is not read in the body. It is a parameter so that it lives in the coroutine frame and
// is given back when the frame goes, whichever return is taken; no flag has to be reset by hand.
engine::Routine pf_Guild_Modify_Notice_Ctr::NoticeRoutine(std::string text,
                                                          [[maybe_unused]] engine::kit::OnePress::Hold hold) {
    engine::Ref<pf_Guild_Modify_Notice_Ctr> self(this);
    GuildDataManager* guild = GuildDataManager::Ins();
    if (!guild)
        co_return;
    Wait(true);
    // Left empty when no code arrives, which is different from a code that reports a refusal.
    std::optional<int> code;
    co_await guild->Modify_p_guild_notice(guild->MyGuildUid(), text, [&code](int c) { code = c; });
    Wait(false);
    // A notice not taken may be the player's role taken away meanwhile, and a lost one may have been
    // taken: the page shows the guild as read again, not the lists it had.
    if (Have_Guild_Page_Ctr* page = HavePage()) {
        // Only a code other than 1 goes through Update_Info. Code 1, or no code at all, sets the
        // page up anew.
        if (code && *code != 1)
            page->Update_Info(nullptr);
        else
            page->Init_Have_Guild_Page();
    }
    // The page above needed no window, but the lines below do.
    if (!self)
        co_return;
    BackOff("ClickClose");
    engine::Object::Destroy(gameObject());
}

void pf_Guild_Modify_Notice_Ctr::ClickClose(GameObject* clicked) {
    BackOff("ClickClose");
    ClickEffect(this, clicked);
    engine::Object::Destroy(gameObject());
}

// ---- activity log -------------------------------------------------------------------------------------

void GuildActivityCtr::init() {
    GameObject* view = Child(gameObject(), "ScrollView");
    GameObject* table = Child(view, "Table");
    GameObject* shape = Child(table, "PF_Activity");
    const GuildDataManager* guild = GuildDataManager::Ins();
    if (!table || !shape || !guild || !guild->data_p_guild_activity_List)
        return;
    // Rows are matched to log lines by position and used again on later calls. With 3 rows in the
    // table and 5 lines, rows 0 to 2 are refilled and two are added; a later log of 2 lines fills
    // rows 0 and 1 and hides the other three.
    const auto& lines = *guild->data_p_guild_activity_List;
    for (size_t i = 0; i < lines.size(); ++i) {
        GameObject* row = i < static_cast<size_t>(table->transform()->childCount())
                              ? table->transform()->GetChild(static_cast<int>(i))->gameObject()
                              : engine::Instantiate(shape, table->transform());
        row->transform()->SetLocalScale(engine::Vector3::one);
        // A date heading marks the first line of a new day. For lines from days A, A, B only the
        // third gets one; the first line has no line before it and shows none.
        const bool showDate = i > 0 && engine::FormatDate(lines[i].activity_time, "MM:dd") !=
                                           engine::FormatDate(lines[i - 1].activity_time, "MM:dd");
        Show(row, "Date", showDate);
        // Filled even when the heading is hidden, so a row used again never keeps an old date.
        SetLabel(row, "Date/Label", engine::FormatDate(lines[i].activity_time, "yyyy.MM.dd"));
        SetLabel(row, "Activity/DateLabel", engine::FormatDate(lines[i].activity_time, "[HH:mm]"));
        SetLabel(row, "Activity/Label", lines[i].activity_text);
        Show(row, "Activity", true);
        row->SetActive(true);
    }
    // Rows past the log stay for a longer log later, out of sight.
    for (int i = static_cast<int>(lines.size()); i < table->transform()->childCount(); ++i)
        table->transform()->GetChild(i)->gameObject()->SetActive(false);
    // Laid out after rows were added, shown and hidden, so the table is arranged for the log as it
    // now stands.
    if (auto* grid = table->GetComponent<engine::UITable>())
        grid->Reposition();
    // Scrolling moves the view and its clip offset against each other. Both go back to zero
    // together; resetting one alone would leave the visible area shifted from the rows.
    view->transform()->SetLocalPosition(engine::Vector3::zero);
    if (auto* panel = view->GetComponent<engine::UIPanel>())
        panel->SetClipOffset({0, 0});
}

// ---- guild menu -----------------------------------------------------------------------------------------

void pf_Guild_Menu_Normal_Ctr::BindParts() {
    GameObject* root = gameObject();
    OnClick(Child(root, "BG"), engine::kit::WhileAlive(this, &pf_Guild_Menu_Normal_Ctr::ClickClose));
    OnClick(Child(root, "Guild_Menu_Back_Spr/Guild_Invitation_Button"),
            engine::kit::WhileAlive(this, &pf_Guild_Menu_Normal_Ctr::ClickInvitation));
    OnClick(Child(root, "Guild_Menu_Back_Spr/Guild_Secession_Button"),
            engine::kit::WhileAlive(this, &pf_Guild_Menu_Normal_Ctr::ClickSecession));
    OnClick(Child(root, "Guild_Menu_Back_Spr/Guild_Modify_Button"),
            engine::kit::WhileAlive(this, &pf_Guild_Menu_Normal_Ctr::ClickModify));
    OnClick(Child(root, "Guild_Menu_Back_Spr/Guild_Multi_Function_Button"),
            engine::kit::WhileAlive(this, &pf_Guild_Menu_Normal_Ctr::ClickMemberManagement));
    // Each handler below that closes the menu takes this entry off before it destroys the window.
    BackOn("ClickClose", &pf_Guild_Menu_Normal_Ctr::ClickClose);
}

// Fits the menu to the player's role. The master is found by comparing the guild's master uid with
// the current player, while the management button goes by the class in the player's own member
// row. Either record may be missing, and its buttons then stay hidden.
void pf_Guild_Menu_Normal_Ctr::Init_PF_Guild_Menu_Normal() {
    const GuildDataManager* guild = GuildDataManager::Ins();
    const p_guild* mine = guild ? guild->MyGuild() : nullptr;
    const p_guild_member* me = guild ? guild->MyMemberRow() : nullptr;
    const bool master = mine && mine->guild_master_uid == UserDataManager::CurrentPlayerUid();
    GameObject* back = Child(gameObject(), "Guild_Menu_Back_Spr");
    // Modifying and closing the guild belong to the master, so these two buttons are hidden from
    // other members. That is why their two places in the table below are equal.
    Show(back, "Guild_Modify_Button", master);
    Show(back, "Guild_Secession_Button", master);
    // The master's four buttons in two rows; anybody else's two side by side at mid height.
    struct Place {
        const char* button;
        engine::Vector3 master, other;
    };
    const Place places[] = {{"Guild_Multi_Function_Button", {-132, 130, 0}, {-132, 0, 0}},
                            {"Guild_Invitation_Button", {132, 130, 0}, {132, 0, 0}},
                            {"Guild_Modify_Button", {-132, -161, 0}, {-132, -161, 0}},
                            {"Guild_Secession_Button", {132, -161, 0}, {132, -161, 0}}};
    // For the master the invitation button goes to (132, 130); for other members it goes to (132,
    // 0). A button the template lacks is passed over.
    for (const Place& p : places)
        if (GameObject* button = Child(back, p.button))
            button->transform()->SetLocalPosition(master ? p.master : p.other);
    // The management page only for the roles that may act on members there.
    Show(back, "Guild_Multi_Function_Button", me && guild_rules::ManagesMembers(me->guild_classes));
    // The mark shows when at least one of the two lists holds an entry. It sits on the invitation
    // button because that button opens the window for requests and invitations.
    const bool waiting =
        guild && ((guild->data_p_guild_request_List && !guild->data_p_guild_request_List->empty()) ||
                  (guild->data_p_guild_invitation_List && !guild->data_p_guild_invitation_List->empty()));
    Show(back, "Guild_Invitation_Button/Check", waiting);
}

void pf_Guild_Menu_Normal_Ctr::ClickClose(GameObject* clicked) {
    BackOff("ClickClose");
    ClickEffect(this, clicked);
    engine::Object::Destroy(gameObject());
}

// Replaces the menu with the yes-or-no question. Init_Message must be called on the new window: it
// chooses between closing and leaving and fills the texts.
void pf_Guild_Menu_Normal_Ctr::ClickSecession(GameObject* clicked) {
    ClickEffect(this, clicked);
    if (GuildScene_Manager* scene = GuildScene_Manager::Ins())
        if (GameObject* ask = scene->MakeWindow("PF_Guild_Secession_YesNo_Pop"))
            if (auto* ctr = ask->GetComponent<pf_Guild_Secession_YesNo_Pop_Ctr>())
                ctr->Init_Message();
    BackOff("ClickClose");
    engine::Object::Destroy(gameObject());
}

void pf_Guild_Menu_Normal_Ctr::ClickModify(GameObject* clicked) {
    ClickEffect(this, clicked);
    if (GuildScene_Manager* scene = GuildScene_Manager::Ins())
        if (GameObject* window = scene->MakeWindow("PF_Modify_Guild"))
            if (auto* modify = window->GetComponent<pf_Modify_Guild_Ctr>())
                modify->Init_pf_Modify_Guild();
    BackOff("ClickClose");
    engine::Object::Destroy(gameObject());
}

void pf_Guild_Menu_Normal_Ctr::ClickInvitation(GameObject*) {
    SoundManager::PlayEffect(922001);
    if (GuildScene_Manager* scene = GuildScene_Manager::Ins())
        scene->MakeWindow("PF_Guild_Request_Invitation_List");
    BackOff("ClickClose");
    engine::Object::Destroy(gameObject());
}

void pf_Guild_Menu_Normal_Ctr::ClickMemberManagement(GameObject* clicked) {
    ClickEffect(this, clicked);
    if (Have_Guild_Page_Ctr* page = HavePage()) {
        // The page's working lists are prepared before a sort order is applied to them.
        page->Init_tmp_Lists();
        // The order chosen last time; the selector's change opens the page, even on the same order.
        if (engine::UIPopupList* selector = page->guild_Member_List_Popup_List;
            selector && !selector->items.empty()) {
            // The stored order is an index into the selector's items and may not fit them. With 4
            // items, a stored 7 or -1 falls back to 0, which exists because the list was found not
            // empty.
            int stored = engine::PlayerPrefs::GetInt(Have_Guild_Page_Ctr::kSortSetting, 0);
            if (stored < 0 || stored >= static_cast<int>(selector->items.size()))
                stored = 0;
            selector->SetValue(selector->items[static_cast<size_t>(stored)], false);
            page->Guild_Member_List_Change();
        } else {
            // Without a selector, or with one that has no items, there is no order to apply and
            // the page is opened directly.
            page->Init_Guild_Multi_Function_Page();
        }
    }
    BackOff("ClickClose");
    engine::Object::Destroy(gameObject());
}

// ---- member list window -----------------------------------------------------------------------------

void pf_Guild_Member_List_Ctr::BindParts() {
    OnClick(Child(gameObject(), "Guild_Secession_Button"),
            engine::kit::WhileAlive(this, &pf_Guild_Member_List_Ctr::ClickSecession));
    OnClick(Child(gameObject(), "BG"),
            engine::kit::WhileAlive(this, &pf_Guild_Member_List_Ctr::Click_Back_Button));
    OnClick(Child(gameObject(), "Guild_Invitation_Search_Button"),
            engine::kit::WhileAlive(this, &pf_Guild_Member_List_Ctr::ClickInvitationSearch));
    BackOn("Click_Back_Button", &pf_Guild_Member_List_Ctr::Click_Back_Button);
    // The rows are built as the last part of binding, so whoever makes the window need not call
    // this. Each call adds a full set of rows without removing earlier ones, so it has to run once
    // per window.
    Init_PF_Guild_Member_List();
}

// Opens the search for players to invite. The role is tested again here although the button is
// hidden from others, since the role may have changed after the window was filled.
void pf_Guild_Member_List_Ctr::ClickInvitationSearch(GameObject* clicked) {
    ClickEffect(this, clicked);
    const GuildDataManager* guild = GuildDataManager::Ins();
    const p_guild_member* me = guild ? guild->MyMemberRow() : nullptr;
    // One panel at a time; the server still decides whether the invitation may go.
    if (!me || !guild_rules::LeadsGuild(me->guild_classes) ||
        GameObject::Find("pf_Guild_Invitation_Search(Clone)"))
        return;
    GuildScene_Manager* scene = GuildScene_Manager::Ins();
    PrefabRef shape = PrefabManager::LoadTemplate(pf_Guild_Invitation_Search_Ctr::kTemplate);
    // Placed under the scene's centre anchor when there is one, otherwise made without a parent.
    if (scene && shape)
        engine::Instantiate(*shape, scene->anchorCenter ? scene->anchorCenter->transform() : nullptr,
                            engine::Vector3::zero, engine::Vector3::one);
}

void pf_Guild_Member_List_Ctr::Init_PF_Guild_Member_List() {
    const GuildDataManager* guild = GuildDataManager::Ins();
    if (!guild || !guild->data_p_guild_member_List)
        return;
    // Sorted as a copy, so the shared member list keeps its order for the other screens.
    tmp_Member_List = *guild->data_p_guild_member_List;
    // Lower class numbers come first, and within a class the latest connection comes first.
    // Members (class 2, time 5), (class 1, time 3), (class 2, time 9) end up as class 1, then
    // class 2 at time 9, then class 2 at time 5. Members equal in both keep the order they had.
    std::stable_sort(tmp_Member_List.begin(), tmp_Member_List.end(), [](const auto& a, const auto& b) {
        if (a.guild_classes != b.guild_classes)
            return a.guild_classes < b.guild_classes;
        return b.connect_datetime < a.connect_datetime;
    });
    // The bracketed prefix is a colour code for the label. The limit of 30 is written out here and
    // is also held by max_Member_Count in the search list, so the two have to change together.
    SetLabel(gameObject(), "Guild_Member_Count_Spr/Label",
             "[D5BEF3]" + std::to_string(tmp_Member_List.size()) + "/30");
    const p_guild_member* me = guild->MyMemberRow();
    Show(gameObject(), "Guild_Invitation_Search_Button", me && guild_rules::LeadsGuild(me->guild_classes));
    GameObject* table = Child(gameObject(), "Guild_Member_List_Scroll_View/Table");
    GameObject* shape = Child(table, "PF_Guild_Member");
    if (!table || !shape)
        return;
    // The row shape lies in the table itself and would otherwise show as an empty row. Copies
    // start inactive for the same reason, so each one is switched on below.
    shape->SetActive(false);
    // Collected after the sort, because the units come back in the order of these uids and are
    // matched to the members by index.
    std::vector<int> uids;
    for (const p_guild_member& m : tmp_Member_List)
        uids.push_back(m.guild_member_uid);
    // A lasting empty list lets the conditional below refer to an existing vector in both cases. A
    // temporary would make it produce a copy that dies with the statement, while the entries of
    // paired are dereferenced later in the loop.
    static const std::vector<p_unit> none;
    const auto paired = guild_rules::UnitsOfMembers(
        uids, guild->data_p_guild_member_Main_Unit_List ? *guild->data_p_guild_member_Main_Unit_List : none);
    for (size_t i = 0; i < tmp_Member_List.size(); ++i) {
        GameObject* row = engine::Instantiate(shape, table->transform());
        row->SetName("Member" + std::to_string(i));
        row->SetActive(true);
        auto* ctr = row->GetComponent<pf_Guild_Member_Ctr>();
        if (!ctr)
            ctr = row->AddComponent<pf_Guild_Member_Ctr>();
        // A member without a matching unit gets an empty optional, so the row is still made.
        ctr->Init_PF_Guild_Member(tmp_Member_List[i],
                                  paired[i] ? std::optional<p_unit>(*paired[i]) : std::nullopt);
    }
}

void pf_Guild_Member_List_Ctr::Click_Back_Button(GameObject*) {
    BackOff("Click_Back_Button");
    engine::Object::Destroy(gameObject());
}

void pf_Guild_Member_List_Ctr::ClickSecession(GameObject*) {
    SoundManager::PlayEffect(922001);
    const GuildDataManager* guild = GuildDataManager::Ins();
    const p_guild_member* me = guild ? guild->MyMemberRow() : nullptr;
    // A master cannot leave here and only gets the message; the guild menu's button is the way to
    // close the guild. A player without a member row goes on to the question.
    if (me && me->guild_classes == guild_role::MASTER) {
        Message(Text("POPUP_GUILD_MASTER_NOT_WITHDRAWAL"));
        return;
    }
    if (GuildScene_Manager* scene = GuildScene_Manager::Ins())
        if (GameObject* ask = scene->MakeWindow("PF_Guild_Secession_YesNo_Pop"))
            if (auto* ctr = ask->GetComponent<pf_Guild_Secession_YesNo_Pop_Ctr>())
                ctr->Init_Message();
}

// ---- leave or close ---------------------------------------------------------------------------------

void pf_Guild_Secession_YesNo_Pop_Ctr::BindParts() {
    OnClick(Child(gameObject(), "common_popup/Yes_Button_Spr"),
            engine::kit::WhileAlive(this, &pf_Guild_Secession_YesNo_Pop_Ctr::ClickYes));
    OnClick(Child(gameObject(), "common_popup/Cancel_Button_Spr"),
            engine::kit::WhileAlive(this, &pf_Guild_Secession_YesNo_Pop_Ctr::ClickCancel));
    // Both cancel buttons share one handler and so do the same clean-up.
    OnClick(Child(gameObject(), "Cancel_Btn"),
            engine::kit::WhileAlive(this, &pf_Guild_Secession_YesNo_Pop_Ctr::ClickCancel));
}

// Prepares the question and must be called by whoever makes the window. It binds the parts,
// settles whether this is a closure or a leave, fills the texts to match and puts the window on
// the back list, which BindParts does not do here.
void pf_Guild_Secession_YesNo_Pop_Ctr::Init_Message() {
    Parts();
    const GuildDataManager* guild = GuildDataManager::Ins();
    const p_guild_member* me = guild ? guild->MyMemberRow() : nullptr;
    // The kind is stored now because SecessionRoutine needs it after the answer, when the member
    // row that decides it may already be gone.
    secession_Kind =
        me && me->guild_classes == guild_role::MASTER ? SecessionKind::Closure : SecessionKind::Secession;
    const bool closure = secession_Kind == SecessionKind::Closure;
    const std::string verb = Text(closure ? "COMMON_CLOSURE" : "COMMON_SECESSION");
    SetLabel(gameObject(), "common_popup/Title", Text("QUICK_MOVE_GUILD") + " " + verb);
    SetLabel(gameObject(), "common_popup/lb_message",
             Text(closure ? "GUILD_CLOSE_QUESTION" : "GUILD_WITHDRAWAL_24_HOUR_QUESTION"));
    SetLabel(gameObject(), "common_popup/Yes_Button_Spr/Label", verb);
    BackOn("ClickCancel", &pf_Guild_Secession_YesNo_Pop_Ctr::ClickCancel);
}

void pf_Guild_Secession_YesNo_Pop_Ctr::ClickCancel(GameObject* clicked) {
    BackOff("ClickCancel");
    ClickEffect(this, clicked);
    engine::Object::Destroy(gameObject());
}

void pf_Guild_Secession_YesNo_Pop_Ctr::ClickYes(GameObject* clicked) {
    ClickEffect(this, clicked);
    if (sending_)
        return;
    // Blocks a second request while one is under way. SecessionRoutine clears it once the answer
    // is in, so a refused player can press again.
    sending_ = true;
    StartCoroutine(SecessionRoutine());
}

// Sends the leave or closure and then takes one of two ways. If the player is still a member, a
// message may be shown and the window stays open for another try. If the player is out, the member
// lists are emptied, the page is redrawn, the window beneath is removed, chat is disconnected and
// this window closes.
engine::Routine pf_Guild_Secession_YesNo_Pop_Ctr::SecessionRoutine() {
    engine::Ref<pf_Guild_Secession_YesNo_Pop_Ctr> self(this);
    GuildDataManager* guild = GuildDataManager::Ins();
    if (!guild)
        co_return;
    const p_guild_member* me = guild->MyMemberRow();
    // Copied before the request: the row may be replaced or removed during the wait, and the
    // closing message still needs the name.
    const std::string guildName = me ? me->guild_name : std::string();
    // Empty until a code arrives, so no answer at all can be told from each real code.
    std::optional<int> heard;
    Wait(true);
    co_await guild->Secession_p_guild([&heard](int code) { heard = code; });
    Wait(false);
    // Everything below belongs to the window, beginning with its flag.
    if (!self)
        co_return;
    sending_ = false;
    // A lost reply has been told and the guild read again: the server may have let the player go.
    const bool gone = heard == GuildDataManager::kCallFailed && !guild->MyMemberRow();
    // An empty optional also differs from 1, so a request without any code counts as not accepted
    // and takes this branch.
    if (heard != 1 && !gone) {
        // The player is still a member: the lists, the page and the chat channel stay as they were.
        if (heard == -2) {
            Message(Text("POPUP_STAY_GUILD_MEMBER"));
        } else if (heard == -3) {
            Message(Text("GVE_OPEN_DESTROY_IMPOSSIBLE"));
        } else if (heard && heard != GuildDataManager::kCallFailed) {
            // Any other refusal gets a general message. A lost reply, or no code at all, adds no
            // message here.
            Message(Text("GUILD_SECESSION_REFUSED"));
        }
        co_return;
    }
    // Emptied before the page is set up again, because OwnGuildUid reads the first member row and
    // would still report the guild just left.
    if (guild->data_p_guild_member_List)
        guild->data_p_guild_member_List->clear();
    if (guild->data_p_guild_member_Main_Unit_List)
        guild->data_p_guild_member_Main_Unit_List->clear();
    if (Guild_Page_Ctr* page = GuildPage())
        page->Init_Guild_Page();
    const bool closure = secession_Kind == SecessionKind::Closure;
    BackOff("ClickCancel");
    if (closure) {
        // A closure is asked for from the guild menu and a leave from the member list, so the kind
        // tells which window may still lie beneath. Finding none is fine and nothing happens.
        DestroyNamed("pf_Guild_Menu_Normal(Clone)");
    } else if (GameObject* list = GameObject::Find("pf_Guild_Member_List(Clone)")) {
        if (auto* ctr = list->GetComponent<pf_Guild_Member_List_Ctr>())
            PopBack(ctr, "Click_Back_Button");
        engine::Object::Destroy(list);
    }
    Message(guildName + " " + Text(closure ? "POPUP_GUILD_CLOSE" : "POPUP_GUILD_SECESSION"));
    // The guild's channel hears of the leave from the server itself, which accepted it.
    if (auto& connect = GuildChatHooks::Ins().guildConnect)
        connect(false);
    engine::Object::Destroy(gameObject());
}

// ---- modify window ------------------------------------------------------------------------------------

namespace {
constexpr const char* kModifyComment =
    "Create_Guild_Back_Spr/Guild_Comment_Title_Back_Panel/Guild_Comment_Back_Spr/Comment_Input";
}  // namespace

void pf_Modify_Guild_Ctr::BindParts() {
    GameObject* root = gameObject();
    TieInput(Child(root, kModifyComment));
    // Gives both choices a number and a label first; Init_pf_Modify_Guild then puts the guild's
    // own values over them.
    ApplyCondition(0, 2);
    ApplyCondition(0, 3);
    OnClick(Child(root, "Create_Guild_Back_Spr/Info_Concept_Back_Panel/Guild_Concept_Back_Spr"),
            engine::kit::WhileAlive(this, &pf_Modify_Guild_Ctr::ClickConditionBox));
    OnClick(Child(root, "Create_Guild_Back_Spr/Info_Join_Style_Back_Panel/Guild_Join_Style_Back_Spr"),
            engine::kit::WhileAlive(this, &pf_Modify_Guild_Ctr::ClickConditionBox));
    OnClick(Child(root, "Create_Guild_Back_Spr/Create_Guild_Button"),
            engine::kit::WhileAlive(this, &pf_Modify_Guild_Ctr::ClickModify));
    OnClick(Child(root, "BG"), engine::kit::WhileAlive(this, &pf_Modify_Guild_Ctr::ClickClose));
}

// Has the same signature and the same 0-to-1 shift as in the create window, because OpenCondition
// calls it on either one. For example, (0, 2) sets join_Style_Num to 1 and shows
// "GUILD_JOIN_STYLE1".
void pf_Modify_Guild_Ctr::ApplyCondition(int index, int itemCount) {
    GameObject* root = gameObject();
    if (itemCount == 3 && index >= 0 && index < 3) {
        concept_Num = index + 1;
        SetLabel(root, "Create_Guild_Back_Spr/Info_Concept_Back_Panel/Guild_Concept_Back_Spr/Label",
                 Text("GUILD_CONCEPT" + std::to_string(index + 1)));
    } else if (itemCount == 2 && index >= 0 && index < 2) {
        join_Style_Num = index + 1;
        SetLabel(root, "Create_Guild_Back_Spr/Info_Join_Style_Back_Panel/Guild_Join_Style_Back_Spr/Label",
                 Text("GUILD_JOIN_STYLE" + std::to_string(index + 1)));
    }
}

void pf_Modify_Guild_Ctr::ClickConditionBox(GameObject* box) {
    OpenCondition(this, box);
}

// Loads the player's guild into the window. Whoever makes the window has to call it, as it also
// records the guild's uid for the request and puts the window on the back list.
void pf_Modify_Guild_Ctr::Init_pf_Modify_Guild() {
    // Binding comes first, because BindParts applies the first choices and would overwrite the
    // guild's values if it ran after them.
    Parts();
    concept_Num = join_Style_Num = 9999;
    const GuildDataManager* guild = GuildDataManager::Ins();
    const p_guild* mine = guild && guild->data_p_guild_List && !guild->data_p_guild_List->empty()
                              ? &guild->data_p_guild_List->front()
                              : nullptr;
    if (mine) {
        GameObject* root = gameObject();
        SetLabel(root, "Create_Guild_Back_Spr/Info_Name_Back_Panel/Guild_Name_Back_Spr/Label",
                 mine->guild_name);
        guild_Uid = mine->guild_uid;
        // Only a concept from 1 to 3 has a text key here, so another value is neither stored nor
        // shown.
        if (mine->guild_concept >= 1 && mine->guild_concept <= 3) {
            concept_Num = mine->guild_concept;
            SetLabel(root, "Create_Guild_Back_Spr/Info_Concept_Back_Panel/Guild_Concept_Back_Spr/Label",
                     Text("GUILD_CONCEPT" + std::to_string(concept_Num)));
        }
        if (mine->guild_join_style >= 1 && mine->guild_join_style <= 3) {
            join_Style_Num = mine->guild_join_style;
            SetLabel(root, "Create_Guild_Back_Spr/Info_Join_Style_Back_Panel/Guild_Join_Style_Back_Spr/Label",
                     Text("GUILD_JOIN_STYLE" + std::to_string(join_Style_Num)));
        }
        if (auto* input = engine::kit::Widget<engine::UIInput>(root, kModifyComment))
            input->SetValue(mine->guild_comment);
        // The label is written as well as the field's value, since ClickModify reads the
        // introduction from the label.
        SetLabel(root, std::string(kModifyComment) + "/Label", mine->guild_comment);
    }
    BackOn("ClickClose", &pf_Modify_Guild_Ctr::ClickClose);
}

// Checks the introduction character by character and returns the text key of the first rule
// broken, or an empty string. Allowed are ASCII letters, digits, white space, the listed signs and
// complete Hangul syllables. The text is UTF-8, so the loop moves on 1 byte for ASCII and 3 for a
// syllable.
std::string pf_Modify_Guild_Ctr::Refusal(const std::string& comment) {
    if (comment.empty())
        return "POPUP_INPUT_GUILD_INTRODUCE";
    static constexpr std::string_view kSigns = "_~!#$%^&*()=+|\\/:;?<>',.-{}[]@\"`";
    for (size_t i = 0; i < comment.size();) {
        // Made unsigned because std::isalnum and std::isspace have undefined behaviour for
        // negative values, which a plain char can hold.
        const auto c = static_cast<unsigned char>(comment[i]);
        if (c < 0x80) {
            if (!std::isalnum(c) && !std::isspace(c) &&
                kSigns.find(static_cast<char>(c)) == std::string_view::npos)
                return "POPUP_NOT_INPUT_GUILD_INTRODUCE_SPECIAL";
            ++i;
            continue;
        }
        // Only a lead byte of the form 1110xxxx, which starts a three-byte character, goes on.
        // Two-byte letters such as é and four-byte emoji are refused. The second test keeps the
        // reads below inside the string when the text ends early.
        if ((c & 0xF0) != 0xE0 || i + 2 >= comment.size())
            return "POPUP_NOT_INPUT_GUILD_INTRODUCE_SPECIAL";
        // Joins 4, 6 and 6 payload bits into the code point. The bytes EA B0 80 give 0xA000 |
        // 0xC00 | 0, which is 0xAC00, the first Hangul syllable.
        const unsigned cp = ((c & 0x0Fu) << 12) |
                            ((static_cast<unsigned char>(comment[i + 1]) & 0x3Fu) << 6) |
                            (static_cast<unsigned char>(comment[i + 2]) & 0x3Fu);
        // The range covers whole syllables only. A single letter such as U+3131 (bytes E3 84 B1)
        // lies below it and is refused.
        if (cp < 0xAC00 || cp > 0xD7A3)
            return "POPUP_NOT_INPUT_GUILD_INTRODUCE_SPECIAL";
        i += 3;
    }
    // Measured after the character test, so a text that is too long and also holds a forbidden
    // character gets the message about the character. Each character accepted above is one UTF-16
    // unit, so the limits mean 2 to 30 characters.
    const size_t length = engine::Utf16Length(comment);
    if (length <= 1)
        return "POPUP_GUILD_INTRODUCE_POSSIBLE_FROM_2";
    if (length >= 31)
        return "POPUP_30_OVER_GUILD_INTRODUCE";
    return {};
}

void pf_Modify_Guild_Ctr::ClickModify(GameObject* clicked) {
    if (EffectManager* effects = EffectManager::Ins(); effects && clicked)
        StartCoroutine(effects->ClickButton(clicked));
    if (sending_)
        return;
    // Takes the text from the input's label, which TieInput connects to the field and
    // Init_pf_Modify_Guild fills at the start.
    const std::string comment = LabelText(gameObject(), std::string(kModifyComment) + "/Label");
    if (const std::string refusal = Refusal(comment); !refusal.empty()) {
        Message(Text(refusal));
        return;
    }
    // Set only once the text has passed, so a refused introduction can be corrected and sent
    // again.
    sending_ = true;
    StartCoroutine(ModifyRoutine(comment));
}

// Owns its copy of the text, as the caller's string is gone after the first wait.
engine::Routine pf_Modify_Guild_Ctr::ModifyRoutine(std::string comment) {
    GuildDataManager* guild = GuildDataManager::Ins();
    if (!guild)
        co_return;
    Wait(true);
    co_await guild->Modify_p_guild(guild_Uid, concept_Num, join_Style_Num, comment);
    // The guild is read again whatever the server answered, and before the page is redrawn, so the
    // page shows what the server holds rather than what was typed.
    co_await guild->GetGuildData();
    if (Guild_Page_Ctr* page = GuildPage()) {
        page->Update_LonGold();
        page->Init_Guild_Page();
    }
    Wait(false);
    BackOff("ClickClose");
    engine::Object::Destroy(gameObject());
}

void pf_Modify_Guild_Ctr::ClickClose(GameObject*) {
    // Removes the entry Init_pf_Modify_Guild made; the name must match the one given there.
    BackOff("ClickClose");
    engine::Object::Destroy(gameObject());
}
