/*
 * Shows one guestbook message and runs the actions of its small profile popup. SetItem stores the
 * message, binds the layout that fits its writer and fills it with a stamp or a text bubble. A
 * touch on the bubble opens the popup at once for the viewer's own message, and only after the
 * writer's profile was read for another player's. The popup's buttons then open the full profile,
 * visit the room, change the black list or delete the message. Handlers and routines work on the
 * stored message, and adding to the black list or deleting ends with the scene loading the chat
 * list again.
 */
#include "social/myroom/windows/PF_MyRoomChatCtr.h"

#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "boot/RowReader.h"
#include "boot/ServerCall.h"
#include "data/TextTranslator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/core/Template.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "social/chat/FriendDataManager.h"
#include "social/chat/PF_ChatCtr.h"
#include "social/myroom/data/MyRoomEnvironment.h"
#include "social/myroom/scene/TestManager.h"
#include "social/profile/pf_OthersProfile_Ctr.h"

namespace {

constexpr int kClickSound = 922001;
constexpr const char* kFullProfileTemplate = "Prefab/Common/pf_OthersProfile";

// Changes both the picture drawn now and the button's normal picture; with the sprite alone, the
// button could bring the old one back at its next state change. A null button is skipped, as an
// own message binds no room or guild button.
void SetButtonPicture(engine::UIButton* button, const std::string& picture) {
    if (!button)
        return;
    button->normalSprite = picture;
    if (auto* sprite = button->GetComponent<engine::UISprite>())
        sprite->SetSpriteName(picture);
}

}  // namespace

// One set shared by all cells, created at the first call, so it can be filled before a cell
// exists. Each hook may be empty and is tested before it is called.
PF_MyRoomChatCtr::CellHooks& PF_MyRoomChatCtr::Hooks() {
    static CellHooks hooks;
    return hooks;
}

// The limits belong to the upper case: for an own message y = 200 gives a height of 75 and 201
// gives -75; for another player's 510 gives 230 and 511 gives -230.
engine::Vector3 PF_MyRoomChatCtr::PopupPlace(bool own, float y) {
    if (own)
        return {-225, y <= 200 ? 75.0f : -75.0f, 0};
    return {225, y <= 510 ? 230.0f : -230.0f, 0};
}

// The text must be the marker and exactly one more byte. "#스탬프2" gives "2_eng" for language 1 and
// "2_kor" for any other, while "#스탬프2!" is too long and stays a text.
std::string PF_MyRoomChatCtr::StampSprite(const std::string& txt, int language) {
    const std::string marker = "#스탬프";
    if (txt.size() != marker.size() + 1 || txt.compare(0, marker.size(), marker) != 0)
        return "";
    const char n = txt.back();
    if (n >= '1' && n <= '3')
        return std::string(1, n) + (language == 1 ? "_eng" : "_kor");
    // These stamps have one picture for all languages: "#스탬프5" gives "stamp_5". With 0 or 9 the
    // result is empty and the message appears as text.
    if (n >= '4' && n <= '8')
        return std::string("stamp_") + n;
    return "";
}

bool PF_MyRoomChatCtr::Own() const {
    return message.puid == MyRoomEnvironment::Ins().PlayerUid();
}

