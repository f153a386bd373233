/*
 * Fills and wires the start-up notices and runs the check box of the in-game notice popup. The
 * maintenance and new-version notices take their text from the scene manager when they wake, so it
 * must be set before they are created; their page addresses are read at the click and can be
 * filled in afterwards. The maintenance list lets a listed device close its notice instead of
 * being sent to the community page.
 */
#include "app/startup/Notices.h"

#include <algorithm>

#include "app/scene/SceneManager.h"
#include "app/startup/StartupSound.h"
#include "app/startup/StartupUi.h"
#include "app/startup/VersionReply.h"
#include "app/startup/csStartSceneManager.h"
#include "data/InitGameManager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/services/Services.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UILabel.h"

using engine::GameObject;

// Needs an exact match with a list entry. An empty id is turned away first, so a blank entry in
// the list cannot match a device without an id.
bool DeviceInMaintenanceList() {
    SceneManager* sm = SceneManager::Ins();
    if (!sm)
        return false;
    const std::string id = csStartSceneManager::DeviceAccountId();
    if (id.empty())
        return false;
    return std::find(sm->enableDeviceID.begin(), sm->enableDeviceID.end(), id) != sm->enableDeviceID.end();
}

namespace {

// A template, because the two notice classes share member names but no common base that declares
// them.
template <class Notice>
void FindNoticeParts(Notice& notice, const std::string& text) {
    GameObject* root = notice.gameObject();
    notice.noButton = engine::kit::Child(root, "CommonPopUp/no_button");
    notice.yesButton = engine::kit::Child(root, "CommonPopUp/yes_button");
    notice.messageLabel = engine::kit::Widget<engine::UILabel>(root, "CommonPopUp/lb_common_message");
    if (notice.messageLabel)
        notice.messageLabel->SetText(NoticeText(text));
    // The handlers hold a checked reference rather than a plain pointer, so a click that arrives
    // after the notice was destroyed does nothing.
    engine::Ref<Notice> self(&notice);
    startup_ui::Wire(notice.yesButton, [self] {
        if (self)
            self->OnClickYes();
    });
    startup_ui::Wire(notice.noButton, [self] {
        if (self)
            self->OnClickNo();
    });
}

}  // namespace

void NoticeMaintenance::Awake() {
    SceneManager* sm = SceneManager::Ins();
    FindNoticeParts(*this, sm ? sm->maintenance_text : std::string());
}

void NoticeMaintenance::OnClickYes() {
    if (DeviceInMaintenanceList()) {
        engine::Debug::LogDebug("NoticeMaintenance: listed device, notice closed");
        GameObject::Destroy(gameObject());
        return;
    }
    engine::Services::Device().OpenUrl(cafe_url);
}

void NoticeMaintenance::OnClickNo() {
    if (InitGameManager* holder = InitGameManager::Ins())
        holder->FinishGOS();
}

void NoticeNewVersionArrive::Awake() {
    SceneManager* sm = SceneManager::Ins();
    FindNoticeParts(*this, sm ? sm->version_up_text : std::string());
}

void NoticeNewVersionArrive::OnClickYes() {
    engine::Services::Device().OpenUrl(appstore_url);
}

void NoticeNewVersionArrive::OnClickNo() {
    engine::Services::Device().OpenUrl(cafe_url);
}

// Children that are not found leave empty references, which the handlers test before use.
void PopUpNoticeCtr::Awake() {
    GameObject* root = gameObject();
    checkBox = engine::kit::Child(root, "BottomBar/CheckBox");
    checkIn = engine::kit::Child(root, "BottomBar/CheckBox/CheckIn");
    bottomLabel = engine::kit::Child(root, "BottomBar/Label");
    nextButton = engine::kit::Child(root, "BottomBar/Button/NextButton");
    startup_ui::Wire(checkBox,
                     engine::kit::WhileAlive(this, [](PopUpNoticeCtr* me) { me->OnClickCheckBox(); }));
    startup_ui::Wire(nextButton,
                     engine::kit::WhileAlive(this, [](PopUpNoticeCtr* me) { me->OnClickNext(); }));
}

// Runs on the tag, so the tag must be in place before Start. Hiding the check box also makes its
// child mark inactive in the hierarchy, which OnClickNext relies on.
void PopUpNoticeCtr::Start() {
    if (gameObject()->tag() != "WebView")
        return;
    if (checkBox)
        checkBox->SetActive(false);
    if (bottomLabel)
        bottomLabel->SetActive(false);
}

// Flips the mark's own active flag; that flag is the only place the choice is kept until the
// notice closes.
void PopUpNoticeCtr::OnClickCheckBox() {
    if (checkIn)
        checkIn->SetActive(!checkIn->activeSelf());
}

void PopUpNoticeCtr::OnClickNext() {
    startup_sound::PlaySfx(csStartSceneManager::kButtonSound);
    // A hidden check box (web-view notices) cannot be ticked, so nothing is stored for them.
    if (checkIn && checkIn->activeInHierarchy()) {
        // Only the day number is stored: on the 14th the value is 14.
        engine::PlayerPrefs::SetInt(kShowDayKey, engine::DateTime::Now().Day());
    }
    GameObject::Destroy(gameObject());
}
