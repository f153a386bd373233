/*
 * Fills a message cell and stretches it upwards to fit the wrapped text, with the heights of
 * background, labels and collider all derived from one line count.
 */
#include "social/myroom/windows/MyRoomBoardItemScript.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "social/myroom/data/MyRoomEnvironment.h"

// Exactly 24 hours already counts as older and gives the date alone.
std::string MyRoomBoardItemScript::TimeText(engine::DateTime chatTime, engine::DateTime now) {
    const bool withinADay = (now - chatTime).TotalDays() < 1.0;
    return chatTime.ToString(withinADay ? "yyyy-MM-dd hh:mm:ss" : "yyyy-MM-dd");
}

void MyRoomBoardItemScript::SetItem(const MyRoomChatMessage& shown) {
    message = shown;
    if (engine::UILabel* name = nameTxt.get())
        name->SetText(message.nick);
    engine::UILabel* text = txt.get();
    if (text)
        text->SetText(message.txt);
    // The text must be set before it is measured. A printed height of 72 gives 3 lines and a
    // growth of 48. Growth is added to current sizes, so the cell must still have its one-line
    // size here.
    const int lineCount = text ? static_cast<int>(text->printedSize().y) / kLineHeight : 1;
    const int grow = lineCount * kLineHeight - kLineHeight;
    if (engine::UISprite* bg = bgSprite.get())
        bg->SetHeight(bg->height() + grow);
    for (engine::UILabel* label : {nameTxt.get(), timeTxt.get()}) {
        if (!label)
            continue;
        engine::Vector3 at = label->transform()->localPosition();
        at.y += static_cast<float>(grow);
        label->transform()->SetLocalPosition(at);
    }
    if (engine::BoxCollider* box = col.get()) {
        // Half the growth, so the collider's lower edge stays put: 3 lines move the centre by 24
        // and add 48 to the size.
        box->center.y += static_cast<float>(lineCount * 12 - 12);
        box->size.y += static_cast<float>(grow);
    }
    if (engine::UILabel* time = timeTxt.get()) {
        time->SetText(TimeText(message.chatTime, MyRoomEnvironment::Ins().ServerTime()));
    }
}
