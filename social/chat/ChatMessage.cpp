/*
 * Turns a chat record into the service's JSON text and back. BuildMessageText writes one record as
 * a one-element array; ParseMessageText walks a received array and hands each element to Read,
 * which takes its fields through TextOf and IntOf. A failure travels upwards as nullopt: one
 * unreadable field drops the object, and one dropped object drops the text. The marks in
 * message_values are read but not written.
 */
#include "social/chat/ChatMessage.h"

#include <nlohmann/json.hpp>

#include "boot/RowReader.h"

namespace chat {

std::string BuildMessageText(const ChatMessage& message) {
    // ordered_json keeps the keys in the order they are written.
    nlohmann::ordered_json object;
    object["player_name"] = message.player_name;
    object["player_uid"] = message.player_uid;
    object["receive_uid"] = message.receive_uid;
    object["unit_id"] = message.unit_id;
    object["unit_link"] = message.unit_link;
    object["message"] = message.message;
    object["messageType"] = message.messageType;
    object["isSystemMessage"] = message.isSystemMessage;
    object["chat_time"] = message.chat_time.ToString(kChatTimeFormat);
    nlohmann::ordered_json text;
    text["chatSend"] = nlohmann::ordered_json::array({object});
    return text.dump();
}

namespace {

// The text form of a value: a string as it is, a number as written.
std::optional<std::string> TextOf(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end())
        return std::nullopt;
    if (it->is_string())
        return it->get<std::string>();
    // A fraction, boolean or null falls through to nullopt, so 101 reads and 101.0 does not.
    if (it->is_number_integer() || it->is_number_unsigned())
        return it->dump();
    return std::nullopt;
}

std::optional<int> IntOf(const nlohmann::json& object, const char* key) {
    const auto text = TextOf(object, key);
    int32_t value = 0;
    // The missing key is tested first, so ParseInt is not reached without a text to parse.
    if (!text || !rows::ParseInt(*text, value))
        return std::nullopt;
    return value;
}

std::optional<ChatMessage> Read(const nlohmann::json& object) {
    if (!object.is_object())
        return std::nullopt;
    ChatMessage message;
    const auto name = TextOf(object, "player_name");
    const auto text = TextOf(object, "message");
    const auto uid = IntOf(object, "player_uid");
    const auto receive = IntOf(object, "receive_uid");
    const auto unit = IntOf(object, "unit_id");
    const auto link = IntOf(object, "unit_link");
    const auto type = IntOf(object, "messageType");
    const auto system = IntOf(object, "isSystemMessage");
    const auto time = TextOf(object, "chat_time");
    // The test is for presence, not for value: a player_uid of 0 or an empty message passes, a
    // missing unit_link does not.
    if (!name || !text || !uid || !receive || !unit || !link || !type || !system || !time)
        return std::nullopt;
    const auto when = engine::DateTime::Parse(*time);
    if (!when)
        return std::nullopt;
    message.player_name = *name;
    message.message = *text;
    message.player_uid = *uid;
    message.receive_uid = *receive;
    message.unit_id = *unit;
    message.unit_link = *link;
    message.messageType = *type;
    message.isSystemMessage = *system;
    message.chat_time = *when;
    // Optional, unlike the fields above: without the key the vector stays empty, and an entry
    // whose value is not a string is skipped while the message is kept.
    if (const auto values = object.find("message_values"); values != object.end() && values->is_object()) {
        for (const auto& [mark, value] : values->items()) {
            if (value.is_string())
                message.message_values.emplace_back(mark, value.get<std::string>());
        }
    }
    return message;
}

}  // namespace

std::optional<ChatMessage> ParseMessageText(std::string_view text) {
    // With exceptions switched off, malformed text gives a discarded value; that is not an object,
    // so the next check turns it away.
    const auto document = nlohmann::json::parse(text, nullptr, false);
    if (!document.is_object())
        return std::nullopt;
    const auto list = document.find("chatSend");
    if (list == document.end() || !list->is_array() || list->empty())
        return std::nullopt;
    std::optional<ChatMessage> last;
    // Every element must read; the last one is the message.
    for (const auto& element : *list) {
        last = Read(element);
        if (!last)
            return std::nullopt;
    }
    return last;
}

}  // namespace chat
