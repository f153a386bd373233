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

namespace engine {
class UILabel;
class UIWidget;
}  // namespace engine

namespace chat {

inline constexpr int kBubbleWrapWidth = 680;     // wider texts wrap at this width and grow downwards
inline constexpr int kBubbleMinTextWidth = 320;  // up to this width the bubble keeps its own width

// Sizes a message label to its text and its bubble around it: the label's width up to the wrap
// width, the bubble 40 wider than a label past the minimum (else `baseWidth`) and 50 taller than it.
// Works the same on a reused row, whatever its last message was.
void FitBubble(engine::UILabel& label, engine::UIWidget& bubble, int baseWidth);

}  // namespace chat

class PF_ChatCtr : public engine::Component {
  public:
    int senderUid = 0;
    int bubbleBaseWidth = 0;  // the bubble's width as the row was made, 0 until its first fit
    // The sender layout's tap: own profile, or the lookup of the sender's.
    void OnSenderClick(int uid);
};
