// The one owner of the game's asset bundles: the server's bundle list, which of them the bundle cache
// lacks and how many megabytes that is, the download pass that loads every listed bundle (from the
// content server or the cache) while a progress bar and a counter run, the server poller that
// restarts the pass when a lost connection comes back, and the skill-effect bundle that is loaded
// before battles and dropped after them. Readers of single assets by kind are in
// LoadAssetManagerKinds.cpp.
//
// Every bundle goes through the engine's cached download (engine/assets) with its URL and version;
// a name from the server is checked before it becomes part of a URL or a cache file. What the pass
// shows (the wait flag, the progress bar, popups) goes through LoadAssetView, which the scene manager
// provides; without one the manager keeps the state itself.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/assets/AssetBundleInfo.h"
#include "app/assets/SkeletonDataAsset.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleDownloader.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/media/AudioClip.h"
#include "engine/ui/UIAtlas.h"

// What the asset manager shows and reads of the screen. The defaults keep the state here and record
// what would be shown, so the manager works (and tests see it) without a scene manager.
class LoadAssetView {
  public:
    virtual ~LoadAssetView() = default;

    // SceneManager.isBundleWating: true while bundles are missing or being loaded.
    virtual bool BundleWaiting() const { return bundleWaiting; }
    virtual void SetBundleWaiting(bool waiting) { bundleWaiting = waiting; }
    // SceneManager.isWifiUseConfirm: set when the player accepts the download.
    virtual void SetWifiUseConfirm(bool confirmed) { wifiUseConfirm = confirmed; }
    // The bundle progress bar: shown or hidden, its value, and the text of its child "Label".
    virtual void ShowProgress(bool shown) { progressShown = shown; }
    virtual void SetProgress(float value) { progressValue = value; }
    virtual void SetProgressLabel(const std::string& text) { progressLabel = text; }
    // The network popup (a slot of its own); `onTouch` runs when its button is pressed.
    virtual void NetworkPopup(const std::string& text, std::function<void()> onTouch);
    // The popup of a pass that ended without bundles the server refused or sent unreadable;
    // `onRetry` runs when it is touched.
    virtual void BundleFailurePopup(const std::string& text, std::function<void()> onRetry);
    // The yes/no popup of a full storage; both answers quit.
    virtual void StorageFullPopup(const std::string& text);
    // Hides the wait spinner.
    virtual void HideWaitSpinner() {}

    bool bundleWaiting = false;
    bool wifiUseConfirm = false;
    bool progressShown = false;
    float progressValue = 0;
    std::string progressLabel;
    // The default's record of the popups it was asked for.
    struct Shown {
        std::string kind;  // "network", "bundle_failure", "storage_full"
        std::string text;
    };
    std::vector<Shown> shown;
    bool networkPopupOpen = false;
    std::function<void()> networkPopupAction;
    // Presses the open network popup's button; false when none is open.
    bool TouchNetworkPopup();
    std::function<void()> bundleFailureAction;
    // Touches the bundle-failure popup; false when none is open.
    bool TouchBundleFailurePopup();
};

// One bundle loaded in this run.
struct LoadedBundle {
    std::shared_ptr<engine::AssetBundle> bundle;
    int32_t version = 0;
    std::string url;
};

class LoadAssetManager : public engine::Component {
  public:
    // The bundle file's suffix on the content server.
    static constexpr const char* kBundleSuffix = ".bundle";
    // A bundle whose request fails is tried this many times in one pass, first kRetryWait real
    // seconds apart, the pause doubling up to kRetryWaitMax, before the pass goes on without it.
    static constexpr int kBundleAttempts = 3;
    static constexpr float kRetryWait = 1.0f;
    static constexpr float kRetryWaitMax = 8.0f;
    // The server poller while bundles are awaited: a probe every kPollPause real seconds, the pause
    // doubling up to kPollPauseMax while the server does not answer; the network popup once it has
    // not answered for kPollPopupAfter seconds.
    static constexpr float kPollPause = 1.0f;
    static constexpr float kPollPauseMax = 30.0f;
    static constexpr float kPollPopupAfter = 2.0f;
    static constexpr int kSkillBundleNo = 67;

    // The manager on "_LoadAssetManager", found or made on first use; it survives scene changes.
    // nullptr without a running engine.
    static LoadAssetManager* Ins();

