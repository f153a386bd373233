/*
 * Fills and runs the profile popup for the player or for someone else, with otherPlayerUid at 0
 * marking the player's own. Both fills draw the card and labels, then go through RegisterClose,
 * which holds the room's touches and registers the back action; Close undoes both and destroys the
 * popup. Changing the representative, saving the about-me text and editing the black list run as
 * coroutines, each behind a guard that refuses a second run. The first two end by filling the
 * popup again from the managers' data, so the labels are not patched by hand.
 */
#include "social/profile/pf_MyProfile_Ctr.h"

#include "engine/ui/ScreenKit.h"

#include "app/lobby/Topinfo_Moonkindle_Ctr.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/core/Singleton.h"
#include "engine/core/Template.h"
#include "engine/text/Clipboard.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "features/arena/ArenaEventManager.h"
#include "social/chat/FriendDataManager.h"
#include "social/profile/ProfileRoomInput.h"
#include "social/profile/ProfileWord.h"
#include "social/profile/RepresentChar_Select_Obj_Ctr.h"
#include "social/profile/pf_MyProfile_Ctr2.h"
#include "units/UnitDataManager.h"

// One set of hooks serves every popup. A hook may be left unset, so callers test it before the
// call.
ProfileHooks& pf_MyProfile_Ctr::Hooks() {
    static ProfileHooks hooks;
    return hooks;
}

// Both fills set filled, so a popup already filled for another player is not overwritten with the
// player's own data when Start runs.
void pf_MyProfile_Ctr::Start() {
    // Made by the top bar's profile button without a fill: it shows the player's own profile.
    if (!filled)
        Init_My_Profile();
}

// Covers a popup destroyed without going through Close or with a sub-panel still open: its back
// actions are taken off by the names they were registered under. With no scene manager standing
// there is nothing to take them off from.
void pf_MyProfile_Ctr::OnDestroy() {
    if (engine::Singleton<SceneManager>::Existing()) {
        BackOff("Close");
        BackOff("Click_Represent_Char_Ok");
        BackOff("Close_Word_Input");
    }
}

std::string pf_MyProfile_Ctr::LabelText(std::string_view path) const {
    return engine::kit::LabelText(gameObject(), path);
}

void pf_MyProfile_Ctr::BindParts() {
    engine::kit::BindClick(gameObject(), "LockSprite", this, &pf_MyProfile_Ctr::Close);
    engine::kit::BindClick(gameObject(), "ButtonRepresentChar", this,
                           &pf_MyProfile_Ctr::Click_Represent_Char);
    engine::kit::BindClick(gameObject(), "ButtonAboutMe", this, &pf_MyProfile_Ctr::Click_About_Me);
    engine::kit::BindClick(gameObject(), "ButtonCopyID", this, &pf_MyProfile_Ctr::Click_Copy_ID);
    engine::kit::BindClick(gameObject(), "ButtonProfilePage", this, &pf_MyProfile_Ctr::Click_Profile_Page);
    engine::kit::BindClick(gameObject(), "Word_Input_Obj/OK_Button_Spr", this,
                           &pf_MyProfile_Ctr::Click_Word_Input_Ok);
    engine::kit::BindClick(gameObject(), "Word_Input_Obj/BG", this, &pf_MyProfile_Ctr::Close_Word_Input);
    engine::kit::BindClick(gameObject(), "RepresentChar_Select_Obj/OK_Button_Spr", this,
                           &pf_MyProfile_Ctr::Click_Represent_Char_Ok);
    engine::kit::BindClick(gameObject(), "ButtonBlackList", this, &pf_MyProfile_Ctr::Click_Black_List);
    // Each change in the field is copied into typed_ through SetWordInput, and the OK button reads
    // typed_ rather than the field. The handler holds references, not bare pointers, and does
    // nothing once the popup or the field is gone.
    if (auto* input = engine::kit::Widget<engine::UIInput>(gameObject(),
                                                           "Word_Input_Obj/Word_Input_Back_Spr/Word_Input")) {
        engine::Ref<engine::UIInput> field(input);
        engine::Ref<pf_MyProfile_Ctr> self(this);
        engine::EventDelegate::Add(input->onChange, [self, field] {
            auto* me = self.get();
            auto* typed = field.get();
            if (me && typed)
                me->SetWordInput(typed->value());
        });
    }
}

