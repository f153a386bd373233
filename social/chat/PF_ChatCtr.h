// The sender side of a chat row: a tap on the player's own message opens the own profile at once;
// a tap on another player's looks up that player's chat profile and guild first.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "data/player/UserData.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/platform/DateTime.h"

namespace chat {

inline constexpr const char* kChatInfoPath = "api/Chat/Get_p_chat_infoEx";
inline constexpr const char* kChatLogPath = "api/Chat/Send_Chat_LogEx";

// What a chat profile lookup found.
struct SenderProfile {
    UserData profile;
    std::optional<std::string> guildName;
};

// The lookup of one sender; `found` hears the profile when the reply holds one.
engine::Routine LookUpSender(int uid, std::function<void(SenderProfile)> found);

// The chat log of one typed message; its reply is not read. A guild message while the guild-chat
// event (860009) runs then refreshes the player's event progress.
inline constexpr int kGuildChatEvent = 860009;
engine::Routine SendChatLog(int playerUid, int messageType, std::string message, engine::DateTime now);

// The profile popup for the player's own row, or for the sender found.
engine::GameObject* OpenProfilePopup(const SenderProfile* other, int uid);

}  // namespace chat

class PF_ChatCtr : public engine::Component {
public:
    int senderUid = 0;
    // The sender layout's tap: own profile, or the lookup of the sender's.
    void OnSenderClick(int uid);
};
