// The start-up popup chain (attendance, event panel, finished expeditions), the banner's event page
// and the mailbox.
#include "app/lobby/LobbyServices.h"
#include "app/lobby/MailData.h"
#include "app/lobby/Topinfo_Moonkindle_Ctr.h"
#include "app/lobby/csLoadMainPage.h"
#include "app/scene/SceneManager.h"
#include "boot/ServerCall.h"
#include "data/UserDataManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UISprite.h"

namespace {

using engine::GameObject;

}  // namespace

// Chooses one step of the chain per call from receiveGoods and isTodayFirst. With receiveGoods 0
// the attendance popup is started and its reward requested; otherwise the first pass opens the
// event panel, which runs CheckEvent when it closes, and later passes complete the expeditions
// that are waiting.
void csLoadMainPage::OnPoupCheck() {
    UserDataManager* users = UserDataManager::Ins();
    lobby::LobbyServices& services = lobby::Services();
    // Without user data or an attendance row the value counts as 1, so the attendance branch runs
    // only for a row that really holds 0.
    const int receiveGoods = users && users->p_attendance_data ? users->p_attendance_data->receiveGoods : 1;
    if (receiveGoods != 0) {
        if (!isTodayFirst) {
            if (services.supplyDoneWaiting && services.supplyDoneWaiting())
                ComepleteSupplyAll();
            return;
        }
        if (services.popupEventMainPanel) {
            services.popupEventMainPanel(
                engine::kit::WhileAlive(this, [](csLoadMainPage* me) { me->CheckEvent(); }), true);
        }
    } else {
        if (engine::PlayerPrefs::GetInt("AttendanceAppearance", 0) == 0 && services.attendancePopupInit) {
            services.attendancePopupInit();
        }
        if (services.attendanceGetReward)
            services.attendanceGetReward();
    }
    // The attendance path clears the flag too, and so does a first pass whose event hook is empty.
    // While the flag stays false, a call with nonzero receiveGoods goes to the expedition branch.
    isTodayFirst = false;
}

void csLoadMainPage::ClickBanner(GameObject* touched) {
    if (auto& hook = lobby::Services().clickEffect)
        hook(touched, false);
    auto* sprite = touched ? touched->GetComponent<engine::UISprite>() : nullptr;
    int eventId = 0;
    // The event id is the name of the banner's current sprite: a sprite named "1203" opens event
    // 1203. A name that does not parse opens nothing, though the click effect has already played.
    if (!sprite || !rows::ParseInt(sprite->spriteName(), eventId))
        return;
    if (const auto& hook = lobby::Services().openEventPage)
        hook(eventId);
}

// There is no co_await in the body, so once it runs, the page is set up in one go without a frame
// in between.
engine::Routine csLoadMainPage::CoMakeObj() {
    lobby::LobbyServices& services = lobby::Services();
    if (services.mailOpen)
        services.mailOpen();
    isSubPageOpen = true;
    // Every figure is hidden here, whichever was showing; MailBack later shows just the one at
    // mainUnitIndex.
    for (GameObject* figure : mainUnitObjList)
        figure->SetActive(false);
    Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get();
    if (bar) {
        bar->On_BackButton();
        engine::kit::SetCollider(bar->goCharacterView, false);
    }
    // MailBack removes this handler by the same key, so the two strings must stay equal.
    BackOn("MailBack", [](csLoadMainPage* me, GameObject* go) { me->MailBack(go); });
    co_return;
}

void csLoadMainPage::MailBack(GameObject*) {
    BackOff("MailBack");
    if (const auto& hook = lobby::Services().mailClose)
        hook();
    isSubPageOpen = false;
    // The size check also covers an empty list: index 0 with no figures shows nothing.
    if (mainUnitIndex < static_cast<int>(mainUnitObjList.size()))
        mainUnitObjList[mainUnitIndex]->SetActive(true);
    if (Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get()) {
        bar->Off_BackButton();
        engine::kit::SetCollider(bar->goCharacterView, true);
    }
}

// Differs from CoMakeObj in that it registers no "MailBack" handler and leaves the goCharacterView
// collider alone. It also hides the lobby buttons and the supply clock, which MailBack does not
// show again.
void csLoadMainPage::Turn_On_Mail_Page() {
    lobby::LobbyServices& services = lobby::Services();
    if (services.mailOpen)
        services.mailOpen();
    isSubPageOpen = true;
    for (GameObject* figure : mainUnitObjList)
        figure->SetActive(false);
    if (Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get())
        bar->On_BackButton();
    for (const char* path :
         {"buttonMail", "buttonShelter", "buttonEvent", "TAP/buttonBanner", "TAP/buttonSideStory"}) {
        if (GameObject* go = Center(path))
            go->SetActive(false);
    }
    if (GameObject* clock = Top("SupplyClockIcon_Panel"))
        clock->SetActive(false);
}

engine::Routine csLoadMainPage::CoSimpleGetMail() {
    UserDataManager* users = UserDataManager::Ins();
    if (!users)
        co_return;
    ServerCall call = lobby::GetMailCall(users->player_uid, lobby::Services().setMailList);
    call.done = [](const ServerCallResult& result) {
        // No reply: the waiting sprite goes, the mail held stays.
        if (result.outcome != ServerCallResult::Outcome::TransportError)
            return;
        if (SceneManager* scenes = SceneManager::Ins())
            scenes->WaitSpr_On_Off(false, true);
    };
    // The call is moved from here, so its done handler has to be set before this line.
    co_await RunServerCall(std::move(call));
}
