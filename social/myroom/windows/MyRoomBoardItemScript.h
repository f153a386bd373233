// A plain guestbook cell: name, text and time over a background that grows with the text's lines.
// The guestbook itself uses PF_MyRoomChatCtr; this cell is kept for screens that list messages plainly.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/platform/DateTime.h"
#include "social/myroom/data/MyRoomVisitRecords.h"

namespace engine {
class BoxCollider;
class UILabel;
class UISprite;
}  // namespace engine

class MyRoomBoardItemScript : public engine::Component {
  public:
    static constexpr int kLineHeight = 24;

    engine::Ref<engine::UILabel> nameTxt, txt, timeTxt;
    engine::Ref<engine::UISprite> bgSprite;
    engine::Ref<engine::BoxCollider> col;
    MyRoomChatMessage message;

    // The time of a message: date and 12-hour time within a day of `now`, else the date alone.
    static std::string TimeText(engine::DateTime chatTime, engine::DateTime now);

    void SetItem(const MyRoomChatMessage& shown);
};

// An empty page of the room's screen family; it holds nothing and does nothing.
class MyRoomCostumePageCtr : public engine::Component {};
