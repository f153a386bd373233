// The asset manager on the scene manager's screen: the wait flag and the download confirmation live
// on the scene manager, the progress bar is its bundle gauge bar (with the counter on its child
// "Label"), popups go through its popups. Attaching also gives the scene switch the skill-bundle
// load and release.
#pragma once

#include "app/assets/LoadAssetManager.h"

class SceneManager;

class SceneAssetView : public LoadAssetView {
  public:
    explicit SceneAssetView(SceneManager* scene) : scene_(scene) {}

    bool BundleWaiting() const override;
    void SetBundleWaiting(bool waiting) override;
    void SetWifiUseConfirm(bool confirmed) override;
    void ShowProgress(bool shown) override;
    void SetProgress(float value) override;
    void SetProgressLabel(const std::string& text) override;
    void NetworkPopup(const std::string& text, std::function<void()> onTouch) override;
    void BundleFailurePopup(const std::string& text, std::function<void()> onRetry) override;
    void StorageFullPopup(const std::string& text) override;
    void HideWaitSpinner() override;

  private:
    engine::Ref<SceneManager> scene_;
};

// Points the asset manager at the scene manager and fills the scene manager's asset hooks.
void AttachAssetsToScene(LoadAssetManager& assets, SceneManager& scene);
