// The guestbook window of the room: one cell per message of the room shown, a typed line or a stamp
// written there, the checks a typed line must pass first, and the stamp page. The messages and the
// right to write come from the room scene's manager (TestManager::CoLoadChatList).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "engine/core/Component.h"

namespace engine {
class GameObject;
class UIInput;
class UILabel;
class UIScrollView;
class UITable;
}  // namespace engine

struct MyRoomChatMessage;

class MyRoomBoardCtr : public ScreenCtr<MyRoomBoardCtr> {
  public:
    static constexpr int kMaxUnits = 50;  // a line's length in UTF-16 units
    static constexpr const char* kStampMarker = "#스탬프";

    engine::Ref<engine::UILabel> titleTxt;
    engine::Ref<engine::UIInput> inputTxt;
    engine::Ref<engine::UILabel> strVal;  // the input's caption: its prompt while writing is open
    engine::Ref<engine::UITable> table;
    engine::Ref<engine::UIScrollView> scrollView;
    std::vector<engine::Ref<engine::GameObject>> chatObjList;
    engine::Ref<engine::GameObject> stampPage;
    std::vector<engine::Ref<engine::GameObject>> stampObjs;

    // The text key of the popup that refuses a typed line, or "" when it may be sent.
    static std::string RefusalOf(const std::string& text);

    void init();
    void CloseWindow(engine::GameObject* from = nullptr);
    void RefreshList();
    void MakeChatList() { ClearChatList(); }
    void ClearChatList();
    void SetTitle(std::optional<std::string> name = std::nullopt);
    void InputTxtOnOff(bool on);
    // One cell for a message, under the table (the scene manager makes them in order).
    void AddCell(const MyRoomChatMessage& message);
    // Shows why writing is closed, as the table's last child.
    void ShowNotice(engine::GameObject* notice, const std::string& text);

    void OnSendClick();
    void OnStampClick(engine::GameObject* stamp);
    void OpenStampPage();
    void CloseStampPage(engine::GameObject* from = nullptr);
    // A write on its way (the send buttons do nothing meanwhile).
    bool sending = false;

    void Awake() override;

  private:
    void BindParts() override;
    bool WritingClosed() const;
    void Refuse(const std::string& key);
    engine::Routine SendRoutine(std::string text, bool stamp);
};
