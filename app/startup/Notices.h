// The two notices that stop start-up (maintenance and a new client version) and the controller of the
// notice popup the main scene shows. Both notices are templates holding "CommonPopUp" with the
// message label "lb_common_message" and the buttons "yes_button" and "no_button".
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class UILabel;
}  // namespace engine

class NoticeMaintenance : public engine::Component {
  public:
    // The community page the yes button opens.
    std::string cafe_url;

    engine::Ref<engine::GameObject> yesButton;
    engine::Ref<engine::GameObject> noButton;
    engine::Ref<engine::UILabel> messageLabel;

    // Finds the buttons and the message, shows the maintenance text, wires the buttons.
    void Awake() override;
    // On a device of the maintenance list: closes the notice; otherwise opens the community page.
    void OnClickYes();
    // Quits the game.
    void OnClickNo();
};

class NoticeNewVersionArrive : public engine::Component {
  public:
    std::string appstore_url;  // empty when the reply gave no page for this build's store
    std::string cafe_url;

    engine::Ref<engine::GameObject> yesButton;
    engine::Ref<engine::GameObject> noButton;
    engine::Ref<engine::UILabel> messageLabel;

    void Awake() override;
    // Opens the store page; neither button closes the notice.
    void OnClickYes();
    // Opens the community page.
    void OnClickNo();
};

class PopUpNoticeCtr : public engine::Component {
  public:
    static constexpr const char* kShowDayKey = "PopUpNoticeShowDay";

    engine::Ref<engine::GameObject> checkBox;     // "BottomBar/CheckBox"
    engine::Ref<engine::GameObject> checkIn;      // "BottomBar/CheckBox/CheckIn"
    engine::Ref<engine::GameObject> bottomLabel;  // "BottomBar/Label"
    engine::Ref<engine::GameObject> nextButton;   // "BottomBar/Button/NextButton"

    void Awake() override;
    // Web-view notices (tag "WebView") have no check box.
    void Start() override;
    void OnClickCheckBox();
    // Closes the notice; with the check mark on, stores today's day of the month first.
    void OnClickNext();
};

// True when the 10-character device id is one of the scene manager's maintenance device list.
bool DeviceInMaintenanceList();
