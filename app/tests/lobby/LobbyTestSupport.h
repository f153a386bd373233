// The lobby scene from its scene file, with the popup and scene managers, a player record and no
// server: the synchronisation ends on a transport error, no retry popup offers it again, and the
// start-up goes on with the data held.
#pragma once

#include <string>

#include "app/lobby/LobbyServices.h"
#include "app/lobby/csLoadMainPage.h"
#include "app/tests/popup/PopupTestFixture.h"
#include "boot/ServerCall.h"
#include "boot/tests/TestConfig.h"
#include "data/InitGameManager.h"
#include "data/UserDataManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Http.h"
#include "engine/platform/PlayerPrefs.h"

class LobbySceneFixture : public PopupFixture {
  protected:
    void SetUp() override {
        // Before the scene root is made: its top bar is a lobby class.
        RegisterLobbyClasses();
        PopupFixture::SetUp();
        engine::PlayerPrefs::Store().DeleteAll();
        Define::Configure(boot_test::DevConfigPath());
        Define::Ins().SetWebServerPath("http://127.0.0.1:1/");
        hooks_ = ServerCallHooks::Ins();
        ServerCallHooks::Ins().network_check = {};
        // Nor a retry popup: the synchronisation ends on its transport error and is not offered again
        // (a case that wants the popup puts hooks_.retry_popup back).
        ServerCallHooks::Ins().retry_popup = {};
        engine().AddFrameHook(engine::FramePhase::Services, [] { engine::HttpClient::Ins().Poll(); });
        users = UserDataManager::Ins();
        ASSERT_NE(users, nullptr);
        master = InitGameManager::Ins();
        ASSERT_NE(master, nullptr);
        users->player_uid = 7;
        users->userData.emplace();
        users->userData->player_level = 30;
        services_ = lobby::Services();
    }
    void TearDown() override {
        engine::HttpClient::Ins().AbortAll();
        csLoadMainPage::release();
        lobby::Services() = services_;
        ServerCallHooks::Ins() = hooks_;
        PopupFixture::TearDown();
    }

    // Loads "MainScene" and runs its start-up to the end.
    csLoadMainPage* OpenLobby() {
        std::string error;
        EXPECT_TRUE(engine().scenes().LoadSceneNow("MainScene", &error)) << error;
        csLoadMainPage* page = csLoadMainPage::Ins();
        EXPECT_NE(page, nullptr);
        if (!page)
            return nullptr;
        EXPECT_TRUE(StepUntil([&] { return page->state() == csLoadMainPage::State::Ready; }));
        return page;
    }
    engine::GameObject* Lobby(std::string_view path) const {
        engine::GameObject* root = engine::GameObject::Find("UI Root");
        return root ? PartAt(root, path) : nullptr;
    }
    bool Shown(std::string_view path) const {
        engine::GameObject* go = Lobby(path);
        return go && go->activeSelf();
    }
    std::string LobbyText(std::string_view path) const {
        return TextAt(engine::GameObject::Find("UI Root"), path);
    }

    UserDataManager* users = nullptr;
    InitGameManager* master = nullptr;
    ServerCallHooks hooks_;
    lobby::LobbyServices services_;
};
