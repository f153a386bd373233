/*
 * Keeps the state of the four chat tabs (world, guild, party, private) and draws it into the chat
 * window. Lines from the chat service enter through ReceiveMessage, which checks them and fills
 * rows of a pool; typed lines leave through SendTyped, Send and SendInput, which add no row
 * themselves. A state change sets changed_, and LateUpdate then calls Render, which binds a new
 * window's buttons and copies the rows to objects. Private chat also keeps partners and a history,
 * from which PrivateConnect refills the private rows.
 */
#include "social/chat/ChatManager.h"
#include "engine/ui/ScreenKit.h"

#include <algorithm>

#include "app/lobby/OptionManagerScript.h"
#include "app/lobby/Topinfo_Moonkindle_Ctr.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "battle/presentation/EffectManager.h"
#include "boot/Common.h"
#include "boot/RowReader.h"
#include "data/TextTranslator.h"
#include "engine/core/Singleton.h"
#include "engine/core/Template.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "social/chat/PF_BlackCtr.h"
#include "social/chat/PF_ChatCtr.h"
#include "social/chat/P_Chat.h"
#include "social/chat/PrivateChatListCtr.h"

// Gives the active rows in the order of their numbers. Slot order is not enough: the 51st line
// goes into slot 0 under the name "60", so the newest row then stands first in the pool. std::stoi
// throws on a name that is not a number, so row names must stay numeric. The pointers lead into
// rows: use them before the pool changes.
std::vector<const ChatRow*> ChatTabRows::Shown() const {
    std::vector<const ChatRow*> shown;
    for (const ChatRow& row : rows) {
        if (row.active)
            shown.push_back(&row);
    }
    std::sort(shown.begin(), shown.end(),
              [](const ChatRow* a, const ChatRow* b) { return std::stoi(a->name) < std::stoi(b->name); });
    return shown;
}

ChatManager* ChatManager::Ins() {
    return engine::Singleton<ChatManager>::Ins("_ChatManager");
}

// One set of hooks for the whole program, built on the first call. A hook may be unset, so each
// use here tests it before calling.
ChatWindowHooks& ChatManager::Hooks() {
    static ChatWindowHooks hooks;
    return hooks;
}

// Without a hook the uid is 0, and the tests for the player's own messages then compare with 0.
int ChatManager::PlayerUid() const {
    const auto& hook = Hooks().playerUid;
    return hook ? hook() : 0;
}

// A number that is no known tab falls to the world rows, so a caller that must not fill the world
// tab checks the range first, as SystemMessage does.
ChatTabRows& ChatManager::Tab(int tab) {
    switch (tab) {
        case ChatTab::Private:
            return privateRows;
        case ChatTab::Guild:
            return guildRows;
        case ChatTab::Party:
            return partyRows;
        default:
            return worldRows;
    }
}

// Gives what follows the six characters of "World_": "World_12" gives "12". A name without that
// mark comes back whole, and "1" is used while there is no chat object or no world channel.
std::string ChatManager::WorldNumber() {
    P_Chat* chat = engine::Singleton<P_Chat>::Existing();
    if (!chat || !chat->channelList[P_Chat::kWorld])
        return "1";
    const std::string& name = *chat->channelList[P_Chat::kWorld];
    const auto at = name.find("World_");
    return at == std::string::npos ? name : name.substr(at + 6);
}

// Rows "11".."60" are made in order; once 50 exist, the row at counter mod 50 is reused as the newest.
ChatRow& ChatManager::TakeRow(ChatTabRows& tab) {
    ChatRow* row = nullptr;
    if (tab.rows.size() < kPoolSize) {
        // The row is added first and named from the new size: the first gets 1 + 10 = "11", the
        // fiftieth "60". With two digits throughout, the names sort alike as text and as numbers.
        tab.rows.emplace_back();
        row = &tab.rows.back();
        row->name = std::to_string(tab.rows.size() + 10);
    } else {
        // In a pool filled by TakeRow alone, the step down turns the oldest row's "11" into "10",
        // and that row is then renamed "60". At count 50 it is slot 50 % 50 = 0, at count 51 slot
        // 1. The step down has to come first, or the new "60" would drop to "59".
        for (ChatRow& each : tab.rows)
            each.name = std::to_string(std::stoi(each.name) - 1);
        row = &tab.rows[static_cast<std::size_t>(tab.count % kPoolSize)];
        row->name = "60";
    }
    // A reused row still holds its last text, message and system flag until the caller writes over
    // them. Fill it at once: a later TakeRow may hand out the same row.
    row->active = true;
    ++tab.count;
    changed_ = true;
    return *row;
}

// A missing hook counts as no guild. The rows are then hidden, not deleted, and the placeholder
// shows. With a guild only the placeholder changes: a row hidden earlier shows again when TakeRow
// reuses it.
void ChatManager::GuildCheck() {
    changed_ = true;
    const auto& hook = Hooks().hasGuild;
    const bool guild = hook && hook();
    guildRows.placeholder = !guild;
    if (!guild) {
        for (ChatRow& row : guildRows.rows)
            row.active = false;
    }
}

// Puts the guild tab in its state without a guild and does not ask the hasGuild hook, so the
// result does not depend on when the hook's answer changes.
void ChatManager::GuildSecession() {
    changed_ = true;
    guildRows.placeholder = true;
    for (ChatRow& row : guildRows.rows)
        row.active = false;
}

void ChatManager::PartyCheck() {
    changed_ = true;
    // Nothing joins a party, so the party tab shows its placeholder alone.
    partyRows.placeholder = true;
    for (ChatRow& row : partyRows.rows)
        row.active = false;
}

