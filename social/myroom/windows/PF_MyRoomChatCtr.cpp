#include "social/myroom/windows/PF_MyRoomChatCtr.h"

#include "boot/ServerCall.h"
#include "data/TextTranslator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "social/chat/FriendDataManager.h"
#include "social/myroom/data/MyRoomEnvironment.h"
#include "social/myroom/scene/TestManager.h"

namespace {

constexpr int kClickSound = 922001;

}  // namespace

std::string PF_MyRoomChatCtr::StampSprite(const std::string& txt, int language) {
    const std::string marker = "#스탬프";
    if (txt.size() != marker.size() + 1 || txt.compare(0, marker.size(), marker) != 0) return "";
    const char n = txt.back();
    if (n >= '1' && n <= '3') return std::string(1, n) + (language == 1 ? "_eng" : "_kor");
    if (n >= '4' && n <= '8') return std::string("stamp_") + n;
    return "";
}

bool PF_MyRoomChatCtr::Own() const { return message.puid == MyRoomEnvironment::Ins().PlayerUid(); }

void PF_MyRoomChatCtr::BindLayout(int uid) {
    engine::GameObject* go = gameObject();
    myLayout = engine::FindChild(go, "MyPlayer");
    otherLayout = engine::FindChild(go, "OtherPlayer");
    systemLayout = engine::FindChild(go, "System");
    if (uid == 0) return;
    engine::GameObject* layout = Own() ? myLayout.get() : otherLayout.get();
    if (!layout) return;
    engine::Ref<PF_MyRoomChatCtr> me = this;
    auto bind = [&me, layout](const char* path, void (PF_MyRoomChatCtr::*action)()) {
        if (auto* button = engine::FindChildComponent<engine::UIButton>(layout, path)) {
            engine::EventDelegate::Set(button->onClick, [me, action](engine::GameObject*) {
                if (PF_MyRoomChatCtr* c = me.get()) (c->*action)();
            });
        }
    };
    if (layout->GetComponent<engine::UIButton>()) bind("", &PF_MyRoomChatCtr::OnBubbleClick);
    bind("ChatBackSprite", &PF_MyRoomChatCtr::OnBubbleClick);
    bubble_ = engine::FindChild(layout, "ChatBackSprite");
    bubbleLabel_ = engine::FindChildComponent<engine::UILabel>(layout, "ChatBackSprite/Label");
    nameLabel_ = engine::FindChildComponent<engine::UILabel>(layout, "labelName");
    timeLabel_ = engine::FindChildComponent<engine::UILabel>(layout, "labelTime");
    stamp_ = engine::FindChildComponent<engine::UISprite>(layout, "stamp");
    profilePopup = engine::FindChild(layout, "Profile");
    if (engine::GameObject* popup = profilePopup.get()) {
        blackLabel_ = engine::FindChildComponent<engine::UILabel>(popup, "buttonBlack/Label");
        if (auto* close = engine::FindChildComponent<engine::UIButton>(popup, "buttonClose")) {
            engine::EventDelegate::Set(close->onClick, [me](engine::GameObject* from) {
                if (PF_MyRoomChatCtr* c = me.get()) c->ProfileListClose(from);
            });
        }
        bind("Profile/buttonBlack", &PF_MyRoomChatCtr::OnBlackClick);
        bind("Profile/buttonDeleteMsg", &PF_MyRoomChatCtr::OnDeleteClick);
        if (!Own()) {
            // Only the room's owner may take another player's message out of the guestbook.
            TestManager* scene = TestManager::instance();
            if (engine::GameObject* del = engine::FindChild(popup, "buttonDeleteMsg")) {
                del->SetActive(scene && scene->CheckMyRoom());
            }
        }
    }
}

