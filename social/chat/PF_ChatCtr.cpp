/*
 * Looks up chat senders, opens the profile popup, logs typed messages and sizes chat bubbles. A
 * tap enters at PF_ChatCtr::OnSenderClick, which opens the popup directly for the current player
 * and otherwise starts LookUpSender with a callback that opens it. Both server routines await
 * their ServerCall and act afterwards, one on what its copy callback stored, the other on the
 * event table. FitBubble stands apart and works on its two widgets alone.
 */
#include "social/chat/PF_ChatCtr.h"

#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "boot/ServerCall.h"
#include "data/InitGameManager.h"
#include "data/UserDataManager.h"
#include "engine/core/Singleton.h"
#include "engine/core/Template.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UILabel.h"
#include "social/profile/pf_MyProfile_Ctr.h"

namespace chat {

engine::Routine LookUpSender(int uid, std::function<void(SenderProfile)> found) {
    ServerCall call("PF_ChatCtr", kChatInfoPath);
    call.form["player_uid"] = std::to_string(uid);
    call.result = ResultForm::None();
    std::optional<SenderProfile> sender;
    // Writes into a local of the waiting coroutine. An empty profile list leaves sender empty, and
    // then found is not called.
    call.copy = [&sender](nlohmann::json& reply) {
        const auto& profiles = rows::List(reply, "p_chat_profile");
        if (profiles.empty())
            return;
        SenderProfile read{UserData(rows::Row(profiles.front(), "p_chat_profile"), UserData::OtherPlayer{}),
                           std::nullopt};
        const rows::Row row(profiles.front(), "p_chat_profile");
        // These four columns are read on top of what the UserData constructor takes from the same
        // row.
        read.profile.unit_id = row.Int("unit_id");
        read.profile.unit_link = row.Int("unit_link");
        read.profile.unit_rare = row.Int("unit_rare");
        read.profile.unit_branch = row.Int("unit_branch");
        const auto& guilds = rows::List(reply, "p_chat_guild");
        if (!guilds.empty())
            read.guildName = rows::Row(guilds.front(), "p_chat_guild").Text("guild_name");
        // Assigned last, so a column that throws on the way leaves sender empty instead of half
        // filled.
        sender = std::move(read);
    };
    co_await RunServerCall(std::move(call));
    if (sender && found)
        found(std::move(*sender));
}

engine::Routine SendChatLog(int playerUid, int messageType, std::string message, engine::DateTime now) {
    ServerCall call("ChatManager", kChatLogPath);
    call.form["player_uid"] = playerUid;
    call.form["messageType"] = messageType;
    call.form["message"] = std::move(message);
    call.result = ResultForm::None();
    co_await RunServerCall(std::move(call));
    const InitGameManager* master = engine::Singleton<InitGameManager>::Existing();
    // The log above goes out whatever the type; the event check that follows concerns guild
    // messages alone.
    if (!master || messageType != 2)
        co_return;
    for (const r_event& event : master->data_r_event) {
        if (event.event_id != kGuildChatEvent)
            continue;
        // The opening tick counts and the closing one does not: for an event from 100 to 200, 100
        // and 199 are inside and 200 is outside.
        if (event.open_time.Ticks() <= now.Ticks() && event.close_time.Ticks() > now.Ticks()) {
            // Started on the manager and not awaited, so this routine ends without waiting for the
            // refresh.
            if (UserDataManager* users = UserDataManager::Ins())
                users->StartCoroutine(users->Get_p_event({}));
        }
        // The first row with this id decides, even when its period does not cover now.
        break;
    }
}

// Gives null when the prefab is not there. Without a scene root or its AnchorCenter the popup is
// still made, only without a parent.
engine::GameObject* OpenProfilePopup(const SenderProfile* other, int uid) {
    PrefabManager* prefabs = PrefabManager::Ins();
    SceneManager* scenes = engine::Singleton<SceneManager>::Existing();
    engine::GameObject* root = scenes ? scenes->sceneManagerRoot.get() : nullptr;
    engine::GameObject* anchor = root ? engine::kit::Child(root, "AnchorCenter") : nullptr;
    if (!prefabs || !prefabs->PF_MyProfile)
        return nullptr;
    engine::GameObject* popup =
        engine::Instantiate(*prefabs->PF_MyProfile, anchor ? anchor->transform() : nullptr);
    auto* profile = popup->GetComponent<pf_MyProfile_Ctr>();
    if (!profile)
        profile = popup->AddComponent<pf_MyProfile_Ctr>();
    if (other) {
        profile->Init_My_Profile(other->profile, other->guildName, uid);
    } else {
        profile->Init_My_Profile();
    }
    return popup;
}

void FitBubble(engine::UILabel& label, engine::UIWidget& bubble, int baseWidth) {
    // A reused row starts from the unwrapped text, not from its last message's wrapping.
    label.SetOverflowMethod(engine::UILabel::Overflow::ResizeFreely);
    if (label.width() > kBubbleWrapWidth) {
        label.SetOverflowMethod(engine::UILabel::Overflow::ResizeHeight);
        label.SetWidth(kBubbleWrapWidth);
    }
    // With a baseWidth of 360, a text 200 wide keeps the bubble at 360, one of 400 gives 440, and
    // one of 900 is wrapped to 680 and gives 720.
    bubble.SetWidth(label.width() > kBubbleMinTextWidth ? label.width() + 40 : baseWidth);
    // Read only after the wrapping above, which is what makes a long text taller.
    bubble.SetHeight(label.height() + 50);
}

}  // namespace chat

void PF_ChatCtr::OnSenderClick(int uid) {
    senderUid = uid;
    if (uid == UserDataManager::CurrentPlayerUid()) {
        chat::OpenProfilePopup(nullptr, uid);
        return;
    }
    // The callback holds its own copy of uid, because senderUid may belong to a later tap when the
    // reply comes.
    StartCoroutine(
        chat::LookUpSender(uid, [uid](chat::SenderProfile found) { chat::OpenProfilePopup(&found, uid); }));
}