void ChatManager::ReceiveMessage(const std::string& text, const std::string& senderUserId, int channelTab,
                                 bool systemLine) {
    changed_ = true;
    // Cleared before parsing, so that after a rejected line lastMessage is empty and does not
    // still hold an older message.
    lastMessage.reset();
    std::optional<ChatMessage> message = chat::ParseMessageText(text);
    if (!message)
        return;
    // A channel tab within the range decides the message's type, whatever the text says. Without
    // one, a text that calls itself guild or private is dropped, while world and party are taken
    // at their word.
    if (channelTab >= ChatTab::World && channelTab <= ChatTab::Private)
        message->messageType = channelTab;
    else if (message->messageType == ChatTab::Guild || message->messageType == ChatTab::Private)
        return;
    // System lines leave through this branch, before the sender and blacklist tests that players'
    // lines must pass.
    if (systemLine) {
        // The server's own line: its text key in the player's language, its names put in.
        if (message->messageType < ChatTab::World || message->messageType > ChatTab::Party)
            return;
        std::string line = TextTranslator::GetText(message->message);
        for (const auto& [mark, value] : message->message_values)
            line = Common::ReplaceAll(line, mark, value);
        lastMessage = message;
        SystemMessage(line, message->messageType);
        return;
    }
    // A message speaks for the user that sent it, or it is not shown.
    if (std::to_string(message->player_uid) != senderUserId)
        return;
    // Asked after the sender test, so the uid looked up is that of the user who really sent the
    // line. A blacklisted line adds no row and no history, and leaves lastMessage empty.
    if (const auto& hook = Hooks().blackListed; hook && hook(message->player_uid))
        return;
    lastMessage = message;
    switch (message->messageType) {
        case ChatTab::World:
        case ChatTab::Guild: {
            if (message->messageType == ChatTab::Guild)
                GuildCheck();
            // A player's message is a player's row, whatever it says of itself: only the chat
            // service marks a system line.
            ChatRow& row = TakeRow(Tab(message->messageType));
            row.system = false;
            row.text.clear();
            row.message = *message;
            break;
        }
        case ChatTab::Party: {
            PartyCheck();
            ChatRow& row = TakeRow(partyRows);
            row.system = false;
            row.message = *message;
            break;
        }
        case ChatTab::Private:
            ShowPrivate(*message);
            break;
        // Reached when the text gives a type that is no tab and no channel replaced it:
        // lastMessage is set, but no row is taken.
        default:
            break;
    }
    // Of the players' lines only those of the world tab go to the system bar. System lines reach
    // it through SystemMessage, whatever their tab.
    if (message->messageType == ChatTab::World) {
        systemBarText = "[FFBD37][" + message->player_name + "] [FFFFFF]" + message->message;
    }
}

// Adds a system row only for tabs 1 to 4, but puts the text on the system bar in any case: tab 0
// gives a bar line and no row.
void ChatManager::SystemMessage(const std::string& text, int tab) {
    if (tab >= 1 && tab <= 4) {
        ChatRow& row = TakeRow(Tab(tab));
        row.system = true;
        row.text = text;
        // A reused row may still hold a player's message; blanking it keeps that sender's name and
        // uid from staying with a system line.
        row.message = ChatMessage();
    }
    // These run after the row is taken, so a guild line that comes while the player has no guild
    // is hidden again with the other guild rows.
    GuildCheck();
    PartyCheck();
    systemBarText = "[FFBD37][" + TextTranslator::GetText("COMMON_SYSTEM") + "] [747089]" + text;
}

// Fills the sender's part of myMessage from the hooks once; later calls return at once and the
// senders only change tab, text and time. LogOut empties it, so the next account's name, uid and
// unit are read afresh.
void ChatManager::PrepareMyMessage() {
    if (myMessage)
        return;
    ChatMessage mine;
    if (const auto& hook = Hooks().nickname)
        mine.player_name = hook();
    mine.player_uid = PlayerUid();
    if (const auto& hook = Hooks().mainUnit)
        std::tie(mine.unit_id, mine.unit_link) = hook();
    mine.messageType = ChatTab::World;
    myMessage = mine;
}

// Marks the shared myMessage as a system line and sends it on the tab's channel. Nothing goes out
// when the tab is outside 1 to 3, its channel is unset or there is no chat object, but myMessage
// keeps the new values. SendMessage and SendInput set the mark back to 0.
void ChatManager::SendSystemMessage(const std::string& text, int tab) {
    PrepareMyMessage();
    myMessage->messageType = tab;
    myMessage->isSystemMessage = 1;
    myMessage->message = text;
    P_Chat* chat = engine::Singleton<P_Chat>::Existing();
    if (chat && tab >= 1 && tab <= 3 && chat->channelList[static_cast<std::size_t>(tab)]) {
        chat->SendMessage(chat::BuildMessageText(*myMessage),
                          *chat->channelList[static_cast<std::size_t>(tab)]);
    }
}

// Sends a given text without touching input and without the word check of Send. The result is not
// reported; SendInput is the path that tells the player of a failure.
void ChatManager::SendMessage(const std::string& text, int tab) {
    PrepareMyMessage();
    myMessage->messageType = tab;
    myMessage->isSystemMessage = 0;
    myMessage->message = text;
    if (const auto& hook = Hooks().serverTime)
        myMessage->chat_time = hook();
    P_Chat* chat = engine::Singleton<P_Chat>::Existing();
    if (chat && tab >= 1 && tab <= 3 && chat->channelList[static_cast<std::size_t>(tab)]) {
        chat->SendMessage(chat::BuildMessageText(*myMessage),
                          *chat->channelList[static_cast<std::size_t>(tab)]);
    }
}

// A refused text stays in input, so SendTyped leaves it in the field for the player to change.
// PrepareMyMessage has to come before SendInput, which writes to myMessage without testing that it
// is there.
void ChatManager::Send() {
    if (!Common::WordCheckChat(input)) {
        if (const auto& hook = Hooks().popup)
            hook(TextTranslator::GetText("NOT_TEXT"));
        return;
    }
    PrepareMyMessage();
    SendInput();
}