// Binds only the layout that Own picks, so message has to be set before the call. With uid 0 just
// the three layout objects are found, and no widget or click is bound.
void PF_MyRoomChatCtr::BindLayout(int uid) {
    engine::GameObject* go = gameObject();
    myLayout = engine::kit::Child(go, "MyPlayer");
    otherLayout = engine::kit::Child(go, "OtherPlayer");
    systemLayout = engine::kit::Child(go, "System");
    if (uid == 0)
        return;
    engine::GameObject* layout = Own() ? myLayout.get() : otherLayout.get();
    if (!layout)
        return;
    engine::Ref<PF_MyRoomChatCtr> me = this;
    // The lambda uses me by reference only during this call, but each click handler copies the
    // Ref, since it lives on in the button and may fire after the cell is gone.
    auto bind = [&me, layout](const char* path, void (PF_MyRoomChatCtr::*action)()) {
        if (auto* button = engine::kit::Widget<engine::UIButton>(layout, path)) {
            engine::EventDelegate::Set(button->onClick, [me, action](engine::GameObject*) {
                if (PF_MyRoomChatCtr* c = me.get())
                    (c->*action)();
            });
        }
    };
    // The touch area can be the layout itself, named by the empty path, or its ChatBackSprite;
    // both lead to the same action.
    if (layout->GetComponent<engine::UIButton>())
        bind("", &PF_MyRoomChatCtr::OnBubbleClick);
    bind("ChatBackSprite", &PF_MyRoomChatCtr::OnBubbleClick);
    bubble_ = engine::kit::Child(layout, "ChatBackSprite");
    bubbleLabel_ = engine::kit::Widget<engine::UILabel>(layout, "ChatBackSprite/Label");
    nameLabel_ = engine::kit::Widget<engine::UILabel>(layout, "labelName");
    timeLabel_ = engine::kit::Widget<engine::UILabel>(layout, "labelTime");
    stamp_ = engine::kit::Widget<engine::UISprite>(layout, "stamp");
    portrait_ = engine::kit::Widget<engine::UISprite>(layout, "SpriteUnit");
    profilePopup = engine::kit::Child(layout, "Profile");
    if (engine::GameObject* popup = profilePopup.get()) {
        popupPortrait_ = engine::kit::Widget<engine::UISprite>(popup, "SpriteUnit");
        popupName_ = engine::kit::Widget<engine::UILabel>(popup, "labelName");
        blackLabel_ = engine::kit::Widget<engine::UILabel>(popup, "buttonBlack/Label");
        if (auto* close = engine::kit::Widget<engine::UIButton>(popup, "buttonClose")) {
            engine::EventDelegate::Set(close->onClick, [me](engine::GameObject* from) {
                if (PF_MyRoomChatCtr* c = me.get())
                    c->ProfileListClose(from);
            });
        }
        bind("Profile/buttonBlack", &PF_MyRoomChatCtr::OnBlackClick);
        bind("Profile/buttonDeleteMsg", &PF_MyRoomChatCtr::OnDeleteClick);
        if (!Own()) {
            bind("Profile/buttonProfile", &PF_MyRoomChatCtr::OnProfileClick);
            bind("Profile/buttonMyRoom", &PF_MyRoomChatCtr::OnMyRoomClick);
            roomButton_ = engine::kit::Widget<engine::UIButton>(popup, "buttonMyRoom");
            guildButton_ = engine::kit::Widget<engine::UIButton>(popup, "buttonGuild");
            // Only the room's owner may take another player's message out of the guestbook.
            TestManager* scene = TestManager::instance();
            const bool owner = scene && scene->CheckMyRoom();
            if (engine::GameObject* del = engine::kit::Child(popup, "buttonDeleteMsg"))
                del->SetActive(owner);
            if (auto* back = engine::kit::Widget<engine::UIWidget>(popup, "Sprite"))
                back->SetHeight(owner ? 535 : 540);
        }
    }
}

// The message is stored first because BindLayout, Own and SetPortraits all read it. The table may
// be null; then no new layout is requested and scrollView_ stays empty.
void PF_MyRoomChatCtr::SetItem(const MyRoomChatMessage& shown, engine::UITable* table) {
    message = shown;
    BindLayout(message.puid);
    if (myLayout.get())
        myLayout->SetActive(Own());
    if (otherLayout.get())
        otherLayout->SetActive(!Own());
    if (systemLayout.get())
        systemLayout->SetActive(false);
    SetPortraits();
    if (engine::UILabel* name = nameLabel_.get())
        name->SetText(message.nick);
    if (engine::UILabel* name = popupName_.get())
        name->SetText(message.nick);
    if (engine::UILabel* time = timeLabel_.get())
        time->SetText(message.chatTime.ToString("HH:mm"));
    const std::string stamp = StampSprite(message.txt, static_cast<int>(TextTranslator::CurrentLanguage));
    // Both branches set the stamp and the bubble, so the result does not depend on what the cell
    // showed before.
    if (!stamp.empty()) {
        if (engine::UISprite* picture = stamp_.get()) {
            picture->SetSpriteName(stamp);
            picture->gameObject()->SetActive(true);
        }
        if (bubble_.get())
            bubble_->SetActive(false);
    } else {
        if (engine::UISprite* picture = stamp_.get())
            picture->gameObject()->SetActive(false);
        if (bubble_.get())
            bubble_->SetActive(true);
        SetBubbleText(message.txt, table);
    }
    if (table)
        table->SetRepositionNow(true);
    // The table's parent is taken as the scrolling view. OnBubbleClick reads its drag state and
    // position, and OnProfileClick finds the parent for the full profile from it.
    scrollView_ =
        table && table->transform()->parent() ? table->transform()->parent()->gameObject() : nullptr;
}