    // ---- state ----
    std::vector<AssetBundleInfo> assetInfoList;
    std::map<std::string, LoadedBundle> loadedBundles;
    float bundle_mb = 0;
    engine::Coroutine downloadRoutine;
    bool serverReachable = true;

    // ---- list, download pass, poller ----
    // Fetches the bundle list ("api/LoadAssetBundle/LoadAssetBundleEX"). A transport error or an
    // unreadable reply leaves list and table as they were.
    engine::Routine AssetBundleDataLoadFromWeb();
    // Takes the rows of a list reply's "data": replaces the table by an empty one and the list by the
    // rows (a missing or non-list "data" gives an empty list). A row that cannot be read changes
    // nothing and returns false; a row whose name is not a plain file name is left out with a log line.
    bool SetBundleList(const nlohmann::json& reply);
    // Sums into bundle_mb the sizes of the entries the cache lacks at their version; true if any.
    bool checkBundleDown();
    // Sets the wait flag, starts the server poller (unless one runs) and a fresh download pass.
    void AllAssetBundleLoadForStartScene2();
    // The download pass over every entry of the list, in order.
    engine::Routine AllAssetBundleLoadForStartScene();
    // Polls the server state while the wait flag is set; a failure followed by a success restarts
    // the pass.
    engine::Routine GetNetworkState();
    // Development start of the story scene: the list, then every bundle, no progress display.
    engine::Routine AllAssetBundleLoadForTEST();
    // The skill-effect bundle before a battle, and its release after.
    engine::Routine SkillLoad();
    void LoadReset();
    // The skill-effect bundle for a run with no content server (the headless battles): the file of
    // 67 "Skill_PF" in the platform folder under `contentRoot`, as the server would send it. The list
    // gains the entry when it lacks it; an already loaded bundle stays. False, with a log line, when
    // the file cannot be read.
    bool SkillLoadFromContent(const std::filesystem::path& contentRoot);
    // The confirm button of the download prompt.
    void OnDownloadConfirmed(engine::GameObject* button);

    // ---- lookups ----
    // The URL of a bundle on the content server, or nothing (with a log line) for a name that is
    // not a plain file name.
    static std::optional<std::string> GetUrl(std::string_view bundleName);
    // The table key of an entry: its URL immediately followed by its version in decimal.
    static std::optional<std::string> KeyOf(const AssetBundleInfo& entry);
    // The loaded bundle of an entry, or nothing (no entry, or not loaded).
    std::shared_ptr<engine::AssetBundle> GetLoadedBundle(const AssetBundleInfo* entry) const;
    // The entry with this number and name, or nothing.
    const AssetBundleInfo* FindEntry(int32_t number, std::string_view name) const;
    // The first entry with this number, or nothing.
    const AssetBundleInfo* FindEntry(int32_t number) const;
    // Whether the cache holds this entry at its version.
    static bool IsCached(const AssetBundleInfo& entry);

    // ---- assets by kind (LoadAssetManagerKinds.cpp) ----
    // Every reader answers nothing for a missing entry, a bundle that is not loaded or an asset that
    // is missing or of another kind.
    // The atlas stored under `objectName` in the entry's bundle.
    std::shared_ptr<engine::UIAtlas> GetUIAtlasFromAssetBundle(const AssetBundleInfo* entry,
                                                               std::string_view objectName) const;
    // The atlas named after the bundle followed by "Atlas".
    std::shared_ptr<engine::UIAtlas> GetUIAtlas(const AssetBundleInfo* entry) const;
    std::shared_ptr<engine::AudioClip> GetSoundFromAssetBundle(const AssetBundleInfo* entry,
                                                               std::string_view clipName) const;
    // The template in the entry's bundle, else in the added skill bundles 18, 38, 61, 62 that are loaded.
    std::shared_ptr<const engine::Template> GetSkillFromAssetBundle(const AssetBundleInfo* entry,
                                                                    std::string_view objectName) const;
    // Effect templates of bundles 67 "Skill_PF" ("PF_BS_Skill_<id>") and 68 "bg_effect". A template
    // from a bundle comes back with its shaders fixed: it carries a SkillShaderReLoad marked done, so
    // its copies do not reassign again; one bundle template gives one fixed template. While the skill
    // bundle is not loaded, the skill comes from the child of that name of the prologue skill set, as
    // it is (nothing when the set is not loaded or lacks the child).
    std::shared_ptr<const engine::Template> Load_Skill_PF(std::string_view skillId) const;
    std::shared_ptr<const engine::Template> Load_BgEffect(std::string_view effectName) const;

