// GuildEventManager: the guild scene's notification bus. The ready screen posts
// GUILDBOSS_BATTLESTART on it when a battle starts inside the guild scene; the create window and the
// received-invitation row post GUILD_CHATLOG_ALL once the player is in a guild.
#pragma once

#include "units/SceneEventBus.h"

enum class GuildEventType : int {
    GUILD_CONNECT = 0,
    GUILD_DIS_CONNECT = 1,
    GUILD_CHAT_SEND = 2,
    GUILD_CHAT_SHOW = 3,
    GUILD_CHATLOG = 4,
    GUILD_CHATLOG_CLOSE = 5,
    GUILD_CHATLOG_ALL = 6,
    GUILDBOSS_BATTLESTART = 7,  // args: the area row (r_area) and the deck (p_deck)
    GUILDBOSS_BATTLEEND = 8,
    GUILDSUPPLY_REFRESH = 9,
};

class GuildEventManager : public SceneEventBus<GuildEventType, GuildEventManager, DropDuringPost::ENDS_POST> {
  public:
    using GuildEventListener = Listener;
    static GuildEventManager* Ins() { return SceneEventBus::Ins("@GuildEventManager"); }
};