void ChatManager::SendInput() {
    changed_ = true;
    myMessage->messageType = visibleTab;
    // The position only tells whether there is anything besides blanks. A blank line is cleared
    // and not sent; other text goes out as typed, so "  hi" keeps its two leading spaces.
    const auto first = input.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        input.clear();
        return;
    }
    myMessage->isSystemMessage = 0;
    myMessage->message = input;
    if (const auto& hook = Hooks().serverTime)
        myMessage->chat_time = hook();
    if (visibleTab == ChatTab::Private && privatePartner)
        myMessage->receive_uid = privatePartner->player_uid;
    // input is emptied before the send and put back if the send fails. SendTyped relies on this:
    // an empty input clears the field, a restored one leaves the typed line there.
    const std::string typed = input;
    input.clear();
    const std::string text = chat::BuildMessageText(*myMessage);
    P_Chat* chat = P_Chat::Ins();
    bool sent = false;
    // A private line is addressed to the partner's uid; the other tabs send to the channel in the
    // slot of their tab number. An empty slot leaves sent false, which leads to the popup below.
    if (visibleTab == ChatTab::Private) {
        if (!privatePartner)
            return;
        sent = chat->SendMessagePrivate(std::to_string(privatePartner->player_uid), text);
    } else if (const auto& slot = chat->channelList[static_cast<std::size_t>(visibleTab)]) {
        sent = chat->SendMessage(text, *slot);
    }
    // Not handed to the chat service (no connection to it, no channel): the player is told, and the
    // typed line stays to be sent again.
    if (!sent) {
        input = typed;
        if (const auto& popup = Hooks().popup)
            popup(TextTranslator::GetText("CHAT_SEND_FAIL"));
    }
    if (chat->CanChat()) {
        // A set hook takes over the logging. Otherwise SendChatLog is used with the server time,
        // or with the engine's clock when that hook is missing.
        if (const auto& hook = Hooks().sendChatLog) {
            StartCoroutine(hook(*myMessage));
        } else {
            const auto& now = Hooks().serverTime;
            StartCoroutine(chat::SendChatLog(myMessage->player_uid, myMessage->messageType,
                                             myMessage->message, now ? now() : engine::DateTime::Now()));
        }
    }
}

// Changing tabs drops a half-typed line. partnerOnline starts again at false and is set anew only
// for the private tab, where PrivateNewReceive takes it from the open partner.
void ChatManager::ChannelTabClick(int tab) {
    changed_ = true;
    visibleTab = tab;
    input.clear();
    partnerOnline = false;
    switch (tab) {
        case ChatTab::World:
            title = "CH." + WorldNumber();
            channelSelectLabel = "ch." + WorldNumber();
            break;
        case ChatTab::Private:
            title = TextTranslator::GetText("COMMON_PRIVATE");
            // Placeholder and partner list exclude each other: with no partners the placeholder
            // shows and no list opens.
            privateRows.placeholder = privateUser.empty();
            if (!privateUser.empty())
                OpenPrivateList();
            channelSelectLabel = TextTranslator::GetText("USER_CHANGE");
            PrivateNewReceive();
            break;
        case ChatTab::Guild: {
            GuildCheck();
            const auto& hook = Hooks().guildName;
            // A missing hook and a hook that gives no name end alike: the title falls back to the
            // general guild text.
            const std::optional<std::string> name = hook ? hook() : std::nullopt;
            title = name ? *name : TextTranslator::GetText("QUICK_MOVE_GUILD");
            channelSelectLabel = TextTranslator::GetText("QUICK_MOVE_GUILD");
            break;
        }
        default:
            PartyCheck();
            title = TextTranslator::GetText("PARTY");
            channelSelectLabel = TextTranslator::GetText("PARTY");
            break;
    }
}

// The text is parsed before anything else happens, so a bad one leaves the subscriptions and the
// title alone. The old world channel, if there is one, is left before the new one is joined: "7"
// subscribes to "World_7" and sets the title "CH.7". Without a client only the title changes.
bool ChatManager::ChannelChangeConfirm(const std::string& typed) {
    int32_t number = 0;
    if (!rows::ParseInt(typed, number))
        return false;
    P_Chat* chat = P_Chat::Ins();
    if (chat->chatClient) {
        if (const auto& old = chat->channelList[P_Chat::kWorld])
            chat->chatClient->Unsubscribe({*old});
        chat->chatClient->Subscribe({"World_" + typed});
    }
    title = "CH." + std::to_string(number);
    return true;
}

// The private tab has no branch here, so the open partner's name stays as the title. The world
// title changes only when a channel is set, so the fallback "1" of WorldNumber is not shown from
// here.
void ChatManager::ChatNameRefresh() {
    changed_ = true;
    if (visibleTab == ChatTab::World) {
        P_Chat* chat = engine::Singleton<P_Chat>::Existing();
        if (chat && chat->channelList[P_Chat::kWorld])
            title = "CH." + WorldNumber();
    } else if (visibleTab == ChatTab::Guild) {
        const auto& hook = Hooks().guildName;
        const std::optional<std::string> name = hook ? hook() : std::nullopt;
        title = name ? *name : TextTranslator::GetText("QUICK_MOVE_GUILD");
    } else if (visibleTab == ChatTab::Party) {
        title = TextTranslator::GetText("PARTY");
    }
}

// Names a conversation by the other player's uid, whichever side wrote. For a player with uid 7, a
// message from 7 to 9 and one from 9 to 7 both give 9.
int ChatManager::ConversationOf(const ChatMessage& message) const {
    return message.player_uid == PlayerUid() ? message.receive_uid : message.player_uid;
}

// Removes the partner and the messages of both directions, as ConversationOf gives one uid for
// them. privatePartner is not touched, so the caller must not pass the open partner's uid;
// ShowPrivate steps past it.
void ChatManager::DropConversation(int uid) {
    std::erase_if(privateUser, [uid](const PrivateChatUser& u) { return u.player_uid == uid; });
    std::erase_if(privateHistory, [this, uid](const ChatMessage& m) { return ConversationOf(m) == uid; });
}

// An estimate for the byte limit, not the exact memory: message text and name plus the fixed size
// of the struct. A text of 20 bytes and a name of 5 count as 25 + sizeof(ChatMessage).
std::size_t ChatManager::HistoryBytes(const ChatMessage& message) {
    return message.message.size() + message.player_name.size() + sizeof(ChatMessage);
}