// Fills the cell's and the popup's portrait by the writer's card id. Without a SceneManager the
// sprite name is built directly, so cid 101 becomes "101_N", linked or not.
void PF_MyRoomChatCtr::SetPortraits() {
    // The writer's card art: the linked set when the writer's main unit is linked.
    const bool linked = message.c_linked != 0;
    SceneManager* scenes = engine::Singleton<SceneManager>::Existing();
    for (engine::UISprite* picture : {portrait_.get(), popupPortrait_.get()}) {
        if (!picture)
            continue;
        if (scenes) {
            scenes->LoadSpriteCard_N(linked ? 13 : 12, linked ? "Card_N_L" : "Card_N",
                                     std::to_string(message.cid), picture);
        } else {
            picture->SetSpriteName(std::to_string(message.cid) + "_N");
        }
    }
    if (engine::UISprite* picture = portrait_.get())
        picture->transform()->SetLocalPosition({0, 0, 0});
    if (engine::UISprite* picture = popupPortrait_.get()) {
        picture->transform()->SetLocalPosition({0, Own() ? 75.0f : 230.0f, 0});
    }
}

void PF_MyRoomChatCtr::SetBubbleText(const std::string& text, engine::UITable* table) {
    engine::UILabel* label = bubbleLabel_.get();
    auto* bubble = bubble_.get() ? bubble_->GetComponent<engine::UIWidget>() : nullptr;
    if (!label)
        return;
    label->SetText(text);
    if (bubble) {
        // 0 means not recorded yet. The width is kept from before the first fit, because reading
        // it again for a later text could take the previous text's fitted width as the base.
        if (bubbleBaseWidth_ == 0)
            bubbleBaseWidth_ = bubble->width();
        chat::FitBubble(*label, *bubble, bubbleBaseWidth_);
    }
    if (table)
        table->SetRepositionNow(true);
}

// The parameter is there only to suit the close button's click handler; the other actions call
// this without it to put the popup away first.
void PF_MyRoomChatCtr::ProfileListClose(engine::GameObject*) {
    if (engine::GameObject* popup = profilePopup.get())
        popup->SetActive(false);
}

// Places the popup on each touch, since the list may have scrolled since the last one. For another
// player's message the popup becomes visible only at the end of LoadProfileRoutine.
void PF_MyRoomChatCtr::OnBubbleClick() {
    engine::GameObject* popup = profilePopup.get();
    if (!popup)
        return;
    engine::GameObject* view = scrollView_.get();
    auto* scroll = view ? view->GetComponent<engine::UIScrollView>() : nullptr;
    // A touch that ends a drag of the list is no touch on the cell.
    if (scroll && scroll->isDragging())
        return;
    MyRoomEnvironment::Ins().Sound(kClickSound);
    // The view's offset plus the cell's place in the list gives the cell's current height. A view
    // at 400 and a cell at -300 give 100, so an own message's popup opens at height 75.
    const float y = (view ? view->transform()->localPosition().y : 0.0f) + transform()->localPosition().y;
    popup->transform()->SetLocalPosition(PopupPlace(Own(), y));
    if (Own()) {
        popup->SetActive(true);
        return;
    }
    const FriendDataManager* friends = FriendDataManager::Ins();
    const bool blocked = friends && friends->Blocked(message.puid);
    if (engine::UILabel* label = blackLabel_.get()) {
        label->SetText(TextTranslator::GetText(blocked ? "REMOVE_BLACK" : "USER_BLACK"));
    }
    // A second touch while the reply is pending still updates the place and the label, but sends
    // no second request.
    if (profileLoading)
        return;
    profileLoading = true;
    StartCoroutine(LoadProfileRoutine());
}

