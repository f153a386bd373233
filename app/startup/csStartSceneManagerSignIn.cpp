// The login panel's handlers, the sign-in call, the downloads and the entry to the main scene.
#include "app/startup/csStartSceneManager.h"

void csStartSceneManager::SetUpPlatformSignIn() {}

void csStartSceneManager::OnClickGameStart() {}

void csStartSceneManager::OnClickGoogleLogin() {}

void csStartSceneManager::OnClickGuestLogin() {}

void csStartSceneManager::OnPlatformSignedIn() {}

void csStartSceneManager::OnClickLoginBtn(const std::string& /*kind*/) {}

engine::Routine csStartSceneManager::CheckPlayerLogin(std::string /*account*/, std::string /*device*/,
                                                      std::string /*kind*/, std::optional<std::string> /*store*/) {
    co_return;
}

void csStartSceneManager::OnClickGuestConfirm() {}

void csStartSceneManager::OnClickGuestCancel() {}

void csStartSceneManager::OnClickCancelSecession() {}

void csStartSceneManager::OnClickKeepSecession() {}

void csStartSceneManager::OnSecessionCancelled() {}

void csStartSceneManager::StartDownloads() {}

engine::Routine csStartSceneManager::DownloadsRoutine() { co_return; }

void csStartSceneManager::OnClickDownloadOk(engine::GameObject* /*button*/) {}

void csStartSceneManager::LoadAndEnterMainScene() {}

engine::Routine csStartSceneManager::LoadAndEnterRoutine() { co_return; }

engine::Routine csStartSceneManager::GetNetworkState() { co_return; }

engine::Routine csStartSceneManager::StartPrologueBattle() { co_return; }