    // ---- skeletal figures (LoadAssetManagerFigures.cpp) ----
    // Each builds a new skeleton data asset (new materials and atlas objects) from its bundle on every
    // call, its scale left at 1: pages N, N_2, ... as textures, atlas texts "N.atlas.txt", ... and
    // the skeleton file "N.skel.bytes". A figure whose first page exists but whose atlas text or
    // skeleton file is missing still comes back, with that piece empty.
    // The small figure of a unit (58 "Unit"); without the bundle or its first page, the shared
    // built-in figure of the template registry (PrefabManager::SkeletonData_SD), which is nothing once
    // the prologue assets are released.
    SkeletonDataAssetPtr Unit_Sd(int32_t unitId) const;
    // The full figure by name (19 "Unit_Full"): a unit or origin id, or a special figure ("<id>_L");
    // the fallback is PrefabManager::SkeletonData_Full of the name as a whole number, nothing for any
    // other name.
    SkeletonDataAssetPtr Unit_Sd_Full(std::string_view figureName) const;
    // The dialogue portrait (26 "Unit_D"): one page, named "skeleton". While the bundle is not loaded
    // each piece comes from the registry's built-in portrait of the name as a whole number; with the
    // bundle a missing piece stays empty. Nothing when no page texture is found.
    SkeletonDataAssetPtr Unit_Dialogue(std::string_view portraitName) const;
    // An animated room object (27 "Myroom_Spine": "mr_001"...): one page, named as the object; nothing
    // when the bundle or the page is missing.
    SkeletonDataAssetPtr MyRoomFoodSpine(std::string_view objectName) const;
    // Makes the asset kinds these readers use readable (media kinds, atlases); idempotent.
    static void RegisterAssetReaders();

    void Awake() override;

    // ---- screen ----
    LoadAssetView& view() { return *view_; }
    void SetView(std::unique_ptr<LoadAssetView> view) { view_ = std::move(view); }
    // The sound of the confirm button; set by the sound manager.
    std::function<void(int soundId)> playSfx;

    // Counts of the last pass, for the log and tests: bundles missing at its end, and of them those
    // that the server refused or sent unreadable (not lost on the way).
    int lastPassFailures = 0;
    int lastPassRefusals = 0;

    void OnDestroy() override;

  private:
    // Single assets of one bundle, nothing when the bundle is not loaded or lacks them.
    std::shared_ptr<engine::Texture2D> LoadTexture(int32_t number, std::string_view bundle,
                                                   std::string_view name) const;
    std::shared_ptr<const engine::TextAsset> LoadText(int32_t number, std::string_view bundle,
                                                      std::string_view name, engine::AssetKind kind) const;
    SkeletonDataAssetPtr MultiPageFigure(int32_t number, std::string_view bundle,
                                         const std::string& name) const;
    std::shared_ptr<engine::Texture2D> LoadUnitDialogueTexture(std::string_view name) const;
    std::shared_ptr<const engine::TextAsset> LoadUnitDialogueAtlas(std::string_view name) const;
    std::shared_ptr<const engine::TextAsset> LoadUnitDialogueSkeleton(std::string_view name) const;
    // The bundle's template with a done SkillShaderReLoad, made once per template while the bundle
    // stays loaded.
    std::shared_ptr<const engine::Template> WithShadersFixed(
        const std::shared_ptr<engine::AssetBundle>& bundle, const std::string& name) const;

    struct FixedTemplate {
        std::weak_ptr<engine::AssetBundle> bundle;
        const engine::AssetBundle* at;  // where the bundle was, to find the entry without locking each
        std::string name;
        std::shared_ptr<const engine::Template> fixed;
    };
    mutable std::vector<FixedTemplate> fixedTemplates_;
    struct PrologueSkill {
        std::weak_ptr<const engine::Template> set;
        std::shared_ptr<const engine::Template> skill;
    };
    mutable std::map<std::string, PrologueSkill, std::less<>> prologueSkills_;

    engine::Routine RequestBundle(AssetBundleInfo entry, std::shared_ptr<engine::BundleRequest>* out,
                                  bool showProgress);
    engine::Routine ConfirmDownloadRoutine(engine::GameObject* button);
    void ReleaseLoaded();

    std::unique_ptr<LoadAssetView> view_ = std::make_unique<LoadAssetView>();
    engine::Coroutine poller_;
};