// The flag makes a repeated call do nothing, which matters because each refill comes through here.
// If an unpaused room were held twice, the second call would read the popup's own pause as the
// earlier state, and closing would leave the room paused. For the same reason the old state is
// read before SetPaused(true).
void pf_MyProfile_Ctr::HoldRoom() {
    const SceneManager* scenes = engine::Singleton<SceneManager>::Existing();
    if (holdingRoom_ || !scenes || scenes->s_currentScene != SceneManager::S_MYROOM_SCENE ||
        !ProfileRoomInput::Ins().Stands())
        return;
    holdingRoom_ = true;
    roomPausedBefore_ = ProfileRoomInput::Ins().Paused();
    // The page that may take the popup's place gives the room back what the bar keeps.
    if (Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get())
        bar->originPauseInput = roomPausedBefore_;
    ProfileRoomInput::Ins().SetPaused(true);
}

// Puts back the recorded state instead of simply unpausing, so a room that was already paused
// stays paused. Without a hold it touches nothing.
void pf_MyProfile_Ctr::ReleaseRoom() {
    if (!holdingRoom_)
        return;
    holdingRoom_ = false;
    ProfileRoomInput::Ins().SetPaused(roomPausedBefore_);
}

void pf_MyProfile_Ctr::RegisterClose() {
    HoldRoom();
    if (engine::Singleton<SceneManager>::Existing()) {
        BackOn("Close", [](pf_MyProfile_Ctr* me, engine::GameObject*) { me->Close(); });
    }
}

namespace {

// An empty text is replaced for display only; the stored text stays empty.
std::string AboutMe(const std::string& text) {
    return text.empty() ? TextTranslator::GetText("POPUP_INPUT_ABOUT_ME_NOTICE") : text;
}

// Uses the selector's own drawing helpers, so the popup's card and the slots in the list follow
// the same picture and frame rules.
void Card(engine::GameObject* popup, int picture, int link, int rareType, int branch) {
    engine::GameObject* slot = engine::kit::Child(popup, "RUnit_Slot");
    if (!slot)
        return;
    RepresentChar_Select_Obj_Ctr::Set_Card_Picture(slot, picture, link);
    RepresentChar_Select_Obj_Ctr::Set_Rare_Frame(slot, rareType);
    if (auto* mark = engine::kit::Widget<engine::UISprite>(slot, "Branch"))
        mark->SetSpriteName(std::to_string(branch));
}

}  // namespace

// Also serves as the refresh after a change or a save, so it must be able to run repeatedly on the
// same popup. It reads what the managers hold at that moment and asks the server for nothing.
void pf_MyProfile_Ctr::Init_My_Profile() {
    filled = true;
    otherPlayerUid = 0;
    Parts();
    UserDataManager* users = engine::Singleton<UserDataManager>::Existing();
    const UnitDataManager* units = engine::Singleton<UnitDataManager>::Existing();
    if (units && units->p_Main_Unit && users) {
        for (const p_unit& unit : units->p_Unit_List) {
            // The representative is the first main unit, and its row must match both the unit's
            // uid and the player's. When no row matches, the card keeps what it showed.
            if (unit.unit_uid == units->p_Main_Unit->unit1_uid && unit.player_uid == users->player_uid) {
                Card(gameObject(), unit.origin_id, unit.link, unit.rare_type, unit.branch);
            }
        }
    }
    // Null when the user manager or its data is not there yet; the name is then blank, the id
    // reads "ID : 0" and the about-me label shows the input notice.
    const UserData* data = users && users->userData ? &*users->userData : nullptr;
    engine::kit::SetLabel(gameObject(), "Name/Label", data ? data->player_nickName : std::string());
    const auto& guild = Hooks().guildName;
    const std::optional<std::string> name = guild ? guild() : std::nullopt;
    engine::kit::SetLabel(gameObject(), "Guild/Label", name ? *name : TextTranslator::GetText("INDEPENDENT"));
    shownPlayerId_ = data ? data->player_id : 0;
    engine::kit::SetLabel(gameObject(), "UID/Label", "ID : " + std::to_string(shownPlayerId_));
    engine::kit::SetLabel(gameObject(), "AboutMe/Label",
                          AboutMe(data ? data->player_aboutme : std::string()));
    RegisterClose();
    engine::kit::Show(gameObject(), "Word_Input_Obj", false);
    wordInputOpen = false;
}

