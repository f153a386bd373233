#include "social/chat/ChatManager.h"

#include <algorithm>

#include "boot/Common.h"
#include "boot/RowReader.h"
#include "data/TextTranslator.h"
#include "engine/core/Singleton.h"
#include "social/chat/P_Chat.h"
#include "social/chat/PF_ChatCtr.h"

std::vector<const ChatRow*> ChatTabRows::Shown() const {
    std::vector<const ChatRow*> shown;
    for (const ChatRow& row : rows) {
        if (row.active) shown.push_back(&row);
    }
    std::sort(shown.begin(), shown.end(), [](const ChatRow* a, const ChatRow* b) { return std::stoi(a->name) < std::stoi(b->name); });
    return shown;
}

ChatManager* ChatManager::Ins() { return engine::Singleton<ChatManager>::Ins("_ChatManager"); }

ChatWindowHooks& ChatManager::Hooks() {
    static ChatWindowHooks hooks;
    return hooks;
}

int ChatManager::PlayerUid() const {
    const auto& hook = Hooks().playerUid;
    return hook ? hook() : 0;
}

ChatTabRows& ChatManager::Tab(int tab) {
    switch (tab) {
        case ChatTab::Private: return privateRows;
        case ChatTab::Guild: return guildRows;
        case ChatTab::Party: return partyRows;
        default: return worldRows;
    }
}

std::string ChatManager::WorldNumber() {
    P_Chat* chat = engine::Singleton<P_Chat>::Existing();
    if (!chat || !chat->channelList[P_Chat::kWorld]) return "1";
    const std::string& name = *chat->channelList[P_Chat::kWorld];
    const auto at = name.find("World_");
    return at == std::string::npos ? name : name.substr(at + 6);
}

// Rows "11".."60" are made in order; once 50 exist, the row at counter mod 50 is reused as the newest.
ChatRow& ChatManager::TakeRow(ChatTabRows& tab) {
    ChatRow* row = nullptr;
    if (tab.rows.size() < kPoolSize) {
        tab.rows.emplace_back();
        row = &tab.rows.back();
        row->name = std::to_string(tab.rows.size() + 10);
    } else {
        for (ChatRow& each : tab.rows) each.name = std::to_string(std::stoi(each.name) - 1);
        row = &tab.rows[static_cast<std::size_t>(tab.count % kPoolSize)];
        row->name = "60";
    }
    row->active = true;
    ++tab.count;
    return *row;
}

void ChatManager::GuildCheck() {
    const auto& hook = Hooks().hasGuild;
    const bool guild = hook && hook();
    guildRows.placeholder = !guild;
    if (!guild) {
        for (ChatRow& row : guildRows.rows) row.active = false;
    }
}

void ChatManager::GuildSecession() {
    guildRows.placeholder = true;
    for (ChatRow& row : guildRows.rows) row.active = false;
}

void ChatManager::PartyCheck() {
    // Nothing joins a party, so the party tab shows its placeholder alone.
    partyRows.placeholder = true;
    for (ChatRow& row : partyRows.rows) row.active = false;
}