void PF_MyRoomChatCtr::SetItem(const MyRoomChatMessage& shown, engine::UITable* table) {
    message = shown;
    BindLayout(message.puid);
    if (myLayout.get()) myLayout->SetActive(Own());
    if (otherLayout.get()) otherLayout->SetActive(!Own());
    if (systemLayout.get()) systemLayout->SetActive(false);
    if (engine::UILabel* name = nameLabel_.get()) name->SetText(message.nick);
    if (engine::UILabel* time = timeLabel_.get()) time->SetText(message.chatTime.ToString("HH:mm"));
    const std::string stamp = StampSprite(message.txt, static_cast<int>(TextTranslator::CurrentLanguage));
    if (!stamp.empty()) {
        if (engine::UISprite* picture = stamp_.get()) {
            picture->SetSpriteName(stamp);
            picture->gameObject()->SetActive(true);
        }
        if (bubble_.get()) bubble_->SetActive(false);
    } else {
        if (engine::UISprite* picture = stamp_.get()) picture->gameObject()->SetActive(false);
        if (engine::UILabel* label = bubbleLabel_.get()) label->SetText(message.txt);
    }
    if (table) table->SetRepositionNow(true);
}

void PF_MyRoomChatCtr::ProfileListClose(engine::GameObject*) {
    if (engine::GameObject* popup = profilePopup.get()) popup->SetActive(false);
}

void PF_MyRoomChatCtr::OnBubbleClick() {
    engine::GameObject* popup = profilePopup.get();
    if (!popup) return;
    MyRoomEnvironment::Ins().Sound(kClickSound);
    if (!Own()) {
        const FriendDataManager* friends = FriendDataManager::Ins();
        const bool blocked = friends && friends->Blocked(message.puid);
        if (engine::UILabel* label = blackLabel_.get()) {
            label->SetText(TextTranslator::GetText(blocked ? "REMOVE_BLACK" : "USER_BLACK"));
        }
    }
    popup->SetActive(true);
}

void PF_MyRoomChatCtr::OnBlackClick() {
    ProfileListClose();
    if (Own()) return;  // the own black list is the chat's window
    FriendDataManager* friends = FriendDataManager::Ins();
    MyRoomEnvironment& env = MyRoomEnvironment::Ins();
    if (!friends || !env.yesNoPopup) return;
    engine::Ref<PF_MyRoomChatCtr> me = this;
    if (friends->Blocked(message.puid)) {
        env.yesNoPopup(message.nick + "\n" + TextTranslator::GetText("BLACK_REMOVE_EXPLAIN"), [me](bool yes, bool) {
            if (PF_MyRoomChatCtr* c = me.get(); c && yes) c->StartCoroutine(c->RemoveBlackRoutine());
        });
        return;
    }
    if (static_cast<int>(friends->p_black_list.size()) > kBlackListLimit) {
        if (env.touchPopup) env.touchPopup(TextTranslator::GetText("BLACK_FULL"), {});
        return;
    }
    env.yesNoPopup(message.nick + "\n" + TextTranslator::GetText("BLACK_ADD_EXPLAIN"), [me](bool yes, bool) {
        if (PF_MyRoomChatCtr* c = me.get(); c && yes) c->StartCoroutine(c->AddBlackRoutine());
    });
}

engine::Routine PF_MyRoomChatCtr::AddBlackRoutine() {
    FriendDataManager* friends = FriendDataManager::Ins();
    const int uid = message.puid;
    engine::Routine add = friends->AddBlackList(uid);
    co_await std::move(add);
    if (TestManager* scene = TestManager::instance()) scene->StartCoroutine(scene->CoLoadChatList());
}

engine::Routine PF_MyRoomChatCtr::RemoveBlackRoutine() {
    FriendDataManager* friends = FriendDataManager::Ins();
    engine::Routine remove = friends->RemoveBlackList(message.puid);
    co_await std::move(remove);
}

void PF_MyRoomChatCtr::OnDeleteClick() {
    ProfileListClose();
    StartCoroutine(DeleteRoutine());
}

engine::Routine PF_MyRoomChatCtr::DeleteRoutine() {
    TestManager* scene = TestManager::instance();
    if (!scene) co_return;
    ServerCall call("PF_MyRoomChatCtr", "api/MyRoom/DelMyRoomChatEX");
    call.form["player_uid"] = MyRoomEnvironment::Ins().PlayerUid();
    call.form["chat_uid"] = message.chat_uid;
    call.form["owner_uid"] = scene->MyRoom;
    bool deleted = false;
    call.completion = [&deleted] { deleted = true; };
    engine::Routine del = RunServerCall(std::move(call));
    co_await std::move(del);
    // The list is rebuilt only when the server took the message out; this cell goes with it.
    if (deleted && (scene = TestManager::instance())) scene->StartCoroutine(scene->CoLoadChatList());
}