// The history keeps the newest messages of each conversation, as many as a conversation shows, and
// the newest of all within its bytes.
void ChatManager::KeepPrivate(const ChatMessage& message) {
    const int conversation = ConversationOf(message);
    // The message is added before counting, so it is part of both limits. It goes to the back,
    // which keeps the history in order of arrival and lets both trims below start with the oldest.
    privateHistory.push_back(message);
    std::size_t kept = 0;
    for (const ChatMessage& m : privateHistory)
        kept += ConversationOf(m) == conversation ? 1 : 0;
    // Takes the oldest messages of this conversation until it is back at its limit and steps over
    // the others. Were the limit 3, the history A1 B1 A2 A3 A4 would lose A1 and keep B1.
    for (auto it = privateHistory.begin(); kept > kPrivateMessageLimit && it != privateHistory.end();) {
        if (ConversationOf(*it) == conversation) {
            it = privateHistory.erase(it);
            --kept;
        } else {
            ++it;
        }
    }
    std::size_t bytes = 0;
    for (const ChatMessage& m : privateHistory)
        bytes += HistoryBytes(m);
    // Counts how many of the oldest have to go, whatever their conversation, then erases them in
    // one step. Were the limit 100, with 120 bytes held and the two oldest at 15 and 10, the sum
    // would fall to 105, then 95, and gone would be 2. The "> 1" test leaves the newest message in
    // place even if it is over the limit by itself.
    std::size_t gone = 0;
    while (privateHistory.size() - gone > 1 && bytes > kPrivateHistoryByteLimit)
        bytes -= HistoryBytes(privateHistory[gone++]);
    privateHistory.erase(privateHistory.begin(), privateHistory.begin() + static_cast<std::ptrdiff_t>(gone));
}

void ChatManager::ShowPrivate(const ChatMessage& message) {
    const int own = PlayerUid();
    const int conversation = ConversationOf(message);
    // Only the open conversation has rows. A message of another one goes to the history alone and
    // is drawn when PrivateConnect opens that conversation.
    if (privatePartner && conversation == privatePartner->player_uid) {
        ChatRow& row = TakeRow(privateRows);
        row.system = false;
        row.message = message;
        // The notice takes a row of its own after the message has filled its row, so it stands
        // below the message it belongs to.
        if (privatePartner->status != engine::ChatUserStatus::Online) {
            SystemMessage(TextTranslator::GetText("PRIVATE_NO_CONNECTED"), ChatTab::Private);
        }
    }
    KeepPrivate(message);
    if (message.player_uid != own) {
        // Erasing and adding again keeps one entry for each partner and moves it to the back, so
        // privateUser runs from the partner quiet longest to the latest one. The trimming below
        // depends on that order. A sender whose conversation is open is not marked as new.
        std::erase_if(privateUser,
                      [&](const PrivateChatUser& u) { return u.player_uid == message.player_uid; });
        const bool open = privatePartner && privatePartner->player_uid == message.player_uid;
        privateUser.emplace_back(message.player_uid, message.player_name, !open,
                                 engine::ChatUserStatus::Online);
        if (P_Chat* chat = engine::Singleton<P_Chat>::Existing())
            chat->PrivateConnectCheck(message.player_uid);
    } else if (privatePartner) {
        // The player's own message counts as activity too: the open partner moves to the back,
        // marked as read.
        const int partner = privatePartner->player_uid;
        std::erase_if(privateUser, [partner](const PrivateChatUser& u) { return u.player_uid == partner; });
        privateUser.emplace_back(partner, privatePartner->player_name, false, engine::ChatUserStatus::Online);
    }
    // Past the bound the partner quiet longest goes, with its messages; the open one stays.
    while (privateUser.size() > kPrivatePartnerLimit) {
        // When the open partner stands first, the next one goes instead; that one exists as long
        // as the limit is at least 1, since the list is then longer than one. DropConversation
        // removes the chosen uid from the list, so each pass shortens it and the loop ends.
        auto quietest = privateUser.begin();
        if (privatePartner && quietest->player_uid == privatePartner->player_uid)
            ++quietest;
        DropConversation(quietest->player_uid);
    }
    // Done last, so that the unread marks are worked out from the list as it is after the
    // trimming.
    if (message.player_uid != own)
        PrivateNewReceive();
}

// Opens the conversation with uid: chooses the partner, then rebuilds the private rows from the
// history, as the rows may still hold another conversation.
void ChatManager::PrivateConnect(int uid, const std::string& name) {
    changed_ = true;
    visibleTab = ChatTab::Private;
    privateRows.placeholder = false;
    const auto entry = std::find_if(privateUser.begin(), privateUser.end(),
                                    [uid](const PrivateChatUser& u) { return u.player_uid == uid; });
    if (entry != privateUser.end()) {
        // Cleared before the entry is copied to privatePartner and before PrivateNewReceive runs,
        // or the conversation just opened would still count as unread.
        entry->newMessage = false;
        privatePartner = *entry;
    } else {
        // A partner not yet in the list starts as Offline, so the online mark is off and
        // ShowPrivate adds its notice while that status stands.
        privatePartner = PrivateChatUser(uid, name, false, engine::ChatUserStatus::Offline);
    }
    PrivateNewReceive();
    // At most kPrivateMessageLimit messages: the history keeps no more of one conversation.
    // Newest first: the latest to arrive first among messages of one time.
    std::vector<const ChatMessage*> conversation;
    for (auto m = privateHistory.rbegin(); m != privateHistory.rend(); ++m) {
        if (ConversationOf(*m) == uid)
            conversation.push_back(&*m);
    }
    // The backward walk gave the latest arrival first, and the stable sort keeps that for messages
    // of equal time. A plain sort could mix them.
    std::stable_sort(conversation.begin(), conversation.end(),
                     [](const ChatMessage* a, const ChatMessage* b) {
                         return a->chat_time.Ticks() > b->chat_time.Ticks();
                     });
    const std::size_t n = std::min<std::size_t>(conversation.size(), kPoolSize);
    // The count starts again because the slots are refilled from 0. A slot already there raises it
    // by hand, while TakeRow raises it itself. As n is at most kPoolSize, TakeRow is reached only
    // while the pool is not full, so it appends a row and renames none.
    privateRows.count = 0;
    for (std::size_t k = 0; k < n; ++k) {
        ChatRow* row = nullptr;
        if (k < privateRows.rows.size()) {
            row = &privateRows.rows[k];
            ++privateRows.count;
            row->active = true;
        } else {
            row = &TakeRow(privateRows);
        }
        row->system = false;
        // conversation runs from newest to oldest and the slots are filled the other way round.
        // With n = 3, slots 0, 1 and 2 take entries 2, 1 and 0.
        row->message = *conversation[n - 1 - k];
    }
    // The slots past this conversation still hold messages of the one shown before, so they are
    // switched off.
    for (std::size_t k = n; k < privateRows.rows.size(); ++k)
        privateRows.rows[k].active = false;
    title = name;
    channelSelectLabel = TextTranslator::GetText("USER_CHANGE");
    // The conversation is chosen: the list of partners goes.
    if (SceneManager* scenes = engine::Singleton<SceneManager>::Existing())
        if (engine::GameObject* list = engine::kit::Child(scenes->goChat.get(), "PrivateChatList"))
            list->SetActive(false);
}

