/*
 * Keeps the player's link to the chat service and passes what arrives on to the chat window.
 * Connect makes a client with this object as its listener, Update services it, and the On...
 * methods answer its events. A subscription is only a request: OnSubscribed writes the joined
 * channel's name into channelList, and OnGetMessages picks the tab by comparing names with those
 * slots. The window is fetched through a hook at each use and may be absent, in which case the
 * state is still kept up to date.
 */
#include "social/chat/P_Chat.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "boot/Common.h"
#include "boot/RowReader.h"
#include "data/TextTranslator.h"
#include "engine/core/Singleton.h"
#include "engine/services/Services.h"
#include "social/chat/ChatManager.h"

namespace {

std::string Nickname() {
    const auto& hook = P_Chat::Hooks().nickname;
    return hook ? hook() : std::string();
}

}  // namespace

P_Chat* P_Chat::Ins() {
    return engine::Singleton<P_Chat>::Ins("_P_Chat");
}

ChatHooks& P_Chat::Hooks() {
    static ChatHooks hooks;
    return hooks;
}

ChatManager* P_Chat::Window() const {
    const auto& hook = Hooks().window;
    return hook ? hook() : nullptr;
}

int P_Chat::PlayerUid() const {
    const auto& hook = Hooks().playerUid;
    return hook ? hook() : 0;
}

void P_Chat::Connect() {
    const int uid = PlayerUid();
    // The chat user is the signed-in player; before sign-in there is no one to sign on as.
    if (uid <= 0)
        return;
    chatClient = engine::Services::Chat().CreateClient(*this);
    // The new client has asked for nothing yet; with the old value left in place, Update would
    // take this guild's channel as already requested.
    guildAsked.reset();
    engine::ChatAuthValues auth;
    // The uid in decimal is the chat identity; ReconnectCheck compares the same form.
    auth.userId = std::to_string(uid);
    if (const auto& token = Hooks().chatToken)
        auth.token = token();
    chatClient->Connect("dev", kAppVersion, auth);
}

// Keeps the client only if it can chat and is signed on as the current player. After a change of
// account the uids differ, and Connect puts a new client in its place.
void P_Chat::ReconnectCheck() {
    if (chatClient && chatClient->CanChat() && chatClient->UserId() == std::to_string(PlayerUid()))
        return;
    Connect();
}

void P_Chat::Update() {
    if (!chatClient)
        return;
    chatClient->Service();
    // Connected before the player's guild was known: its channel is joined as soon as it is.
    if (CanChat() && !channelList[kGuild]) {
        // Reached only while the guild slot is nullopt, which means not joined so far. After a
        // leave the slot holds an empty string instead, so Update does not join again by itself;
        // GuildConnect does that.
        const auto& hook = Hooks().guildUid;
        const std::optional<int> guild = hook ? hook() : std::nullopt;
        // This runs on each update, and a refused channel leaves the slot unset. Remembering the
        // guild asked for limits it to one request, until the guild changes or Connect resets it.
        if (guild && guildAsked != guild) {
            guildAsked = guild;
            chatClient->Subscribe({"Guild_" + std::to_string(*guild)});
        }
    }
}

void P_Chat::GuildConnect(bool joined) {
    // Set before the request, because OnSubscribed reads it to decide whether to add the
    // GUILD_JOIN2 line.
    guildJoined = joined;
    const auto& hook = Hooks().guildUid;
    const std::optional<int> guild = hook ? hook() : std::nullopt;
    if (guild && chatClient) {
        guildAsked = guild;
        chatClient->Subscribe({"Guild_" + std::to_string(*guild)});
    }
}

void P_Chat::GuildLeave() {
    // The slot is left alone here; OnUnsubscribed empties it once the service has confirmed.
    if (chatClient && channelList[kGuild])
        chatClient->Unsubscribe({*channelList[kGuild]});
}

void P_Chat::PartyConnect(int partyId) {
    // Both nullopt (not joined so far) and an empty string (left) count as no party. While a party
    // channel is held, a request for another one is ignored.
    if (channelList[kParty] && !channelList[kParty]->empty())
        return;
    if (chatClient)
        chatClient->Subscribe({"Party_" + std::to_string(partyId)});
}

