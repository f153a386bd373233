// The chat window: four tabs (world, private, guild, party), each a pool of at most 50 rows reused
// in a ring, the message input and its send, the private partners with their unread marks, the
// private history of the account signed in, and the one-line system bar of the lobby. It builds
// outgoing messages (ChatMessage.h) for P_Chat and shows what P_Chat hands back.
//
// Other screens add lines: SystemMessage (a line only this player sees) and SendSystemMessage (an
// announcement published on the tab's channel, which every member then sees).
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "social/chat/ChatMessage.h"

// One row of a tab, as it is shown.
struct ChatRow {
    std::string name;  // "11".."60": the table lays the rows out by name
    bool active = false;
    bool system = false;
    std::string text;     // a system row's line
    ChatMessage message;  // a player row's message
};

struct ChatTabRows {
    std::vector<ChatRow> rows;
    int count = 0;
    bool placeholder = false;  // the tab's "Message" text
    // The visible rows, oldest first.
    std::vector<const ChatRow*> Shown() const;
};

// What the window asks of the rest of the program.
struct ChatWindowHooks {
    std::function<int()> playerUid;
    std::function<std::string()> nickname;
    std::function<std::pair<int, int>()> mainUnit;  // unit_id and link of the first main unit
    std::function<engine::DateTime()> serverTime;
    std::function<bool()> hasGuild;
    std::function<std::optional<std::string>()> guildName;
    std::function<bool(int uid)> blackListed;
    std::function<void(const std::string& text)> popup;  // a one-button popup
    std::function<void(bool shown)> topBarNew;           // the top bar chat button's unread mark
    // The chat log post ("api/Chat/Send_Chat_LogEx"); unset: none.
    std::function<engine::Routine(const ChatMessage& message)> sendChatLog;
};

class ChatManager : public ScreenCtr<ChatManager> {
  public:
    static ChatManager* Ins();
    static ChatWindowHooks& Hooks();
    static constexpr int kPoolSize = 50;
    // Private conversations kept, and messages kept of each (a conversation shows its newest 50): a
    // peer writing from ever new names or without end grows nothing past these.
    static constexpr std::size_t kPrivatePartnerLimit = 50;
    static constexpr std::size_t kPrivateMessageLimit = kPoolSize;
    // The most the private history keeps in bytes, all conversations together: past it the oldest
    // messages go, so partners sending the longest messages grow nothing past it either.
    static constexpr std::size_t kPrivateHistoryByteLimit = 2 * 1024 * 1024;
    // What a kept message takes of that bound.
    static std::size_t HistoryBytes(const ChatMessage& message);

    std::optional<ChatMessage> myMessage;
    std::optional<ChatMessage> lastMessage;
    ChatTabRows worldRows, privateRows, guildRows, partyRows;
    std::vector<PrivateChatUser> privateUser;
    std::optional<PrivateChatUser> privatePartner;
    std::vector<ChatMessage> privateHistory;

    // What the window shows.
    int visibleTab = ChatTab::World;
    std::string input;
    std::string title;
    std::string channelSelectLabel;
    std::string systemBarText;
    bool privateTabNew = false;
    bool channelSelectNew = false;
    bool partnerOnline = false;  // the open partner's "user_on" / "user_off"
    bool shown = false;

    ChatTabRows& Tab(int tab);

    // One received message, from the channel of `channelTab` (World, Guild, Party, or Private for a
    // private message; 0 for a channel of no tab, "AL"). A line shows on its channel's tab only,
    // whatever kind its text names; a line of "AL" shows by its own kind, but never as a guild line or
    // a private one, which come on their own channels. `systemLine`: the chat service marked it as a
    // line of its own (the server's guild announcements); only those show as system rows, whatever a
    // message says of itself.
    void ReceiveMessage(const std::string& text, const std::string& senderUserId, int channelTab,
                        bool systemLine = false);
    void SystemMessage(const std::string& text, int tab);
    void SendSystemMessage(const std::string& text, int tab);
    void SendMessage(const std::string& text, int tab);
    // The send button: the word check, then the typed text goes out on the visible tab.
    void Send();
    // The input's change action: line feeds are taken out of what is typed as it changes.
    void ChangeWord();
    void ChannelTabClick(int tab);
    // The channel-change box's confirm; false when the text is not a whole number.
    bool ChannelChangeConfirm(const std::string& typed);
    void ChatNameRefresh();
    // The channel-select button: the channel-change box on the world tab, the partner list on the
    // private tab.
    void ChannelSelectClick();
    void OpenPrivateList();
    void PrivateConnect(int uid, const std::string& name);
    void PrivateDisConnect(int uid);
    void PrivateNewReceive();
    void GuildCheck();
    void GuildSecession();
    void PartyCheck();
    // Sign-out: every row goes, and the private partners and history with them.
    void LogOut();
    // "BackSprite" and "BackSprite2": the window closes (the top bar's CloseChatting) and the typed
    // text goes.
    void CloseClick(engine::GameObject* tapped);
    // The lobby's chat bar: the top bar opens the window.
    void SystemBarClick(engine::GameObject* tapped);
    // "Title/buttonOption": the options page on its first tab, over the scene manager's centre.
    void OptionClick(engine::GameObject* tapped);
    // The world channel number of slot 1, "1" before it is known.
    static std::string WorldNumber();
    // "TEXT_ALPHA" (default 1) on the window's two backgrounds.
    void ChatBackAlpha();
    // The scene switch: the battle's background (nearly clear, anchored inside the window) or the
    // normal one (at the origin, 1600 x 3000, the stored transparency); the typed text is dropped.
    void BackSpriteSetting(bool battle);
    // Raised: the window's panel draws on layer "GUI" at order 20; lowering leaves it as it is.
    void Depth(bool raise);
    // "TEXT_SIZE": 0 draws the messages at 30, any other value at 45.
    void ChatTextSize();
    static int TextSize();
    // The black-list panel beside the window: refilled from the black list at each opening, closed
    // by its background or the back key.
    void ShowBlackList();
    engine::Routine CoShowBlackList();
    void BlackListClose(engine::GameObject* tapped = nullptr);
    // Shows the system bar (the lobby's) or hides it.
    void SystemChatSetActive(bool on);
    // The window's objects follow what changed, once a frame.
    void LateUpdate() override;
    void Render();
    void MarkChanged() { changed_ = true; }

  private:
    void PrepareMyMessage();
    void SendInput();
    ChatRow& TakeRow(ChatTabRows& tab);
    void ShowPrivate(const ChatMessage& message);
    // The partner a private message belongs to: its sender, or the receiver of the player's own.
    int ConversationOf(const ChatMessage& message) const;
    void KeepPrivate(const ChatMessage& message);
    void DropConversation(int uid);
    int PlayerUid() const;
    void BindWindow(engine::GameObject* window);
    void RenderTab(engine::GameObject* window, int tab);
    void SendTyped();

    bool changed_ = true;
    bool systemBarOn_ = false;
    engine::Ref<engine::GameObject> boundWindow_;
    std::array<std::vector<engine::Ref<engine::GameObject>>, 5> rowObjects_;
};