// Ends the chat with uid. Rows, title and partner are reset only if it is the open conversation;
// another one that is open stays on screen.
void ChatManager::PrivateDisConnect(int uid) {
    changed_ = true;
    if (privatePartner && privatePartner->player_uid == uid) {
        for (ChatRow& row : privateRows.rows)
            row.active = false;
        title = TextTranslator::GetText("COMMON_PRIVATE");
        privateRows.placeholder = true;
        privatePartner.reset();
    }
    std::erase_if(privateUser, [uid](const PrivateChatUser& u) { return u.player_uid == uid; });
    std::erase_if(privateHistory, [uid](const ChatMessage& m) { return m.player_uid == uid; });
    if (privateUser.empty())
        privateRows.placeholder = true;
}

// Works out the unread marks from privateUser, so it has to run after a change to that list or to
// privatePartner. The mark on the private tab's button shows on whichever tab is open, the one on
// the select button only while the private tab is. Without a partner partnerOnline keeps its
// value.
void ChatManager::PrivateNewReceive() {
    changed_ = true;
    const bool unread = std::any_of(privateUser.begin(), privateUser.end(),
                                    [](const PrivateChatUser& u) { return u.newMessage; });
    privateTabNew = unread;
    channelSelectNew = unread && visibleTab == ChatTab::Private;
    if (const auto& hook = Hooks().topBarNew)
        hook(unread);
    if (privatePartner)
        partnerOnline = privatePartner->status == engine::ChatUserStatus::Online;
}

// With pools and counts emptied, the next TakeRow starts again at "11". The row objects stay and
// are switched off at the next draw, where RenderTab finds more objects than rows. myMessage has
// to go as well: it holds this account's name and uid, and PrepareMyMessage fills it only when it
// is empty.
void ChatManager::LogOut() {
    changed_ = true;
    for (ChatTabRows* tab : {&worldRows, &guildRows, &privateRows, &partyRows}) {
        tab->rows.clear();
        tab->count = 0;
    }
    // The next account must see nothing of this one's private conversations.
    privateUser.clear();
    privatePartner.reset();
    privateHistory.clear();
    myMessage.reset();
    lastMessage.reset();
    systemBarText.clear();
    input.clear();
    privateTabNew = false;
    channelSelectNew = false;
    if (const auto& hook = Hooks().topBarNew)
        hook(false);
}

// ---- the window's objects ----

namespace {

engine::GameObject* ChatWindow() {
    SceneManager* scenes = engine::Singleton<SceneManager>::Existing();
    return scenes ? scenes->goChat.get() : nullptr;
}

// The tab's scroll view: world 1, private 2, guild 3, party 4.
int ViewOf(int tab) {
    switch (tab) {
        case ChatTab::Private:
            return 2;
        case ChatTab::Guild:
            return 3;
        case ChatTab::Party:
            return 4;
        default:
            return 1;
    }
}

}  // namespace

// 0, which is also the value when nothing is stored, gives size 30; a different value gives 45.
int ChatManager::TextSize() {
    return engine::PlayerPrefs::GetInt("TEXT_SIZE", 0) == 0 ? 30 : 45;
}

// Draws at once instead of waiting for LateUpdate. Render clears changed_, so the same change is
// not drawn twice.
void ChatManager::ChatTextSize() {
    changed_ = true;
    Render();
}

// Uses the stored opacity, or 1 (fully opaque) when none is stored. A sprite that the window does
// not have is passed over.
void ChatManager::ChatBackAlpha() {
    engine::GameObject* window = ChatWindow();
    if (!window)
        return;
    const float alpha = engine::PlayerPrefs::GetFloat("TEXT_ALPHA", 1.0f);
    for (const char* path : {"BackSprite", "BackSprite22"}) {
        if (auto* sprite = engine::kit::Widget<engine::UISprite>(window, path))
            sprite->SetAlpha(alpha);
    }
}

namespace {

// The panel is a sibling of the chat window, not a child, so it is looked up from the window's
// parent.
engine::GameObject* BlackListPanel() {
    engine::GameObject* window = ChatWindow();
    engine::Transform* center = window ? window->transform()->parent() : nullptr;
    return center ? engine::kit::Child(center->gameObject(), "BlackList") : nullptr;
}

}  // namespace

void ChatManager::ShowBlackList() {
    StartCoroutine(CoShowBlackList());
}

engine::Routine ChatManager::CoShowBlackList() {
    // The manager may be destroyed while the coroutine waits for the server time, so a weak
    // reference is tested before this is used again. The panel, too, is looked up only after the
    // wait.
    engine::Ref<ChatManager> self(this);
    if (SceneManager* scenes = engine::Singleton<SceneManager>::Existing())
        co_await scenes->Get_ServerTime();
    if (!self)
        co_return;
    engine::GameObject* panel = BlackListPanel();
    if (!panel)
        co_return;
    if (engine::GameObject* close = engine::kit::Child(panel, "BackSprite")) {
        engine::UIEventListener::Get(close)->onClick = engine::kit::WhileAlive(
            this, [](ChatManager* me, engine::GameObject* g) { me->BlackListClose(g); });
    }
    const auto& now = Hooks().serverTime;
    chat::ShowBlackList(panel, now ? now() : engine::DateTime::Now());
    // BackOn here and BackOff in BlackListClose are paired by the name "BlackListClose"; change it
    // in both places.
    if (engine::Singleton<SceneManager>::Existing()) {
        BackOn("BlackListClose", [](ChatManager* me, engine::GameObject* g) { me->BlackListClose(g); });
    }
}