void ChatManager::ReceiveMessage(const std::string& text, const std::string& senderUserId) {
    lastMessage.reset();
    std::optional<ChatMessage> message = chat::ParseMessageText(text);
    if (!message) return;
    // A message speaks for the user that sent it, or it is not shown.
    if (std::to_string(message->player_uid) != senderUserId) return;
    if (const auto& hook = Hooks().blackListed; hook && hook(message->player_uid)) return;
    lastMessage = message;
    switch (message->messageType) {
        case ChatTab::World:
        case ChatTab::Guild: {
            if (message->messageType == ChatTab::Guild) GuildCheck();
            ChatRow& row = TakeRow(Tab(message->messageType));
            row.system = message->isSystemMessage != 0;
            row.text = row.system ? message->message : std::string();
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
        case ChatTab::Private: ShowPrivate(*message); break;
        default: break;
    }
    if (message->messageType == ChatTab::World) {
        systemBarText = "[FFBD37][" + message->player_name + "] [FFFFFF]" + message->message;
    }
}

void ChatManager::SystemMessage(const std::string& text, int tab) {
    if (tab >= 1 && tab <= 4) {
        ChatRow& row = TakeRow(Tab(tab));
        row.system = true;
        row.text = text;
        row.message = ChatMessage();
    }
    GuildCheck();
    PartyCheck();
    systemBarText = "[FFBD37][" + TextTranslator::GetText("COMMON_SYSTEM") + "] [747089]" + text;
}

void ChatManager::PrepareMyMessage() {
    if (myMessage) return;
    ChatMessage mine;
    if (const auto& hook = Hooks().nickname) mine.player_name = hook();
    mine.player_uid = PlayerUid();
    if (const auto& hook = Hooks().mainUnit) std::tie(mine.unit_id, mine.unit_link) = hook();
    mine.messageType = ChatTab::World;
    myMessage = mine;
}

void ChatManager::SendSystemMessage(const std::string& text, int tab) {
    PrepareMyMessage();
    myMessage->messageType = tab;
    myMessage->isSystemMessage = 1;
    myMessage->message = text;
    P_Chat* chat = engine::Singleton<P_Chat>::Existing();
    if (chat && tab >= 1 && tab <= 3 && chat->channelList[static_cast<std::size_t>(tab)]) {
        chat->SendMessage(chat::BuildMessageText(*myMessage), *chat->channelList[static_cast<std::size_t>(tab)]);
    }
}

void ChatManager::SendMessage(const std::string& text, int tab) {
    PrepareMyMessage();
    myMessage->messageType = tab;
    myMessage->isSystemMessage = 0;
    myMessage->message = text;
    if (const auto& hook = Hooks().serverTime) myMessage->chat_time = hook();
    P_Chat* chat = engine::Singleton<P_Chat>::Existing();
    if (chat && tab >= 1 && tab <= 3 && chat->channelList[static_cast<std::size_t>(tab)]) {
        chat->SendMessage(chat::BuildMessageText(*myMessage), *chat->channelList[static_cast<std::size_t>(tab)]);
    }
}

void ChatManager::Send() {
    if (!Common::WordCheckChat(input)) {
        if (const auto& hook = Hooks().popup) hook(TextTranslator::GetText("NOT_TEXT"));
        return;
    }
    PrepareMyMessage();
    SendInput();
}

void ChatManager::SendInput() {
    myMessage->messageType = visibleTab;
    const auto first = input.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        input.clear();
        return;
    }
    myMessage->isSystemMessage = 0;
    myMessage->message = input;
    if (const auto& hook = Hooks().serverTime) myMessage->chat_time = hook();
    if (visibleTab == ChatTab::Private && privatePartner) myMessage->receive_uid = privatePartner->player_uid;
    input.clear();
    const std::string text = chat::BuildMessageText(*myMessage);
    P_Chat* chat = P_Chat::Ins();
    if (visibleTab == ChatTab::Private) {
        if (!privatePartner) return;
        chat->SendMessagePrivate(std::to_string(privatePartner->player_uid), text);
    } else if (const auto& slot = chat->channelList[static_cast<std::size_t>(visibleTab)]) {
        chat->SendMessage(text, *slot);
    }
    if (chat->CanChat()) {
        if (const auto& hook = Hooks().sendChatLog) {
            StartCoroutine(hook(*myMessage));
        } else {
            StartCoroutine(chat::SendChatLog(myMessage->player_uid, myMessage->messageType, myMessage->message));
        }
    }
}