// Two different numbers come in: profile.player_id is what the popup shows and copies, while
// playerUid is what the black list is asked and changed with. They must not be swapped.
void pf_MyProfile_Ctr::Init_My_Profile(const UserData& profile, const std::optional<std::string>& guildName,
                                       int playerUid) {
    filled = true;
    Parts();
    otherPlayerUid = playerUid;
    Card(gameObject(), profile.unit_id, profile.unit_link, profile.unit_rare, profile.unit_branch);
    engine::kit::SetLabel(gameObject(), "Name/Label", profile.player_nickName);
    engine::kit::SetLabel(gameObject(), "Guild/Label",
                          guildName ? *guildName : TextTranslator::GetText("INDEPENDENT"));
    shownPlayerId_ = profile.player_id;
    engine::kit::SetLabel(gameObject(), "UID/Label", "ID : " + std::to_string(shownPlayerId_));
    engine::kit::SetLabel(gameObject(), "AboutMe/Label", AboutMe(profile.player_aboutme));
    RegisterClose();
    engine::kit::Show(gameObject(), "Word_Input_Obj", false);
    // The own actions would act on the player's data, not on the profile shown, so they are hidden
    // and the black-list button takes their place.
    engine::kit::Show(gameObject(), "ButtonRepresentChar", false);
    engine::kit::Show(gameObject(), "ButtonAboutMe", false);
    engine::kit::Show(gameObject(), "ButtonProfilePage", false);
    engine::kit::Show(gameObject(), "ButtonBlackList", true);
    Black_List_Label_Update();
}

// The room gets its touches back before the popup is destroyed, since the remembered state lives
// in this object. After a handover to the page the hold flag is already off and the release does
// nothing.
void pf_MyProfile_Ctr::Close() {
    ReleaseRoom();
    if (engine::Singleton<SceneManager>::Existing())
        BackOff("Close");
    engine::Object::Destroy(gameObject());
}

// The label follows the friend data, so it is read again after each change. Without a friend
// manager it offers to add.
void pf_MyProfile_Ctr::Black_List_Label_Update() {
    const FriendDataManager* friends = engine::Singleton<FriendDataManager>::Existing();
    const bool listed = friends && friends->Blocked(otherPlayerUid);
    engine::kit::SetLabel(gameObject(), "ButtonBlackList/Label",
                          TextTranslator::GetText(listed ? "REMOVE_BLACK_LIST" : "ADD_BLACK_LIST"));
}

// Removing starts at once, while adding asks first. Without a question hook, adding does nothing.
void pf_MyProfile_Ctr::Click_Black_List() {
    if (blackListChanging_)
        return;
    const FriendDataManager* friends = engine::Singleton<FriendDataManager>::Existing();
    if (friends && friends->Blocked(otherPlayerUid)) {
        blackListChanging_ = true;
        StartCoroutine(Remove_Black_List());
        return;
    }
    if (const auto& ask = Hooks().question) {
        ask(TextTranslator::GetText("ADD_BLACK_LIST_EXPLAIN"),
            engine::kit::WhileAlive(this, [](pf_MyProfile_Ctr* me) {
                // The flag is not set while the question is open, so a refusal leaves the button
                // usable. It is tested again here because another change may have started before
                // the answer came.
                if (me->blackListChanging_)
                    return;
                me->blackListChanging_ = true;
                me->StartCoroutine(me->Add_Black_List());
            }));
    }
}

// Holds the button's flag until the request returns, then reads the label from the friend data
// instead of assuming that the block went through.
engine::Routine pf_MyProfile_Ctr::Add_Black_List() {
    co_await FriendDataManager::Ins()->AddBlackList(otherPlayerUid);
    blackListChanging_ = false;
    Black_List_Label_Update();
}

// The counterpart of Add_Black_List: the flag is cleared after the wait and the label again shows
// what the friend data says.
engine::Routine pf_MyProfile_Ctr::Remove_Black_List() {
    co_await FriendDataManager::Ins()->RemoveBlackList(otherPlayerUid);
    blackListChanging_ = false;
    Black_List_Label_Update();
}

void pf_MyProfile_Ctr::Click_Profile_Page() {
    if (otherPlayerUid != 0)
        return;  // only the player's own profile has a page
    PrefabRef shape = PrefabManager::LoadTemplate("Prefab/Common/pf_MyProfilePage");
    engine::Transform* parent = transform()->parent();
    // Checked before anything changes, so when the page cannot be made the popup stays open and
    // keeps its hold on the room.
    if (!shape || !parent)
        return;
    engine::GameObject* page =
        engine::Instantiate(*shape, parent, engine::Vector3::zero, engine::Vector3::one);
    auto* ctr = page->GetComponent<pf_MyProfile_Ctr2>();
    if (!ctr)
        ctr = page->AddComponent<pf_MyProfile_Ctr2>();
    // The page is filled while this popup still stands. Dropping the flag afterwards keeps Close
    // from unpausing the room under the new page; the earlier state was left in the top bar's
    // originPauseInput by HoldRoom.
    ctr->Init_My_Profile();
    holdingRoom_ = false;  // the page holds the room now, and gives it back as it closes
    Close();
}

