// What the shop and gacha screen tests share: an engine with the development configuration, the
// scene and popup managers, a signed-in player with diamonds and gold, the local store, the calls
// each test's screens made (by path), and the shop built from its template.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/popup/PopUpManager.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "boot/Define.h"
#include "boot/KeptCalls.h"
#include "boot/ServerCall.h"
#include "boot/tests/DevServerProcess.h"
#include "boot/tests/TestConfig.h"
#include "data/InitGameManager.h"
#include "data/UserDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/core/Template.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Http.h"
#include "engine/services/LocalStoreService.h"
#include "engine/services/Services.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "features/shop/ShopClasses.h"
#include "features/shop/ShopDataManager.h"

namespace shop_test {

class ShopFixture : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterShopClasses();
        Define::Configure(boot_test::DevConfigPath());
        Use(nullptr);
        engine().AddFrameHook(engine::FramePhase::Services, [] { engine::HttpClient::Ins().Poll(); });
        store = engine::Services::Reset().store;
        engine::Services::Attach(engine());
        hooks_ = ServerCallHooks::Ins();
        SceneManager::Ins();
        pm = PopUpManager::Instance();
        Step();
        ServerCallHooks::Ins().network_check = nullptr;  // the lost road is the request's own
        ServerCallHooks::Ins().ended = [this](const ServerCall& call, const ServerCallResult&) {
            ++calls[call.path];
        };
        // What the calls' road told the player, whatever became of the popup.
        ServerCallHooks::Ins().failure_popup =
            [this, show = ServerCallHooks::Ins().failure_popup](const PopupText& text) {
                told.push_back(text.text);
                if (show)
                    show(text);
            };
        users = UserDataManager::Ins();
        users->player_uid = 55;
        users->userData.emplace();
        users->userData->player_level = 12;
        users->userData->lon = 1000;
        users->userData->cash_lon = 200;
        users->userData->luna = 20000;
        users->handoff.clear();
        data = ShopDataManager::Ins();
        SceneManager::Ins()->server_Time = engine::DateTime(2025, 6, 2, 12, 0, 0, engine::DateTimeKind::Utc);
        // Over the lobby: a question answered in the start scene would end the client.
        scene_ = SceneManager::Ins()->s_currentScene;
        SceneManager::Ins()->s_currentScene = SceneManager::S_MAIN_SCENE;
    }
    void TearDown() override {
        ForgetKept();
        if (SceneManager* scenes = engine::Singleton<SceneManager>::Existing())
            scenes->s_currentScene = scene_;
        engine::HttpClient::Ins().AbortAll();
        ServerCallHooks::Ins() = hooks_;
        Define::shutdown();
        EngineFixture::TearDown();
    }
    // nullptr: nothing listens there, a request is lost.
    void Use(const boot_test::DevServerProcess* server) {
        Define::Ins().SetWebServerPath(server ? server->base_url() : "http://127.0.0.1:1/");
    }
    // The purchases kept for a next start stay with the test that made them.
    static void ForgetKept() { engine::DataFolder::Ins().Delete(KeptCalls::kFolder); }
    // Runs a routine on the shop's data manager, as its callers do.
    void StartCoroutineOn(engine::Routine routine) { data->StartCoroutine(std::move(routine)); }
    // The question's yes button of the popup manager's open popup.
    bool PressYes() {
        engine::GameObject* yes =
            pm->popupObject ? engine::kit::Child(pm->popupObject.get(), "CommonPopUp/yes_button") : nullptr;
        if (!yes)
            return false;
        engine::UICamera::Tap(yes);
        return true;
    }
    std::string TouchMessage() const {
        engine::Transform* t =
            pm->popupObject ? pm->popupObject->transform()->Find("common_popup/lb_message") : nullptr;
        auto* l = t ? t->gameObject()->GetComponent<engine::UILabel>() : nullptr;
        return l ? l->text() : std::string();
    }

    ServerCallHooks hooks_;
    std::string scene_;
    std::shared_ptr<engine::LocalStoreService> store;
    PopUpManager* pm = nullptr;
    UserDataManager* users = nullptr;
    ShopDataManager* data = nullptr;
    std::map<std::string, int> calls;
    std::vector<std::string> told;
};

}  // namespace shop_test
