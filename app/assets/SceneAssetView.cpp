/*
 * Carries the asset manager's progress, wait state and popups over to the scene manager's widgets.
 * The view holds the scene as a Ref and tests it before each use, so calls made without a scene
 * fall back to the base view or to the view's own fields. AttachAssetsToScene wires both
 * directions: it installs this view on the asset manager and gives the scene the hooks through
 * which it starts and releases loads.
 */
#include "app/assets/SceneAssetView.h"

#include "app/assets/BundleWatingCtr.h"
#include "app/scene/SceneManager.h"
#include "data/InitGameManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"

// The scene's flag wins while there is a scene, because other code can set it directly; the view's
// own copy answers only without one.
bool SceneAssetView::BundleWaiting() const {
    return scene_ ? scene_->isBundleWating : bundleWaiting;
}

void SceneAssetView::SetBundleWaiting(bool waiting) {
    // Kept here as well, so that BundleWaiting still has the last value once the scene is gone.
    bundleWaiting = waiting;
    if (scene_) {
        scene_->isBundleWating = waiting;
    }
}

void SceneAssetView::SetWifiUseConfirm(bool confirmed) {
    wifiUseConfirm = confirmed;
    if (scene_) {
        scene_->isWifiUseConfirm = confirmed;
    }
}

void SceneAssetView::ShowProgress(bool shown) {
    LoadAssetView::ShowProgress(shown);
    if (scene_ && scene_->bundleGaugeBar) {
        scene_->bundleGaugeBar->SetActive(shown);
    }
}

void SceneAssetView::SetProgress(float value) {
    LoadAssetView::SetProgress(value);
    if (scene_ && scene_->bundleGaugeBar) {
        if (auto* bar = scene_->bundleGaugeBar->GetComponent<engine::UIProgressBar>()) {
            bar->SetValue(value);
        }
    }
}

void SceneAssetView::SetProgressLabel(const std::string& text) {
    LoadAssetView::SetProgressLabel(text);
    if (scene_ && scene_->bundleGaugeBar) {
        engine::kit::SetLabel(scene_->bundleGaugeBar.get(), "Label", text);
    }
}

void SceneAssetView::NetworkPopup(const std::string& text, std::function<void()> onTouch) {
    if (!scene_) {
        LoadAssetView::NetworkPopup(text, std::move(onTouch));
        return;
    }
    // Noted here because this path does not go through the base view.
    shown.push_back({"network", text});
    scene_->popups().displayerPopup_Network(text, std::move(onTouch));
}

void SceneAssetView::BundleFailurePopup(const std::string& text, std::function<void()> onRetry) {
    if (!scene_) {
        LoadAssetView::BundleFailurePopup(text, std::move(onRetry));
        return;
    }
    shown.push_back({"bundle_failure", text});
    scene_->popups().BundleFailure(text, std::move(onRetry));
}

void SceneAssetView::StorageFullPopup(const std::string& text) {
    // Noted before the scene test, so the event is recorded even when no popup can be shown.
    shown.push_back({"storage_full", text});
    if (!scene_)
        return;
    // Without room for the bundles the game cannot go on: either answer ends it.
    auto quit = [] {
        // Looked up when the player answers, not when the popup opens, so a holder that is gone by
        // then is simply skipped.
        if (InitGameManager* holder = InitGameManager::Ins())
            holder->FinishGOS();
    };
    scene_->popups().PopUp_YesORNo(text, quit, quit);
}

void SceneAssetView::HideWaitSpinner() {
    if (scene_) {
        scene_->WaitSpr_On_Off(false, false);
    }
}

void AttachAssetsToScene(LoadAssetManager& assets, SceneManager& scene) {
    assets.SetView(std::make_unique<SceneAssetView>(&scene));
    // The hooks outlive this call and are stored on the scene, so they capture Refs and test them
    // on each run; without a manager, skillLoad returns an empty routine.
    engine::Ref<LoadAssetManager> manager = &assets;
    scene.hooks.skillLoad = [manager] { return manager ? manager->SkillLoad() : engine::Routine(); };
    engine::Ref<SceneManager> sceneRef = &scene;
    scene.hooks.bundleWaitingInit = [sceneRef] {
        if (!sceneRef || !sceneRef->bundleWaitingScreen) {
            return;
        }
        engine::GameObject* screen = sceneRef->bundleWaitingScreen;
        auto* ctr = screen->GetComponent<BundleWatingCtr>();
        // The controller is added the first time the screen is used and found again afterwards,
        // while init runs every time.
        if (!ctr) {
            ctr = screen->AddComponent<BundleWatingCtr>();
        }
        ctr->init();
    };
    scene.hooks.loadReset = [manager] {
        if (manager) {
            manager->LoadReset();
        }
    };
}