void pf_MyProfile_Ctr::Click_Copy_ID() {
    // Copies the bare number, without the "ID : " the label puts before it.
    engine::Clipboard::Set(std::to_string(shownPlayerId_));
}

// The back action registered here is the same as the OK button's, so going back confirms the
// current pick instead of discarding it.
void pf_MyProfile_Ctr::Click_Represent_Char() {
    engine::GameObject* panel = engine::kit::Child(gameObject(), "RepresentChar_Select_Obj");
    if (!panel)
        return;
    if (engine::Singleton<SceneManager>::Existing()) {
        BackOn("Click_Represent_Char_Ok",
               [](pf_MyProfile_Ctr* me, engine::GameObject*) { me->Click_Represent_Char_Ok(); });
    }
    panel->SetActive(true);
    selectorOpen = true;
    auto* selector = panel->GetComponent<RepresentChar_Select_Obj_Ctr>();
    if (!selector)
        selector = panel->AddComponent<RepresentChar_Select_Obj_Ctr>();
    // Runs at each opening, so the panel starts with all toggles on and no pick, whatever was left
    // from the last time.
    selector->UISetting();
}

void pf_MyProfile_Ctr::Click_Represent_Char_Ok() {
    if (engine::Singleton<SceneManager>::Existing())
        BackOff("Click_Represent_Char_Ok");
    // changing_ stays set until the coroutine has its answers, so a second OK cannot send a set
    // built from a table that is about to change.
    if (changing_)
        return;  // one change at a time
    StartCoroutine(Change_Represent_Char());
}

// Sends the picked unit as first main unit, reads the set back and redraws. Without a pick nothing
// is sent, but the set is still read and the popup refilled.
engine::Routine pf_MyProfile_Ctr::Change_Represent_Char() {
    engine::GameObject* panel = engine::kit::Child(gameObject(), "RepresentChar_Select_Obj");
    auto* selector = panel ? panel->GetComponent<RepresentChar_Select_Obj_Ctr>() : nullptr;
    // The pick is taken out before the first wait, because opening the panel again meanwhile would
    // clear it.
    const std::optional<int> picked = selector ? selector->PickedUid() : std::nullopt;
    if (panel)
        panel->SetActive(false);
    selectorOpen = false;
    changing_ = true;
    // The popup can be destroyed during the waits below. This reference is tested before any
    // member is touched again; the results wait in locals of the coroutine until then.
    engine::Ref<pf_MyProfile_Ctr> self(this);
    UnitDataManager* units = UnitDataManager::Ins();
    bool accepted = false;
    std::optional<p_main_unit> sent;
    if (picked && units) {
        // The pick becomes the first main unit; the other four keep their places, and a pick taken
        // from one of them leaves its place to the unit it replaces.
        p_main_unit main = units->p_Main_Unit.value_or(p_main_unit{});
        // With places 11, 22, 33, 44, 55, picking 33 gives 33, 22, 11, 44, 55, so no unit stands
        // twice. Picking 99, which is in none of them, gives 99, 22, 33, 44, 55 and 11 drops out.
        // Picking 11 changes nothing, yet the set is still sent.
        std::array<int, 5> places = {main.unit1_uid, main.unit2_uid, main.unit3_uid, main.unit4_uid,
                                     main.unit5_uid};
        for (std::size_t i = 1; i < places.size(); ++i) {
            if (places[i] == *picked)
                places[i] = places[0];
        }
        places[0] = *picked;
        // Starts from a copy of the whole row, so whatever it holds besides the five uids is kept
        // if this set is put into the table below.
        sent = main;
        sent->unit1_uid = places[0];
        sent->unit2_uid = places[1];
        sent->unit3_uid = places[2];
        sent->unit4_uid = places[3];
        sent->unit5_uid = places[4];
        auto change =
            units->change_p_main_unit(places[0], places[1], places[2], places[3], places[4], &accepted);
        co_await std::move(change);
    }
    bool read = false;
    // Read back whether or not the change was accepted, so a refused change also ends with the
    // server's set on screen.
    if (units) {
        auto reread = units->Get_p_main_unit(&read);
        co_await std::move(reread);
    }
    if (!self)
        co_return;
    changing_ = false;
    if (accepted && !read && units) {
        // The server holds what it accepted: the list keeps that set, never the one it replaced,
        // and the player hears that it could not be confirmed.
        units->p_Main_Unit = sent;
        if (const auto& popup = Hooks().touchPopup)
            popup(TextTranslator::GetText("NETWORK_ERROR"));
    }
    // Comes after the table has its final value, since the card is drawn from p_Main_Unit. The top
    // bar and the arena are told after that for the same reason.
    Init_My_Profile();
    if (const auto& bar = Hooks().refreshTopBar)
        bar();
    // Opened over the arena, whose main page shows the representative: it draws the new one.
    if (const SceneManager* scenes = engine::Singleton<SceneManager>::Existing();
        scenes && scenes->s_currentScene == SceneManager::S_ARENA_SCENE)
        if (ArenaEventManager* bus = ArenaEventManager::Ins())
            bus->PostNotification(ArenaEventType::REFRESH_TOP_UNIT_SPR, this);
}

