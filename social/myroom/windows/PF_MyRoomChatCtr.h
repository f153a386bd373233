// One guestbook message cell: the viewer's own message or another player's, as text in a bubble or
// as a stamp picture, with the writer's name and time; touching it opens a small profile popup with
// the black-list and delete buttons.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "social/myroom/data/MyRoomVisitRecords.h"

namespace engine {
class GameObject;
class UILabel;
class UISprite;
class UITable;
}  // namespace engine

class PF_MyRoomChatCtr : public engine::Component {
public:
    static constexpr int kBlackListLimit = 50;

    MyRoomChatMessage message;
    engine::Ref<engine::GameObject> myLayout, otherLayout, systemLayout;
    engine::Ref<engine::GameObject> profilePopup;

    // The stamp picture a message's text names, or "" for a text shown in the bubble.
    static std::string StampSprite(const std::string& txt, int language);

    void SetItem(const MyRoomChatMessage& shown, engine::UITable* table);
    void ProfileListClose(engine::GameObject* from = nullptr);

    void OnBubbleClick();
    void OnBlackClick();
    void OnDeleteClick();

private:
    engine::Ref<engine::UILabel> bubbleLabel_, nameLabel_, timeLabel_, blackLabel_;
    engine::Ref<engine::GameObject> bubble_;
    engine::Ref<engine::UISprite> stamp_;
    void BindLayout(int uid);
    bool Own() const;
    engine::Routine AddBlackRoutine();
    engine::Routine RemoveBlackRoutine();
    engine::Routine DeleteRoutine();
};