void ChatManager::BlackListClose(engine::GameObject* tapped) {
    // The panel closes at once; the press feedback plays on the tapped object as it goes.
    EffectManager::Click(tapped);
    if (engine::Singleton<SceneManager>::Existing())
        BackOff("BlackListClose");
    if (engine::GameObject* panel = BlackListPanel())
        panel->SetActive(false);
}

void ChatManager::BackSpriteSetting(bool battle) {
    input.clear();
    engine::GameObject* window = ChatWindow();
    if (!window)
        return;
    if (auto* field = engine::kit::Widget<engine::UIInput>(window, "SendBox/Chat"))
        field->SetValue("");
    auto* back = engine::kit::Widget<engine::UISprite>(window, "BackSprite");
    engine::kit::Show(window, "BackSprite2", battle);
    engine::kit::Show(window, "BackSprite", true);
    if (!back)
        return;
    if (battle) {
        // In battle the back is all but invisible yet stays active, and its tap is still bound to
        // CloseClick.
        back->SetAlpha(0.005f);
        back->updateAnchors = engine::UIRect::AnchorUpdate::OnStart;
        back->SetAnchor(window, 0, 130, 0, -330);  // applies the anchors at once
        // Read after SetAnchor, which has just moved the sprite: its new y is kept and x and z go
        // to 0. A read before it would put back the old y.
        const engine::Vector3 at = back->transform()->localPosition();
        back->transform()->SetLocalPosition({0, at.y, 0});
    } else {
        back->transform()->SetLocalPosition({0, 0, 0});
        // Puts the stored opacity back over the 0.005 that a battle leaves; the fixed size below
        // likewise replaces the anchored one.
        ChatBackAlpha();
        back->SetWidth(1600);
        back->SetHeight(3000);
    }
    changed_ = true;
}

// Only raises the panel: with false the call changes nothing.
void ChatManager::Depth(bool raise) {
    if (!raise)
        return;
    SceneManager* scenes = engine::Singleton<SceneManager>::Existing();
    engine::GameObject* panel = scenes ? scenes->goChatPanel.get() : nullptr;
    if (auto* drawn = panel ? panel->GetComponent<engine::UIPanel>() : nullptr) {
        drawn->sortingLayerName = "GUI";
        drawn->sortingOrder = 20;
    }
}

void ChatManager::OpenPrivateList() {
    engine::GameObject* window = ChatWindow();
    engine::GameObject* popup = window ? engine::kit::Child(window, "PrivateChatList") : nullptr;
    if (!popup)
        return;
    // The list component is added the first time and found again afterwards, while init gets the
    // current partners at each opening.
    auto* list = popup->GetComponent<PrivateChatListCtr>();
    if (!list)
        list = popup->AddComponent<PrivateChatListCtr>();
    list->init(privateUser);
}

// World opens the box for a channel number and private the list of partners. On the guild and
// party tabs a tap does nothing.
void ChatManager::ChannelSelectClick() {
    engine::GameObject* window = ChatWindow();
    if (visibleTab == ChatTab::World) {
        if (engine::GameObject* box = window ? engine::kit::Child(window, "ChannelChange") : nullptr)
            box->SetActive(true);
    } else if (visibleTab == ChatTab::Private) {
        OpenPrivateList();
    }
}

void ChatManager::CloseClick(engine::GameObject* tapped) {
    EffectManager::Click(tapped);
    if (Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get())
        bar->CloseChatting(tapped);
    input.clear();
    engine::GameObject* window = ChatWindow();
    if (auto* field = window ? engine::kit::Widget<engine::UIInput>(window, "SendBox/Chat") : nullptr)
        field->SetValue("");
    // The window is moved out to x = 3000, not switched off, so Render still finds and draws it,
    // and its tab, open conversation and bindings stay as they were.
    if (window)
        window->transform()->SetLocalPosition({3000, 0, 0});
    changed_ = true;
}

void ChatManager::SystemBarClick(engine::GameObject* tapped) {
    if (Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get())
        bar->AppearChatting(tapped);
    // Sets the title again as the window comes up, since the world channel or the guild name may
    // have changed since it was last set.
    ChatNameRefresh();
}

void ChatManager::OptionClick(engine::GameObject* tapped) {
    EffectManager::Click(tapped);
    PrefabManager* prefabs = PrefabManager::Ins();
    SceneManager* scenes = engine::Singleton<SceneManager>::Existing();
    engine::GameObject* root = scenes ? scenes->sceneManagerRoot.get() : nullptr;
    engine::GameObject* anchor = root ? engine::kit::Child(root, "AnchorCenter") : nullptr;
    // The page template as the scene loaded it, else read now.
    PrefabRef shape = prefabs && prefabs->PF_OptionPage
                          ? prefabs->PF_OptionPage
                          : PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_OptionPage"));
    // Without a template or an anchor no page is made. Otherwise each tap makes a new page and
    // opens it at tab 0.
    if (!shape || !anchor)
        return;
    engine::GameObject* page = engine::Instantiate(*shape, anchor->transform(), engine::Vector3::zero);
    page->transform()->SetLocalScale(engine::Vector3::one);
    if (auto* options = page->GetComponent<OptionManagerScript>())
        options->TabClick(0);
}

// Only stores the state; the bar object itself is switched in Render.
void ChatManager::SystemChatSetActive(bool on) {
    systemBarOn_ = on;
    changed_ = true;
}

// However many changes came since the last draw, one Render shows them all.
void ChatManager::LateUpdate() {
    if (changed_)
        Render();
}

// Runs on each change of the field and takes line breaks out, so a message stays one line. Should
// SetValue report a change again, the second call finds no break and returns, so it cannot go
// round for ever.
void ChatManager::ChangeWord() {
    engine::GameObject* window = boundWindow_.get();
    auto* field = window ? engine::kit::Widget<engine::UIInput>(window, "SendBox/Chat") : nullptr;
    if (!field || field->value().find('\n') == std::string::npos)
        return;
    std::string typed = field->value();
    std::erase(typed, '\n');
    field->SetValue(std::move(typed));
}

// Used by the send button and by the field's own submit. Send leaves input empty when the line is
// done with and filled when it was refused or not sent, and the field is cleared only in the first
// case.
void ChatManager::SendTyped() {
    engine::GameObject* window = boundWindow_.get();
    auto* field = window ? engine::kit::Widget<engine::UIInput>(window, "SendBox/Chat") : nullptr;
    if (field)
        input = field->value();
    Send();
    if (field && input.empty())
        field->SetValue("");
    changed_ = true;
}