void ChatManager::ChannelTabClick(int tab) {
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
            privateRows.placeholder = privateUser.empty();
            channelSelectLabel = TextTranslator::GetText("USER_CHANGE");
            PrivateNewReceive();
            break;
        case ChatTab::Guild: {
            GuildCheck();
            const auto& hook = Hooks().guildName;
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

bool ChatManager::ChannelChangeConfirm(const std::string& typed) {
    int32_t number = 0;
    if (!rows::ParseInt(typed, number)) return false;
    P_Chat* chat = P_Chat::Ins();
    if (chat->chatClient) {
        if (const auto& old = chat->channelList[P_Chat::kWorld]) chat->chatClient->Unsubscribe({*old});
        chat->chatClient->Subscribe({"World_" + typed});
    }
    title = "CH." + std::to_string(number);
    return true;
}

void ChatManager::ChatNameRefresh() {
    if (visibleTab == ChatTab::World) {
        P_Chat* chat = engine::Singleton<P_Chat>::Existing();
        if (chat && chat->channelList[P_Chat::kWorld]) title = "CH." + WorldNumber();
    } else if (visibleTab == ChatTab::Guild) {
        const auto& hook = Hooks().guildName;
        const std::optional<std::string> name = hook ? hook() : std::nullopt;
        title = name ? *name : TextTranslator::GetText("QUICK_MOVE_GUILD");
    } else if (visibleTab == ChatTab::Party) {
        title = TextTranslator::GetText("PARTY");
    }
}

void ChatManager::ShowPrivate(const ChatMessage& message) {
    const int own = PlayerUid();
    if (privatePartner && (message.player_uid == privatePartner->player_uid || message.player_uid == own)) {
        ChatRow& row = TakeRow(privateRows);
        row.system = false;
        row.message = message;
        if (privatePartner->status != engine::ChatUserStatus::Online) {
            SystemMessage(TextTranslator::GetText("PRIVATE_NO_CONNECTED"), ChatTab::Private);
        }
    }
    privateHistory.push_back(message);
    if (message.player_uid != own) {
        std::erase_if(privateUser, [&](const PrivateChatUser& u) { return u.player_uid == message.player_uid; });
        const bool open = privatePartner && privatePartner->player_uid == message.player_uid;
        privateUser.emplace_back(message.player_uid, message.player_name, !open, engine::ChatUserStatus::Online);
        if (P_Chat* chat = engine::Singleton<P_Chat>::Existing()) chat->PrivateConnectCheck(message.player_uid);
        PrivateNewReceive();
    } else if (privatePartner) {
        const int partner = privatePartner->player_uid;
        std::erase_if(privateUser, [partner](const PrivateChatUser& u) { return u.player_uid == partner; });
        privateUser.emplace_back(partner, privatePartner->player_name, false, engine::ChatUserStatus::Online);
    }
}

void ChatManager::PrivateConnect(int uid, const std::string& name) {
    visibleTab = ChatTab::Private;
    privateRows.placeholder = false;
    const auto entry = std::find_if(privateUser.begin(), privateUser.end(), [uid](const PrivateChatUser& u) { return u.player_uid == uid; });
    if (entry != privateUser.end()) {
        entry->newMessage = false;
        privatePartner = *entry;
    } else {
        privatePartner = PrivateChatUser(uid, name, false, engine::ChatUserStatus::Offline);
    }
    PrivateNewReceive();
    std::vector<const ChatMessage*> conversation;
    for (const ChatMessage& m : privateHistory) {
        if (m.player_uid == uid || m.receive_uid == uid) conversation.push_back(&m);
    }
    std::stable_sort(conversation.begin(), conversation.end(),
                     [](const ChatMessage* a, const ChatMessage* b) { return a->chat_time.Ticks() > b->chat_time.Ticks(); });
    const std::size_t n = std::min<std::size_t>(conversation.size(), kPoolSize);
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
        row->message = *conversation[n - 1 - k];
    }
    for (std::size_t k = n; k < privateRows.rows.size(); ++k) privateRows.rows[k].active = false;
    title = name;
    channelSelectLabel = TextTranslator::GetText("USER_CHANGE");
}

void ChatManager::PrivateDisConnect(int uid) {
    if (privatePartner && privatePartner->player_uid == uid) {
        for (ChatRow& row : privateRows.rows) row.active = false;
        title = TextTranslator::GetText("COMMON_PRIVATE");
        privateRows.placeholder = true;
        privatePartner.reset();
    }
    std::erase_if(privateUser, [uid](const PrivateChatUser& u) { return u.player_uid == uid; });
    std::erase_if(privateHistory, [uid](const ChatMessage& m) { return m.player_uid == uid; });
    if (privateUser.empty()) privateRows.placeholder = true;
}

void ChatManager::PrivateNewReceive() {
    const bool unread = std::any_of(privateUser.begin(), privateUser.end(), [](const PrivateChatUser& u) { return u.newMessage; });
    privateTabNew = unread;
    channelSelectNew = unread && visibleTab == ChatTab::Private;
    if (const auto& hook = Hooks().topBarNew) hook(unread);
    if (privatePartner) partnerOnline = privatePartner->status == engine::ChatUserStatus::Online;
}

void ChatManager::LogOut() {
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
    if (const auto& hook = Hooks().topBarNew) hook(false);
}