// privateFriends runs from the earliest registered to the latest. A uid already in it returns at
// once and keeps its place, so talking to a partner again does not protect it from being dropped.
void P_Chat::PrivateConnectCheck(int uid) {
    if (std::find(privateFriends.begin(), privateFriends.end(), uid) != privateFriends.end())
        return;
    str_Private = {std::to_string(uid)};
    privateFriends.push_back(uid);
    if (chatClient) {
        chatClient->RemoveFriends(str_Private);
        chatClient->AddFriends(str_Private);
    }
    // As many as the window keeps partners: the one registered longest ago is let go.
    if (privateFriends.size() > ChatManager::kPrivatePartnerLimit) {
        // At most one uid was added above, so dropping the front one brings the list back to the
        // limit. The list is trimmed even without a client.
        if (chatClient)
            chatClient->RemoveFriends({std::to_string(privateFriends.front())});
        privateFriends.erase(privateFriends.begin());
    }
}

void P_Chat::PrivateConnect(int uid, const std::string& name) {
    PrivateConnectCheck(uid);
    if (ChatManager* window = Window())
        window->PrivateConnect(uid, name);
}

void P_Chat::AddFriend() {
    if (!CanChat())
        return;
    // The list sent last time is withdrawn before it is rebuilt; once str_Friend is cleared,
    // members who have since left the guild could no longer be named for removal.
    chatClient->RemoveFriends(str_Friend);
    str_Friend.clear();
    if (const auto& hook = Hooks().guildMemberUids) {
        for (int uid : hook())
            str_Friend.push_back(std::to_string(uid));
    }
    chatClient->AddFriends(str_Friend);
}

bool P_Chat::SendMessage(const std::string& message, const std::string& channelName) {
    return chatClient && chatClient->PublishMessage(channelName, message);
}

bool P_Chat::SendMessagePrivate(const std::string& targetUid, const std::string& message) {
    return chatClient && chatClient->SendPrivateMessage(targetUid, message);
}

void P_Chat::InGame() {
    if (chatClient)
        chatClient->SetOnlineStatus(engine::ChatUserStatus::Playing);
    // Set even without a client, since OnPrivateMessage goes by this flag and not by the online
    // status.
    inGame = true;
}

void P_Chat::OutGame() {
    if (chatClient)
        chatClient->SetOnlineStatus(engine::ChatUserStatus::Online);
    inGame = false;
}

void P_Chat::LogOut() {
    if (chatClient) {
        // The client goes before it can report its own disconnection as a line for the next account.
        std::unique_ptr<engine::ChatClient> leaving = std::move(chatClient);
        // chatClient is already null here, and that is what OnDisconnected tests to stay silent.
        leaving->Disconnect();
    }
    // Puts the slots back to nullopt, not to empty strings, so that Update will join the next
    // account's guild channel.
    channelList = {};
    str_Friend.clear();
    str_Private.clear();
    privateFriends.clear();
    guildJoined = false;
    inGame = false;
}

void P_Chat::DebugReturn(engine::ChatDebugLevel, const std::string&) {}

void P_Chat::OnChatStateChange(engine::ChatState) {}

void P_Chat::OnDisconnected() {
    if (!chatClient)
        return;  // signed out: nothing to tell
    if (ChatManager* window = Window()) {
        const std::string line = TextTranslator::GetText("CHATSERVER_DISCONNECT");
        window->SystemMessage(line, kWorld);
        window->SystemMessage(line, kGuild);
    }
}

void P_Chat::OnConnected() {
    chatClient->Subscribe({"AL", "World_1"});
    const auto& hook = Hooks().guildUid;
    if (const std::optional<int> guild = hook ? hook() : std::nullopt) {
        // Noted here as well, or Update would send the same request again before the answer
        // arrives.
        guildAsked = guild;
        chatClient->Subscribe({"Guild_" + std::to_string(*guild)});
    }
    chatClient->SetOnlineStatus(engine::ChatUserStatus::Online);
}

// Names are told apart by the text they contain, in the order of the tests below, and the first
// match wins. Where results is shorter than channels, a channel without a result counts as joined.
void P_Chat::OnSubscribed(const std::vector<std::string>& channels, const std::vector<bool>& results) {
    ChatManager* window = Window();
    for (std::size_t i = 0; i < channels.size(); ++i) {
        // A channel the service refused (another guild's) is not joined: no slot, no join line.
        if (i < results.size() && !results[i])
            continue;
        const std::string& name = channels[i];
        if (name.find("World_") != std::string::npos) {
            channelList[kWorld] = name;
            // Skips the six characters of "World_", so "World_12" gives "12" for the join line and
            // the label.
            const std::string number = name.substr(name.find("World_") + 6);
            if (window) {
                window->SystemMessage(
                    Common::ReplaceFirst(TextTranslator::GetText("WORLD_CHANNEL_JOIN"), "#1", number),
                    kWorld);
                if (window->visibleTab != ChatTab::Guild)
                    window->channelSelectLabel = "ch." + number;
            }
        } else if (name.find("AL") != std::string::npos) {
            channelList[0] = name;
        } else if (name.find("Guild_") != std::string::npos) {
            channelList[kGuild] = name;
            if (window) {
                window->SystemMessage(TextTranslator::GetText("GUILD_CHANNEL_JOIN"), kGuild);
                if (guildJoined)
                    window->SystemMessage(
                        Common::ReplaceFirst(TextTranslator::GetText("GUILD_JOIN2"), "#1", Nickname()),
                        kGuild);
            }
        } else if (name.find("Party") != std::string::npos) {
            channelList[kParty] = name;
            if (window) {
                window->SystemMessage(TextTranslator::GetText("PARTY_CHANNEL_JOIN"), kParty);
                window->SendSystemMessage(
                    Common::ReplaceFirst(TextTranslator::GetText("PARTY_JOIN2"), "#1", Nickname()), kParty);
            }
        }
    }
}