// Collects the reply in locals and moves them into the fields only after a successful read, so a
// failed load leaves the fields as they were.
engine::Routine PF_MyRoomChatCtr::LoadProfileRoutine() {
    ServerCall call("PF_MyRoomChatCtr", chat::kChatInfoPath);
    call.form["player_uid"] = std::to_string(message.puid);
    call.result = ResultForm::None();
    bool read = false;
    std::optional<UserData> profile;
    std::optional<WriterGuild> guild;
    std::optional<p_content_open> open;
    // The references stay valid because the locals live in this routine's frame, which waits for
    // the call to finish before it goes on.
    call.copy = [&read, &profile, &guild, &open](nlohmann::json& reply) {
        const auto& profiles = rows::List(reply, "p_chat_profile");
        // An empty profile list leaves read false and ends in the failure message. An empty guild
        // or content list is no failure; that value just stays unset.
        if (profiles.empty())
            return;
        const rows::Row row(profiles.front(), "p_chat_profile");
        UserData writer(row, UserData::OtherPlayer{});
        writer.unit_id = row.Int("unit_id");
        writer.unit_link = row.Int("unit_link");
        writer.unit_count = row.Int("unit_count");
        writer.area_count = row.Int("area_count");
        const auto& guilds = rows::List(reply, "p_chat_guild");
        if (!guilds.empty()) {
            const rows::Row g(guilds.front(), "p_chat_guild");
            guild = WriterGuild{g.Int("guild_uid"), g.Text("guild_name")};
        }
        const auto& opens = rows::List(reply, "p_content_open");
        if (!opens.empty())
            open = p_content_open(rows::Row(opens.front(), "p_content_open"));
        profile = std::move(writer);
        read = true;
    };
    engine::Routine run = RunServerCall(std::move(call));
    co_await std::move(run);
    // Cleared before the result is checked, so that after a failed load the next touch can try
    // again.
    profileLoading = false;
    // Nothing opens on a lost or unreadable reply, or one that names nobody: the popup never shows
    // another writer's record, and the player reads that the profile could not be loaded.
    if (!read) {
        if (TestManager* scene = TestManager::instance())
            scene->TextPopUP(TextTranslator::GetText("OTHER_PROFILE_LOAD_FAIL"));
        co_return;
    }
    // The optionals are moved even when empty, so no guild or content record from an earlier load
    // stays behind. This comes before the room button's picture is set, because RoomOpen reads
    // writerContentOpen.
    writerProfile = std::move(profile);
    writerGuild = std::move(guild);
    writerContentOpen = std::move(open);
    SetButtonPicture(guildButton_.get(), "profile_btn_1_b");
    SetButtonPicture(roomButton_.get(), RoomOpen() ? "profile_btn_1" : "profile_btn_1_b");
    if (engine::GameObject* popup = profilePopup.get())
        popup->SetActive(true);
}

// Both sides must have the room content at 1 or more: a writer with 1 and a viewer with 0 give
// false. No loaded record or an unset viewer hook also counts as closed.
bool PF_MyRoomChatCtr::RoomOpen() const {
    const int viewer = Hooks().viewerRoomOpen ? Hooks().viewerRoomOpen() : 0;
    return writerContentOpen && writerContentOpen->my_room >= 1 && viewer >= 1;
}

// While the profile opened from this cell still exists, another press does nothing.
void PF_MyRoomChatCtr::OnProfileClick() {
    if (othersProfile.get())
        return;
    MyRoomEnvironment::Ins().Sound(kClickSound);
    ProfileListClose();
    PrefabRef shape = PrefabManager::LoadTemplate(kFullProfileTemplate);
    engine::GameObject* view = scrollView_.get();
    // Two levels above the scroll view, so the full profile does not move with the list.
    engine::Transform* parent =
        view && view->transform()->parent() ? view->transform()->parent()->parent() : nullptr;
    if (!shape || !parent)
        return;
    engine::GameObject* popup =
        engine::Instantiate(*shape, parent, engine::Vector3::zero, engine::Vector3::one);
    if (!popup)
        return;
    // A template that already carries the controller keeps it; otherwise one is added, so Init has
    // an object to work on either way.
    auto* profile = popup->GetComponent<pf_OthersProfile_Ctr>();
    if (!profile)
        profile = popup->AddComponent<pf_OthersProfile_Ctr>();
    othersProfile = popup;
    profile->Init(message.puid, std::nullopt, pf_OthersProfile_Ctr::Card{message.cid, 0, 0});
}