void ChatManager::BindWindow(engine::GameObject* window) {
    // Render comes here at each draw, so a window must be bound only once: the submit and change
    // handlers are added to lists, and a second round would send one line twice. A new window is a
    // different object and gets bound.
    if (boundWindow_.get() == window)
        return;
    boundWindow_ = engine::Ref<engine::GameObject>(window);
    engine::Ref<ChatManager> self(this);
    if (engine::GameObject* send = engine::kit::Child(window, "SendBox/buttonSend")) {
        engine::UIEventListener::Get(send)->onClick =
            engine::kit::WhileAlive(this, [](ChatManager* me, engine::GameObject*) { me->SendTyped(); });
    }
    if (auto* field = engine::kit::Widget<engine::UIInput>(window, "SendBox/Chat")) {
        engine::EventDelegate::Add(field->onSubmit,
                                   engine::kit::WhileAlive(this, [](ChatManager* me) { me->SendTyped(); }));
        engine::EventDelegate::Add(field->onChange,
                                   engine::kit::WhileAlive(this, [](ChatManager* me) { me->ChangeWord(); }));
    }
    if (engine::GameObject* select = engine::kit::Child(window, "SendBox/buttonChannelSelect")) {
        engine::UIEventListener::Get(select)->onClick = engine::kit::WhileAlive(
            this, [](ChatManager* me, engine::GameObject*) { me->ChannelSelectClick(); });
    }
    if (engine::GameObject* confirm = engine::kit::Child(window, "ChannelChange/buttonConfirm")) {
        // Manager, window and field are looked up again at the tap, because each may have gone
        // since the binding.
        engine::UIEventListener::Get(confirm)->onClick = [self](engine::GameObject*) {
            ChatManager* me = self.get();
            engine::GameObject* box = me ? me->boundWindow_.get() : nullptr;
            auto* field = box ? engine::kit::Widget<engine::UIInput>(box, "ChannelChange/Input") : nullptr;
            // A text that is not a whole number changes nothing and leaves the box open.
            if (!field || !me->ChannelChangeConfirm(field->value()))
                return;
            field->SetValue("");
            engine::kit::Show(box, "ChannelChange", false);
            me->changed_ = true;
        };
    }
    if (engine::GameObject* black = engine::kit::Child(window, "Title/buttonBlackList")) {
        engine::UIEventListener::Get(black)->onClick =
            engine::kit::WhileAlive(this, [](ChatManager* me, engine::GameObject*) { me->ShowBlackList(); });
    }
    // A touch beside the window closes it.
    for (const char* area : {"BackSprite", "BackSprite2"}) {
        if (engine::GameObject* back = engine::kit::Child(window, area)) {
            engine::UIEventListener::Get(back)->onClick = engine::kit::WhileAlive(
                this, [](ChatManager* me, engine::GameObject* tapped) { me->CloseClick(tapped); });
        }
    }
    if (engine::GameObject* option = engine::kit::Child(window, "Title/buttonOption")) {
        engine::UIEventListener::Get(option)->onClick = engine::kit::WhileAlive(
            this, [](ChatManager* me, engine::GameObject* tapped) { me->OptionClick(tapped); });
    }
    if (engine::Transform* anchor = window->transform()->parent()) {
        // The system bar stands beside the chat window under the same parent, so it is not found
        // from the window itself.
        if (engine::GameObject* bar =
                engine::kit::Child(anchor->gameObject(), "SystemChat/ChatSystem/BackSprite")) {
            engine::UIEventListener::Get(bar)->onClick = engine::kit::WhileAlive(
                this, [](ChatManager* me, engine::GameObject* tapped) { me->SystemBarClick(tapped); });
        }
    }
    for (const char* close : {"ChannelChange/BackSprite"}) {
        if (engine::GameObject* area = engine::kit::Child(window, close)) {
            engine::UIEventListener::Get(area)->onClick =
                engine::kit::WhileAlive(this, [](ChatManager* me, engine::GameObject*) {
                    engine::kit::Show(me->boundWindow_.get(), "ChannelChange", false);
                });
        }
    }
    // The button named buttonSystem opens the private tab; Render puts the private tab's unread
    // mark on the same object.
    const std::array<std::pair<const char*, int>, 4> tabs = {
        std::pair{"buttonWorld", ChatTab::World}, std::pair{"buttonSystem", ChatTab::Private},
        std::pair{"buttonGuild", ChatTab::Guild}, std::pair{"buttonParty", ChatTab::Party}};
    for (const auto& entry : tabs) {
        const int tab = entry.second;
        if (engine::GameObject* button = engine::kit::Child(window, entry.first)) {
            engine::UIEventListener::Get(button)->onClick =
                engine::kit::WhileAlive(this, [tab](ChatManager* me, engine::GameObject*) {
                    me->ChannelTabClick(tab);
                    me->changed_ = true;
                });
        }
    }
}