void P_Chat::OnUnsubscribed(const std::vector<std::string>& channels) {
    ChatManager* window = Window();
    for (const std::string& name : channels) {
        if (name.find("World_") != std::string::npos) {
            // An empty string, not nullopt: the slot then matches no incoming channel, since
            // OnGetMessages turns empty names away, and for the guild it also keeps Update from
            // joining again.
            channelList[kWorld] = std::string();
        } else if (name.find("Guild_") != std::string::npos) {
            channelList[kGuild] = std::string();
            if (window)
                window->GuildSecession();
        } else if (name.find("Party") != std::string::npos) {
            channelList[kParty] = std::string();
            if (window)
                window->PartyCheck();
        }
    }
}

void P_Chat::OnGetMessages(const std::string& channelName, const std::vector<std::string>&,
                           const std::vector<std::string>&) {
    if (channelName.empty())
        return;
    // The first delivery on the guild channel ends the join announcement, so a later subscription
    // does not repeat the GUILD_JOIN2 line unless GuildConnect asks for it again.
    if (channelList[kGuild] && channelName == *channelList[kGuild] && guildJoined)
        guildJoined = false;
    const engine::ChatChannel* channel = chatClient ? chatClient->FindChannel(channelName) : nullptr;
    if (!channel || channel->messages.empty())
        return;
    // One delivery shows one message: the newest stored, on its channel's tab.
    const bool systemLine = !channel->systemLines.empty() && channel->systemLines.back();
    // Stays 0 for the channel in slot 0, the "AL" one; the last branch below lets that one through
    // and turns unknown channels away.
    int tab = 0;
    if (channelList[kGuild] && channelName == *channelList[kGuild])
        tab = ChatTab::Guild;
    else if (channelList[kWorld] && channelName == *channelList[kWorld])
        tab = ChatTab::World;
    else if (channelList[kParty] && channelName == *channelList[kParty])
        tab = ChatTab::Party;
    else if (!channelList[0] || channelName != *channelList[0])
        return;  // a channel this client holds no slot for
    if (ChatManager* window = Window())
        window->ReceiveMessage(channel->messages.back(), channel->senders.back(), tab, systemLine);
}

void P_Chat::OnPrivateMessage(const std::string& sender, const std::string& message, const std::string&) {
    // Dropped, not held back: a private message that arrives during a game is not shown
    // afterwards.
    if (inGame)
        return;
    const auto object = nlohmann::json::parse(message, nullptr, false);
    // The parse only decides whether the message is passed on; an object with a "room" key is not.
    // The window gets the original text and reads it itself.
    if (!object.is_object() || object.contains("room"))
        return;
    if (ChatManager* window = Window())
        window->ReceiveMessage(message, sender, ChatTab::Private);
}

void P_Chat::OnStatusUpdate(const std::string& user, int status, bool, const std::string&) {
    int32_t uid = 0;
    // Friends are registered under their uid in decimal, so a name that is not a number cannot be
    // one of them.
    if (!rows::ParseInt(user, uid))
        return;
    if (ChatManager* window = Window()) {
        bool partner = false;
        for (PrivateChatUser& entry : window->privateUser) {
            if (entry.player_uid == uid) {
                entry.status = status;
                partner = true;
            }
        }
        // The open partner is a record of its own beside the list, so its status has to be set
        // separately.
        if (window->privatePartner && window->privatePartner->player_uid == uid)
            window->privatePartner->status = status;
        // Called once after the loop, and only if a listed partner changed; a guild member's
        // status alone does not trigger it.
        if (partner)
            window->PrivateNewReceive();
    }
    // Runs without a window too, and for each uid that parsed, private partners included; the hook
    // has to sort out who is a guild member.
    if (const auto& hook = Hooks().guildMemberStatus)
        hook(uid, status);
}