// Checks RoomOpen again, because a closed room only changes the button's picture and the button
// still takes clicks.
void PF_MyRoomChatCtr::OnMyRoomClick() {
    if (!RoomOpen())
        return;
    MyRoomEnvironment::Ins().Sound(kClickSound);
    ProfileListClose();
    TestManager* scene = TestManager::instance();
    if (!scene)
        return;
    // The loaded profile's nickname comes first; the one in the message serves when no profile was
    // read.
    scene->f_nick = writerProfile ? writerProfile->player_nickName : message.nick;
    scene->LoadRoom(message.puid, 0);
    if (Hooks().closeTopChat)
        Hooks().closeTopChat();
}

// On an own message this opens the viewer's black list. On another player's it asks first, and
// whether it offers to add or remove depends on whether the writer is blocked now.
void PF_MyRoomChatCtr::OnBlackClick() {
    ProfileListClose();
    if (Own()) {
        // The own message: the player's black list, as the chat shows it.
        if (Hooks().showBlackList)
            Hooks().showBlackList();
        return;
    }
    FriendDataManager* friends = FriendDataManager::Ins();
    MyRoomEnvironment& env = MyRoomEnvironment::Ins();
    if (!friends || !env.yesNoPopup)
        return;
    engine::Ref<PF_MyRoomChatCtr> me = this;
    if (friends->Blocked(message.puid)) {
        env.yesNoPopup(message.nick + "\n" + TextTranslator::GetText("BLACK_REMOVE_EXPLAIN"),
                       [me](bool yes, bool) {
                           // The answer can come after the cell is gone, so the Ref is checked,
                           // and only a yes starts the routine.
                           if (PF_MyRoomChatCtr* c = me.get(); c && yes)
                               c->StartCoroutine(c->RemoveBlackRoutine());
                       });
        return;
    }
    if (static_cast<int>(friends->p_black_list.size()) > kBlackListLimit) {
        if (env.touchPopup)
            env.touchPopup(TextTranslator::GetText("BLACK_FULL"), {});
        return;
    }
    env.yesNoPopup(message.nick + "\n" + TextTranslator::GetText("BLACK_ADD_EXPLAIN"), [me](bool yes, bool) {
        if (PF_MyRoomChatCtr* c = me.get(); c && yes)
            c->StartCoroutine(c->AddBlackRoutine());
    });
}

engine::Routine PF_MyRoomChatCtr::AddBlackRoutine() {
    FriendDataManager* friends = FriendDataManager::Ins();
    const int uid = message.puid;
    engine::Routine add = friends->AddBlackList(uid);
    co_await std::move(add);
    // The scene is looked up after the wait, as it may have changed meanwhile. The reload runs on
    // the scene and not on this cell, which the rebuilt list may no longer contain.
    if (TestManager* scene = TestManager::instance())
        scene->StartCoroutine(scene->CoLoadChatList());
}

// The chat list is not loaded again here; the button's text follows at the next touch, when
// OnBubbleClick asks for the blocked state anew.
engine::Routine PF_MyRoomChatCtr::RemoveBlackRoutine() {
    FriendDataManager* friends = FriendDataManager::Ins();
    engine::Routine remove = friends->RemoveBlackList(message.puid);
    co_await std::move(remove);
}

void PF_MyRoomChatCtr::OnDeleteClick() {
    ProfileListClose();
    StartCoroutine(DeleteRoutine());
}

// The request names the player, the message and the owner of the room shown, since the room's
// owner may also delete messages of others.
engine::Routine PF_MyRoomChatCtr::DeleteRoutine() {
    TestManager* scene = TestManager::instance();
    if (!scene)
        co_return;
    ServerCall call("PF_MyRoomChatCtr", "api/MyRoom/DelMyRoomChatEX");
    call.form["player_uid"] = MyRoomEnvironment::Ins().PlayerUid();
    call.form["chat_uid"] = message.chat_uid;
    call.form["owner_uid"] = scene->MyRoom;
    bool deleted = false;
    // The flag is a local of this routine, which waits for the call, so the reference holds until
    // the completion has run.
    call.completion = [&deleted] { deleted = true; };
    engine::Routine del = RunServerCall(std::move(call));
    co_await std::move(del);
    // The list is rebuilt only when the server took the message out; this cell goes with it.
    if (deleted && (scene = TestManager::instance()))
        scene->StartCoroutine(scene->CoLoadChatList());
}
