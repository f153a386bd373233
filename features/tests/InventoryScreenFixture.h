// What the inventory screen tests share: an engine, the development configuration with no server
// listening until a test points it at one, the touch messages collected, a signed-in player whose
// refreshes leave the lists to the test, and the inventory screen built from its template.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/prefab/PrefabManager.h"
#include "boot/Define.h"
#include "boot/ServerCall.h"
#include "boot/tests/DevServerProcess.h"
#include "boot/tests/TestConfig.h"
#include "data/InitGameManager.h"
#include "data/UserDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/platform/Http.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UILabel.h"
#include "features/inventory/EquipBagCtr.h"
#include "features/inventory/MainInventoryCtr.h"
#include "units/InvenDataManager.h"

namespace inventory_test {

// The uids of the pieces, in list order.
inline std::vector<int> Uids(const std::vector<p_equip>& pieces) {
    std::vector<int> uids;
    for (const p_equip& p : pieces)
        uids.push_back(p.equip_uid);
    return uids;
}

class InventoryScreenFixture : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Define::Configure(boot_test::DevConfigPath());
        Use(nullptr);
        engine().AddFrameHook(engine::FramePhase::Services, [] { engine::HttpClient::Ins().Poll(); });
        hooks_ = ServerCallHooks::Ins();
        ServerCallHooks::Ins() = ServerCallHooks{};
        ServerCallHooks::Ins().failure_popup = [this](const PopupText& p) { messages.push_back(p.text); };
        users = UserDataManager::Ins();
        users->player_uid = 55;
        users->userData.emplace();
        inventory = InvenDataManager::Ins();
        users->handoff.clear();
    }
    void TearDown() override {
        engine::HttpClient::Ins().AbortAll();
        ServerCallHooks::Ins() = hooks_;
        Define::shutdown();
        EngineFixture::TearDown();
    }
    // nullptr: nothing listens there, a request is lost.
    void Use(const boot_test::DevServerProcess* server) {
        Define::Ins().SetWebServerPath(server ? server->base_url() : "http://127.0.0.1:1/");
    }
    // The screen from its template, shown; its bag woken by a first showing when asked.
    MainInventoryCtr* MakeScreen() {
        PrefabRef shape = PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_MainInventory"));
        if (!shape)
            return nullptr;
        engine::GameObject* made = engine::Instantiate(*shape, nullptr);
        MainInventoryCtr* screen = made->AddComponent<MainInventoryCtr>();
        made->SetActive(true);
        return screen;
    }
    EquipBagCtr* ShownBag(MainInventoryCtr* screen) {
        auto* bag =
            screen ? engine::kit::Widget<EquipBagCtr>(screen->gameObject(), "Contents/EquipBag") : nullptr;
        if (bag)
            bag->MainInventoryInit();
        return bag;
    }

    ServerCallHooks hooks_;
    UserDataManager* users = nullptr;
    InvenDataManager* inventory = nullptr;
    std::vector<std::string> messages;
};

}  // namespace inventory_test
