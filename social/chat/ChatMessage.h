// One chat message as it travels on the chat service, and one private-chat partner.
//
// A message text is {"chatSend":[{...}]}: one message object in an array, written without blanks,
// keys in the order below. A receiver takes the array's last object and reads every number through
// its text form, so "101" and 101 read alike; a text that misses a key or holds one it cannot read
// is dropped whole.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/DateTime.h"

struct ChatMessage {
    std::string player_name;
    int player_uid = 0;
    int receive_uid = 0;
    int unit_id = 0;
    int unit_link = 0;
    std::string message;
    int messageType = 0;  // 1 world, 2 guild, 3 party, 4 private
    int isSystemMessage = 0;
    engine::DateTime chat_time;
    // A system line of the server's: the marks of `message` (a text key) and what goes in their
    // place ("message_values": {"#1": "..."}); never sent by a client.
    std::vector<std::pair<std::string, std::string>> message_values;
};

// The tabs a message can belong to.
namespace ChatTab {
constexpr int World = 1;
constexpr int Guild = 2;
constexpr int Party = 3;
constexpr int Private = 4;
}  // namespace ChatTab

struct PrivateChatUser {
    int player_uid = 0;
    std::string player_name;
    bool newMessage = false;
    int status = 0;  // the chat service's; 2 is online

    PrivateChatUser() = default;
    PrivateChatUser(int uid, std::string name, bool isNew, int status)
        : player_uid(uid), player_name(std::move(name)), newMessage(isNew), status(status) {}
};

namespace chat {

// "MM/dd/yyyy HH:mm:ss", whatever the device's language.
inline constexpr const char* kChatTimeFormat = "MM/dd/yyyy HH:mm:ss";

// The message text of one record.
std::string BuildMessageText(const ChatMessage& message);
// The record a received text carries (the last of its list); none when it cannot be read.
std::optional<ChatMessage> ParseMessageText(std::string_view text);

}  // namespace chat
