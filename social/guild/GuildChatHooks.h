// What the guild screens ask of the chat client, which lives beside them: the chat fills these when
// it starts. Every hook may be empty; the guild then simply does not talk to the chat.
#pragma once

#include <functional>
#include <string>

struct GuildChatHooks {
    // Subscribes (true) or leaves (false) the guild's channel ("Guild_" and the guild uid).
    std::function<void(bool connect)> guildConnect;
    // A system line in the chat window's tab (2: the guild tab).
    std::function<void(const std::string& text, int tab)> systemMessage;

    static GuildChatHooks& Ins() {
        static GuildChatHooks hooks;
        return hooks;
    }
};
