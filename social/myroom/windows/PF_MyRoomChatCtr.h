// One guestbook message cell: the viewer's own message or another player's, as text in a bubble or
// as a stamp picture, with the writer's name and time; touching it opens a small profile popup with
// the black-list and delete buttons and, on another player's message, the writer's full profile and
// room.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "data/player/UserData.h"
#include "data/player/p_content_open.h"

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "social/myroom/data/MyRoomVisitRecords.h"

namespace engine {
class GameObject;
class UIButton;
class UILabel;
class UISprite;
class UITable;
}  // namespace engine

class PF_MyRoomChatCtr : public engine::Component {
  public:
    static constexpr int kBlackListLimit = 50;
    static constexpr int kBubbleWrapWidth = 680;

    // What the cell takes from the rest of the client (client/WireMyRoomWindows.cpp fills it).
    struct CellHooks {
        std::function<int()> viewerRoomOpen;  // the viewer's own "my_room" content value
        std::function<void()> showBlackList;  // the chat's black-list window
        std::function<void()> closeTopChat;   // the top bar's chat
    };
    static CellHooks& Hooks();

    struct WriterGuild {
        int guild_uid = 0;
        std::string guild_name;
    };

    MyRoomChatMessage message;
    engine::Ref<engine::GameObject> myLayout, otherLayout, systemLayout;
    engine::Ref<engine::GameObject> profilePopup;
    engine::Ref<engine::GameObject> othersProfile;
    std::optional<UserData> writerProfile;
    std::optional<WriterGuild> writerGuild;
    std::optional<p_content_open> writerContentOpen;
    bool profileLoading = false;

    // The stamp picture a message's text names, or "" for a text shown in the bubble.
    static std::string StampSprite(const std::string& txt, int language);
    // Where the profile popup opens: beside the bubble, above or below by the cell's height `y` in
    // the list, so that it stays on the screen.
    static engine::Vector3 PopupPlace(bool own, float y);

    void SetItem(const MyRoomChatMessage& shown, engine::UITable* table);
    void ProfileListClose(engine::GameObject* from = nullptr);

    void OnBubbleClick();
    void OnProfileClick();
    void OnMyRoomClick();
    void OnBlackClick();
    void OnDeleteClick();

  private:
    engine::Ref<engine::UILabel> bubbleLabel_, nameLabel_, timeLabel_, blackLabel_;
    engine::Ref<engine::GameObject> bubble_;
    engine::Ref<engine::UISprite> stamp_, portrait_, popupPortrait_;
    engine::Ref<engine::UIButton> roomButton_, guildButton_;
    engine::Ref<engine::UILabel> popupName_;
    engine::Ref<engine::GameObject> scrollView_;
    int bubbleBaseWidth_ = 0;
    void BindLayout(int uid);
    bool Own() const;
    void SetBubbleText(const std::string& text, engine::UITable* table);
    void SetPortraits();
    bool RoomOpen() const;
    engine::Routine LoadProfileRoutine();
    engine::Routine AddBlackRoutine();
    engine::Routine RemoveBlackRoutine();
    engine::Routine DeleteRoutine();
};