// Draws one tab, also while it is hidden, so that a change of tab shows current rows. Slot i of
// the pool belongs to object i of this tab: objects are made when the pool outgrows them and
// switched off, not removed, when it shrinks. ViewOf turns the tab into the number in the scene's
// names, so guild uses ScrollView_3 and Container_3.
void ChatManager::RenderTab(engine::GameObject* window, int tab) {
    const int view = ViewOf(tab);
    const std::string scroll = "ScrollView_" + std::to_string(view);
    engine::GameObject* table = engine::kit::Child(window, scroll + "/Table");
    if (!table)
        return;
    engine::kit::Show(window, scroll, visibleTab == tab);
    engine::kit::Show(window, "Container_" + std::to_string(view), visibleTab == tab);
    ChatTabRows& rows = Tab(tab);
    engine::kit::Show(window, scroll + "/Message", rows.placeholder);
    auto& objects = rowObjects_[static_cast<std::size_t>(tab)];
    // The row template as the start-up loaded it, else read now: a row always has its layouts.
    PrefabManager* prefabs = engine::Singleton<PrefabManager>::Existing();
    PrefabRef rowShape = prefabs && prefabs->PF_Chat ? prefabs->PF_Chat : PrefabRef();
    // The template is read here only if an object has to be made; this code runs at each draw and
    // mostly has its objects already.
    if (!rowShape && rows.rows.size() > objects.size())
        rowShape = PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_Chat"));
    const int own = PlayerUid();
    engine::Ref<ChatManager> self(this);
    for (std::size_t i = 0; i < rows.rows.size(); ++i) {
        if (i >= objects.size()) {
            engine::GameObject* made = rowShape ? engine::Instantiate(*rowShape, table->transform())
                                                : engine::GameObject::Create("row", table->transform());
            if (!made->GetComponent<PF_ChatCtr>())
                made->AddComponent<PF_ChatCtr>();
            objects.emplace_back(made);
        }
        engine::GameObject* object = objects[i].get();
        if (!object)
            continue;
        const ChatRow& row = rows.rows[i];
        // The row's name goes onto the object because the table orders its rows by it; a reused
        // slot gets a new name and so moves to the end.
        object->SetName(row.name);
        object->SetActive(row.active);
        if (!row.active)
            continue;
        // The system test is needed because a system row carries a blank message, whose uid says
        // nothing about the player.
        const bool mine = !row.system && row.message.player_uid == own;
        engine::kit::Show(object, "System", row.system);
        engine::kit::Show(object, "MyPlayer", !row.system && mine);
        engine::kit::Show(object, "OtherPlayer", !row.system && !mine);
        if (row.system) {
            engine::kit::SetLabel(object, "System/Label", row.text);
            continue;
        }
        const std::string layout = mine ? "MyPlayer" : "OtherPlayer";
        engine::kit::SetLabel(object, layout + "/ChatBackSprite/Label", row.message.message);
        if (auto* text = engine::kit::Widget<engine::UILabel>(object, layout + "/ChatBackSprite/Label")) {
            text->SetFontSize(TextSize());
            auto* bubble = engine::kit::Widget<engine::UISprite>(object, layout + "/ChatBackSprite");
            auto* ctr = object->GetComponent<PF_ChatCtr>();
            if (bubble && ctr) {
                // 0 means not measured yet. The width is stored before the first fit, since
                // fitting can change it and a later fit would otherwise start from a width already
                // fitted. Text and font size are set above, so the fit sees the final text.
                if (ctr->bubbleBaseWidth == 0)
                    ctr->bubbleBaseWidth = bubble->width();
                chat::FitBubble(*text, *bubble, ctr->bubbleBaseWidth);
            }
        }
        engine::kit::SetLabel(object, layout + "/labelName", row.message.player_name);
        engine::kit::SetLabel(object, layout + "/labelTime", row.message.chat_time.ToString("HH:mm"));
        if (auto* picture = engine::kit::Widget<engine::UISprite>(object, layout + "/SpriteUnit")) {
            // The sender's unit: its linked picture when the message names a link.
            const bool linked = row.message.unit_link != 0;
            if (SceneManager* scenes = engine::Singleton<SceneManager>::Existing()) {
                scenes->LoadSpriteCard_N(linked ? 13 : 12, linked ? "Card_N_L" : "Card_N",
                                         std::to_string(row.message.unit_id), picture);
            } else {
                picture->SetSpriteName(std::to_string(row.message.unit_id));
            }
            // The scale comes on top of the picture's own size: one that is 100 wide shows at 80.
            picture->MakePixelPerfect();
            picture->transform()->SetLocalPosition(engine::Vector3::zero);
            picture->transform()->SetLocalScale({0.8f, 0.8f, 0.8f});
        }
        const int uid = row.message.player_uid;
        if (engine::GameObject* sender = engine::kit::Child(object, layout)) {
            engine::Ref<engine::GameObject> rowRef(object);
            // Bound again at each draw, because a reused row can belong to another sender. The uid
            // is copied into the handler, and the row object is held weakly in case it is gone
            // when the tap comes.
            engine::UIEventListener::Get(sender)->onClick = [rowRef, uid](engine::GameObject*) {
                engine::GameObject* tapped = rowRef.get();
                if (auto* ctr = tapped ? tapped->GetComponent<PF_ChatCtr>() : nullptr)
                    ctr->OnSenderClick(uid);
            };
        }
    }
    // Rows the pool no longer holds (after a sign-out) show nothing.
    for (std::size_t i = rows.rows.size(); i < objects.size(); ++i) {
        if (engine::GameObject* object = objects[i].get())
            object->SetActive(false);
    }
    // A line added, a row reused under a new name or a bubble refitted: the table lays its rows out
    // again, in the order of their names.
    if (auto* layout = table->GetComponent<engine::UITable>())
        layout->SetRepositionNow(true);
}

void ChatManager::Render() {
    // Cleared before drawing, so that a change made during the draw leads to another one.
    changed_ = false;
    engine::GameObject* window = ChatWindow();
    if (!window)
        return;
    BindWindow(window);
    // All four tabs are brought up to date; RenderTab shows the view of the visible one and hides
    // the others.
    for (int tab : {ChatTab::World, ChatTab::Private, ChatTab::Guild, ChatTab::Party})
        RenderTab(window, tab);
    engine::kit::SetLabel(window, "Name/Label", title);
    engine::kit::SetLabel(window, "SendBox/buttonChannelSelect/Label", channelSelectLabel);
    engine::kit::Show(window, "SendBox/buttonChannelSelect/SpriteNew", channelSelectNew);
    engine::kit::Show(window, "buttonSystem/SpriteNew", privateTabNew);
    engine::kit::Show(window, "Name/SpriteConnect",
                      visibleTab == ChatTab::Private && privatePartner.has_value());
    if (auto* online = engine::kit::Widget<engine::UISprite>(window, "Name/SpriteConnect")) {
        online->SetSpriteName(partnerOnline ? "user_on" : "user_off");
    }
    // The system bar is outside the window, so it can be seen while CloseClick has moved the
    // window aside.
    if (engine::Transform* anchor = window->transform()->parent()) {
        if (engine::GameObject* bar = engine::kit::Child(anchor->gameObject(), "SystemChat")) {
            bar->SetActive(systemBarOn_);
            engine::kit::SetLabel(bar, "ChatSystem/Chat/Label", systemBarText);
        }
    }
}