// The input opens empty rather than with the saved text, so the player types the whole text anew.
void pf_MyProfile_Ctr::Click_About_Me() {
    if (engine::Singleton<SceneManager>::Existing()) {
        BackOn("Close_Word_Input", [](pf_MyProfile_Ctr* me, engine::GameObject*) { me->Close_Word_Input(); });
    }
    engine::kit::Show(gameObject(), "Word_Input_Obj", true);
    wordInputOpen = true;
    engine::kit::SetLabel(gameObject(), "Word_Input_Obj/Word_Input_Name_Label",
                          TextTranslator::GetText("ABOUT_ME_INPUT"));
    engine::kit::SetLabel(gameObject(), "Word_Input_Obj/Guide_Label",
                          TextTranslator::GetText("IMOTICON_NOT_USE_NOTICE02"));
    if (auto* input = engine::kit::Widget<engine::UIInput>(gameObject(),
                                                           "Word_Input_Obj/Word_Input_Back_Spr/Word_Input")) {
        input->SetValue("");
        // The field's own limit counts what is typed, blanks included; WordRefusal measures the
        // cleaned text on OK, against the same 50.
        input->characterLimit = profile::kAboutMeLimit;
    }
    engine::kit::SetLabel(gameObject(), "Word_Input_Obj/Word_Input_Back_Spr/Word_Input/Label",
                          TextTranslator::GetText("RECOMMEND_INPUT_ABOUTME"));
    // Called directly so that typed_ and the counter are reset even when there is no input field
    // or setting its value reports no change. Otherwise OK could save the text of an earlier
    // opening.
    SetWordInput("");
}

// Keeps the raw text but counts the cleaned one: two blanks, "hi" and two more blanks show "2 /
// 50".
void pf_MyProfile_Ctr::SetWordInput(const std::string& typed) {
    typed_ = typed;
    engine::kit::SetLabel(gameObject(), "Word_Input_Obj/TextCount_Label", profile::AboutMeCounter(typed));
}

// Leaves without saving. typed_ keeps its text, which does no harm because the next opening clears
// it.
void pf_MyProfile_Ctr::Close_Word_Input() {
    if (engine::Singleton<SceneManager>::Existing())
        BackOff("Close_Word_Input");
    engine::kit::Show(gameObject(), "Word_Input_Obj", false);
    wordInputOpen = false;
}

// The text is cleaned once, and that same string is both checked and saved. On a refusal, an empty
// text included, the input stays open for the player to correct it.
void pf_MyProfile_Ctr::Click_Word_Input_Ok() {
    const std::string cleaned = profile::CleanWord(typed_);
    if (const auto refusal = profile::WordRefusal(profile::WordKind::AboutMe, cleaned)) {
        if (const auto& popup = Hooks().touchPopup)
            popup(TextTranslator::GetText(*refusal));
        return;
    }
    // A second OK while the word is on its way would save it again.
    auto hold = wordSave_.Take();
    if (!hold)
        return;
    // The hold moves into the coroutine and lives as long as its frame, so the next OK is let
    // through when the save has ended, on whichever path it ends.
    StartCoroutine(Save_Word(cleaned, std::move(*hold)));
}

// The text is taken by value because the caller's string is gone while the coroutine still waits;
// a reference would dangle after the first wait.
engine::Routine pf_MyProfile_Ctr::Save_Word(std::string text,
                                            [[maybe_unused]] engine::kit::OnePress::Hold hold) {
    if (engine::Singleton<SceneManager>::Existing())
        BackOff("Close_Word_Input");
    UserDataManager* users = UserDataManager::Ins();
    if (users) {
        // The wait for the save comes before the reread, so the data fetched next already reflects
        // it.
        co_await users->change_word(text, static_cast<int>(profile::WordKind::AboutMe));
        // The labels show what the server holds, saved or not.
        co_await users->UpdateData(std::function<void()>());
    }
    // Redraws from the user data just read, not from text, so a save the server did not take shows
    // the old words again.
    Init_My_Profile();
    engine::kit::Show(gameObject(), "Word_Input_Obj", false);
    wordInputOpen = false;
}
