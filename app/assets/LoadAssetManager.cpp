/*
 * Keeps the bundle list and the table of loaded bundles, and runs the coroutines that fill that
 * table. SetBundleList replaces the list; the download pass then walks a copy of it, requests each
 * bundle through RequestBundle and stores the result under the key from KeyOf, where
 * GetLoadedBundle looks it up. The view's wait flag ties pass and poller together: the pass sets
 * it from what the cache still lacks, and the poller runs while it is set and restarts the pass
 * after an outage. Entry pointers from FindEntry point into assetInfoList, so code that suspends
 * or changes the list works on a copy.
 */
#include "app/assets/LoadAssetManager.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "app/sound/SoundManager.h"
#include "boot/Common.h"
#include "boot/Define.h"
#include "boot/ServerCall.h"
#include "boot/ServerStateProbe.h"
#include "data/TextTranslator.h"
#include "engine/assets/BundleCache.h"
#include "engine/assets/BundleName.h"
#include "engine/core/Debug.h"
#include "engine/core/RetryPause.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/ui/ScreenKit.h"

using engine::Debug;

namespace {

constexpr const char* kOwner = "LoadAssetManager";
constexpr const char* kLivePath = "assetbundle-english/";
constexpr int kSoundClick = 922001;

}  // namespace

// ---- view defaults ----------------------------------------------------------------------------------

void LoadAssetView::NetworkPopup(const std::string& text, std::function<void()> onTouch) {
    // While one is open, the text and action of a further request are dropped; the first popup
    // keeps its own action.
    if (networkPopupOpen) {
        return;  // one network popup at a time
    }
    shown.push_back({"network", text});
    networkPopupOpen = true;
    networkPopupAction = std::move(onTouch);
}

void LoadAssetView::StorageFullPopup(const std::string& text) {
    shown.push_back({"storage_full", text});
}

void LoadAssetView::BundleFailurePopup(const std::string& text, std::function<void()> onRetry) {
    shown.push_back({"bundle_failure", text});
    // A later failure popup replaces the action of an earlier one, so a touch runs the latest.
    bundleFailureAction = std::move(onRetry);
}

bool LoadAssetView::TouchBundleFailurePopup() {
    if (!bundleFailureAction) {
        return false;
    }
    // The action is taken out and the slot emptied before it runs. The action may start a pass
    // that asks for a new popup; clearing afterwards would wipe that popup's action.
    auto action = std::move(bundleFailureAction);
    bundleFailureAction = nullptr;
    action();
    return true;
}

bool LoadAssetView::TouchNetworkPopup() {
    if (!networkPopupOpen) {
        return false;
    }
    // Closed before the action runs, for otherwise a popup requested from inside the action would
    // be turned away as a second one.
    networkPopupOpen = false;
    auto action = std::move(networkPopupAction);
    networkPopupAction = nullptr;
    if (action) {
        action();
    }
    return true;
}

// ---- manager ----------------------------------------------------------------------------------------

LoadAssetManager* LoadAssetManager::Ins() {
    return engine::Singleton<LoadAssetManager>::Ins("_LoadAssetManager");
}

void LoadAssetManager::OnDestroy() {
    ReleaseLoaded();
}

namespace {

// The URL of a bundle, written into `out`; false (with the check's log line) for a name that is not a
// plain file name.
bool WriteUrl(std::string_view bundleName, std::string& out) {
    // Checked before anything is written, so a refused name leaves `out` as it was.
    if (!engine::ValidateBundleName(bundleName)) {
        return false;
    }
    const Define& define = Define::Ins();
    // Assigning instead of appending lets a caller reuse one buffer for many names.
    out.assign(define.cdnPath);
    // LIVE has one fixed folder for all platforms; the other server types use the platform's
    // folder. On LIVE the name "Unit" gives cdnPath followed by "assetbundle-english/Unit.bundle".
    if (define.gameServerType == GameServerType::LIVE) {
        out.append(kLivePath);
    } else {
        out.append(Common::GetPlatformPath());
    }
    out.append(bundleName).append(LoadAssetManager::kBundleSuffix);
    return true;
}

// The table key of an entry, written into `out`.
bool WriteKey(const AssetBundleInfo& entry, std::string& out) {
    if (!WriteUrl(entry.assetbundle_name, out)) {
        return false;
    }
    // A 32-bit number takes at most 11 characters with its sign, so 16 are enough. Version 3 turns
    // ".../Unit.bundle" into the key ".../Unit.bundle3", which gives a new version of a bundle its
    // own slot in the table.
    char digits[16];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, entry.version_no);
    out.append(digits, ec == std::errc{} ? end : digits);
    return true;
}

}  // namespace

std::optional<std::string> LoadAssetManager::GetUrl(std::string_view bundleName) {
    std::string url;
    if (!WriteUrl(bundleName, url)) {
        return std::nullopt;
    }
    return url;
}

std::optional<std::string> LoadAssetManager::KeyOf(const AssetBundleInfo& entry) {
    std::string key;
    if (!WriteKey(entry, key)) {
        return std::nullopt;
    }
    return key;
}

bool LoadAssetManager::IsCached(const AssetBundleInfo& entry) {
    auto url = GetUrl(entry.assetbundle_name);
    // An entry whose name is refused has no URL and counts as not cached.
    return url && engine::BundleCache::Ins().IsVersionCached(*url, entry.version_no);
}

// The pointer refers to an element of assetInfoList and is valid until the list is replaced or
// grows.
const AssetBundleInfo* LoadAssetManager::FindEntry(int32_t number, std::string_view name) const {
    for (const auto& entry : assetInfoList) {
        if (entry.assetbundle_no == number && entry.assetbundle_name == name) {
            return &entry;
        }
    }
    return nullptr;
}

const AssetBundleInfo* LoadAssetManager::FindEntry(int32_t number) const {
    for (const auto& entry : assetInfoList) {
        if (entry.assetbundle_no == number) {
            return &entry;
        }
    }
    return nullptr;
}

std::shared_ptr<engine::AssetBundle> LoadAssetManager::GetLoadedBundle(const AssetBundleInfo* entry) const {
    if (!entry) {
        return nullptr;
    }
    // Asked for every effect a battle loads: the key is written into a buffer that stays.
    static thread_local std::string key;
    if (!WriteKey(*entry, key)) {
        return nullptr;
    }
    // A row in the table is not enough: its bundle may have been unloaded since, so loaded() is
    // asked too. The shared pointer returned keeps the bundle object alive for the caller even if
    // the table drops its row.
    auto it = loadedBundles.find(key);
    if (it == loadedBundles.end() || !it->second.bundle || !it->second.bundle->loaded()) {
        return nullptr;
    }
    return it->second.bundle;
}

void LoadAssetManager::ReleaseLoaded() {
    // Objects handed out stay with their holders; the bundles leave the engine's loaded set so a
    // later pass does not hold two copies of one bundle.
    for (auto& [key, loaded] : loadedBundles) {
        if (loaded.bundle) {
            loaded.bundle->Unload(false);
        }
    }
    loadedBundles.clear();
}

// ---- list ---------------------------------------------------------------------------------------------

bool LoadAssetManager::SetBundleList(const nlohmann::json& reply) {
    // Rows are gathered in a local list and taken over at the end, so a row that throws halfway
    // leaves both the old list and the loaded bundles untouched.
    std::vector<AssetBundleInfo> list;
    if (reply.is_object() && reply.contains("data") && reply["data"].is_array()) {
        try {
            for (const auto& element : reply["data"]) {
                AssetBundleInfo entry{rows::Row(element, "LoadAssetBundle")};
                // A name that could climb out of the cache folder or the content folder never
                // becomes part of a path; the check logs the refusal.
                if (!engine::ValidateBundleName(entry.assetbundle_name)) {
                    continue;
                }
                list.push_back(std::move(entry));
            }
        } catch (const rows::RowError& e) {
            Debug::LogError(std::string(kOwner) + ": bundle list: " + e.what());
            return false;
        }
    } else {
        Debug::LogWarning(std::string(kOwner) + ": bundle list reply has no \"data\" list");
    }
    // The table goes together with the list it was loaded for; every bundle of the new list has to
    // be loaded again, though the cache may still hold its file.
    ReleaseLoaded();
    assetInfoList = std::move(list);
    return true;
}

engine::Routine LoadAssetManager::AssetBundleDataLoadFromWeb() {
    ServerCall call(kOwner, "api/LoadAssetBundle/LoadAssetBundleEX");
    call.result = ResultForm::None();  // the list reply's code is not examined
    // SetBundleList reports an unreadable row by returning false; it is turned into an exception
    // here so that the server call learns that the reply was not taken over.
    call.copy = [this](const nlohmann::json& reply) {
        if (!SetBundleList(reply))
            throw rows::RowError("LoadAssetBundle", "", "the bundle list cannot be read");
    };
    // Without the list the start-up would enter the main scene without its bundles.
    call.retry_until_read = true;
    co_await RunServerCall(std::move(call));
}

bool LoadAssetManager::checkBundleDown() {
    // Starts from zero on each call, so the sum describes the present state of the cache and does
    // not grow from call to call.
    bundle_mb = 0;
    bool missing = false;
    for (auto it = assetInfoList.rbegin(); it != assetInfoList.rend(); ++it) {
        if (!IsCached(*it)) {
            bundle_mb += it->mb;
            missing = true;
        }
    }
    return missing;
}

// ---- download pass ------------------------------------------------------------------------------------

void LoadAssetManager::AllAssetBundleLoadForStartScene2() {
    // Set before the poller starts, because GetNetworkState tests the flag first and would end at
    // once without it. On an inactive object the flag stays set, but neither coroutine is started.
    view_->SetBundleWaiting(true);
    if (!gameObject()->activeInHierarchy()) {
        return;
    }
    // One poller is enough: a restart from inside the poller keeps the one that detected it.
    if (!poller_.IsRunning()) {
        poller_ = StartCoroutine(GetNetworkState());
    }
    // The old pass is stopped first, so that two passes do not fill the table and move the
    // progress bar at the same time.
    if (downloadRoutine.IsRunning()) {
        StopCoroutine(downloadRoutine);
    }
    downloadRoutine = StartCoroutine(AllAssetBundleLoadForStartScene());
}

// The entry is taken by value because the routine suspends while the list may change. `out` must
// stay valid until the routine ends; a null result means the name was refused, while a failed
// download comes back as a request with its error.
engine::Routine LoadAssetManager::RequestBundle(AssetBundleInfo entry,
                                                std::shared_ptr<engine::BundleRequest>* out,
                                                bool showProgress) {
    auto url = GetUrl(entry.assetbundle_name);
    if (!url) {
        *out = nullptr;
        co_return;
    }
    auto request = engine::BundleDownloader::Ins().Get(*url, entry.version_no, entry.assetbundle_name);
    while (!request->isDone()) {
        if (showProgress) {
            view_->SetProgress(static_cast<float>(request->downloadProgress()));
        }
        co_yield nullptr;
    }
    // A request that is done at once skips the loop above, so the final value is written here.
    if (showProgress) {
        view_->SetProgress(static_cast<float>(request->downloadProgress()));
    }
    *out = std::move(request);
}

engine::Routine LoadAssetManager::AllAssetBundleLoadForStartScene() {
    // The table starts empty, so each listed bundle is loaded in this pass, from the cache where
    // it is held there.
    ReleaseLoaded();
    lastPassFailures = 0;
    lastPassRefusals = 0;
    // A copy: a list fetch during the pass must not pull the entries from under it.
    const std::vector<AssetBundleInfo> entries = assetInfoList;

    // The total for the label is counted before the first download, since the number of uncached
    // entries shrinks as the pass goes on. With 5 entries of which 2 are cached, the label runs
    // from (1/3) to (3/3), and the bar is shown only if something is pending.
    int pending = 0;
    for (const auto& entry : entries) {
        pending += IsCached(entry) ? 0 : 1;
    }
    if (pending > 0) {
        view_->ShowProgress(true);
    }

    int counter = 0;
    // The pass writes the cache's index once, when its downloads are done (or it is stopped).
    std::optional<engine::BundleCache::IndexHold> hold(std::in_place);
    for (const auto& entry : entries) {
        // The cache is asked for each entry below, so the pass waits frame by frame until it is
        // ready.
        while (!engine::BundleCache::Ins().ready()) {
            co_yield nullptr;
        }
        if (!IsCached(entry)) {
            view_->SetProgressLabel(TextTranslator::GetText("DOWNLOADING") + " (" +
                                    std::to_string(counter + 1) + "/" + std::to_string(pending) + ")");
            ++counter;
        }
        auto key = KeyOf(entry);
        // Skips refused names and keys already in the table, such as an entry listed twice.
        if (!key || loadedBundles.count(*key)) {
            continue;
        }
        std::shared_ptr<engine::BundleRequest> request;
        // Made anew for each bundle, so trouble with one does not lengthen the waits of the next.
        // Three attempts leave two pauses, of 1 and 2 seconds.
        engine::RetryPause pause(kRetryWait, kRetryWaitMax);
        for (int attempt = 1; attempt <= kBundleAttempts; ++attempt) {
            co_await RequestBundle(entry, &request, true);
            // A null request is a refused name, which another attempt would not change, so it ends
            // the loop just like a success.
            if (!request || !request->failed()) {
                break;
            }
            Debug::LogError(std::string(kOwner) + ": " + entry.assetbundle_name + " (attempt " +
                            std::to_string(attempt) + "/" + std::to_string(kBundleAttempts) +
                            "): " + request->error());
            if (attempt < kBundleAttempts) {
                co_await engine::WaitForSecondsRealtime(pause.Next());
            }
        }
        // A request that finished without an error but brought no bundle counts as a failure too.
        // Refusals are a subset of the failures: whatever was not a transport error.
        if (!request || request->failed() || !request->bundle()) {
            ++lastPassFailures;
            // A bundle the server refused or sent unreadable is not a lost connection.
            if (!request || !request->transportError())
                ++lastPassRefusals;
            continue;
        }
        loadedBundles[*key] = LoadedBundle{request->bundle(), entry.version_no, request->url()};
        // The pass ends at the first such bundle, leaving out the check below, so the wait flag
        // stays set.
        if (!IsCached(entry)) {
            // Loaded but not kept: the device has no room for the bundles.
            view_->StorageFullPopup(TextTranslator::GetInstance().StorageFullText);
            co_return;
        }
    }

    // Ends the index hold here and not at the end of the routine, so it does not last through the
    // check and the popups below.
    hold.reset();
    view_->ShowProgress(false);
    // The cache is asked again instead of trusting the failure count. With nothing missing the
    // flag is cleared, which also ends the poller at its next loop test.
    const bool missing = checkBundleDown();
    view_->SetBundleWaiting(missing);
    if (missing && lastPassFailures > 0) {
        // Bundles that failed every attempt would keep the waiting screen up for good: say so, and
        // let the player start the pass again.
        Debug::LogError(std::string(kOwner) + ": " + std::to_string(lastPassFailures) +
                        " bundle(s) could not be loaded");
        auto retry = engine::kit::WhileAlive(
            this, [](LoadAssetManager* me) { me->AllAssetBundleLoadForStartScene2(); });
        // One refusal decides the kind of popup: with two lost connections and one refused bundle,
        // the failure popup is shown. The retry finds the stopped poller not running and starts a
        // new one.
        if (lastPassRefusals > 0) {
            // Polling the server cannot bring a missing bundle back: the poller stops until the retry.
            poller_.Stop();
            view_->BundleFailurePopup(TextTranslator::GetInstance().BundleFailureText, retry);
        } else {
            view_->NetworkPopup(TextTranslator::GetInstance().NetworkRetryText, retry);
        }
    }
}

engine::Routine LoadAssetManager::GetNetworkState() {
    // Shared with the popup's touch, which starts the count again.
    auto unreachableFor = std::make_shared<float>(0.0f);
    // Assumed reachable at the start, so a first successful probe does not restart the pass that
    // was started along with the poller.
    serverReachable = true;
    ServerStateProbe probe(kOwner);
    engine::RetryPause pause(kPollPause, kPollPauseMax);
    while (view_->BundleWaiting()) {
        co_await probe.Send();
        if (!probe.reached) {
            serverReachable = false;
            const float wait = pause.Next();
            // Adds up the pauses, not the time the probes take, and tests the sum before adding
            // the new one. With pauses of 1, 2 and 4 seconds the sums at the test are 0, 1 and 3,
            // so the popup comes with the third failed probe. The touch callback shares the
            // counter, which therefore outlives the routine if the popup does.
            if (*unreachableFor >= kPollPopupAfter) {
                view_->NetworkPopup(TextTranslator::GetInstance().NetworkRetryText,
                                    [unreachableFor] { *unreachableFor = 0; });
            }
            *unreachableFor += wait;
            co_await engine::WaitForSecondsRealtime(wait);
            continue;
        }
        *unreachableFor = 0;
        pause.Reset();
        // Acts on the change from unreachable to reachable alone; while the server keeps
        // answering, the running pass is left in peace.
        if (!serverReachable) {
            serverReachable = true;
            AllAssetBundleLoadForStartScene2();
        }
        co_await engine::WaitForSecondsRealtime(pause.first());
    }
}

// Each bundle gets one attempt, and a failure is logged and passed over.
engine::Routine LoadAssetManager::AllAssetBundleLoadForTEST() {
    co_await AssetBundleDataLoadFromWeb();
    const std::vector<AssetBundleInfo> entries = assetInfoList;
    for (const auto& entry : entries) {
        while (!engine::BundleCache::Ins().ready()) {
            co_yield nullptr;
        }
        std::shared_ptr<engine::BundleRequest> request;
        co_await RequestBundle(entry, &request, false);
        if (!request) {
            continue;
        }
        if (request->failed() || !request->bundle()) {
            Debug::LogError(std::string(kOwner) + ": " + request->error());
            continue;
        }
        // KeyOf has a value here: RequestBundle made a request, so the same name check has already
        // passed.
        loadedBundles[*KeyOf(entry)] = LoadedBundle{request->bundle(), entry.version_no, request->url()};
    }
}

// ---- skill-effect bundle ------------------------------------------------------------------------------

engine::Routine LoadAssetManager::SkillLoad() {
    const AssetBundleInfo* found = FindEntry(kSkillBundleNo);
    if (!found) {
        co_return;
    }
    // Copied because the request below suspends, and a list fetched meanwhile would leave the
    // pointer dangling.
    const AssetBundleInfo entry = *found;
    auto key = KeyOf(entry);
    // A bundle already in the table is kept, so calling this before every battle does not request
    // it again.
    if (!key || loadedBundles.count(*key)) {
        co_return;
    }
    std::shared_ptr<engine::BundleRequest> request;
    co_await RequestBundle(entry, &request, false);
    if (!request || request->failed() || !request->bundle()) {
        Debug::LogError(std::string(kOwner) + ": skill bundle " + entry.assetbundle_name + ": " +
                        (request ? request->error() : std::string("refused")));
        co_return;
    }
    loadedBundles[*key] = LoadedBundle{request->bundle(), entry.version_no, request->url()};
}

bool LoadAssetManager::SkillLoadFromContent(const std::filesystem::path& contentRoot) {
    const AssetBundleInfo* found = FindEntry(kSkillBundleNo, "Skill_PF");
    if (!found) {
        // The added entry has version 1 and size 0. Adding it may move the list's storage, so
        // entry pointers obtained earlier must not be used after this call.
        assetInfoList.emplace_back(kSkillBundleNo, "Skill_PF", 1, 0.0f);
        found = &assetInfoList.back();
    }
    const AssetBundleInfo entry = *found;
    auto key = KeyOf(entry);
    if (!key) {
        return false;
    }
    if (loadedBundles.count(*key)) {
        return true;
    }
    // The file is looked up in the platform folder whatever the server type is, while the key
    // still comes from the URL. GetLoadedBundle therefore finds this bundle just like a downloaded
    // one.
    const std::filesystem::path file =
        contentRoot / Common::GetPlatformPath() / (entry.assetbundle_name + kBundleSuffix);
    std::string error;
    auto bundle = engine::AssetBundle::LoadFromFile(file, &error, entry.assetbundle_name);
    if (!bundle) {
        Debug::LogError(std::string(kOwner) + ": skill bundle " + file.string() + ": " + error);
        return false;
    }
    // The url field holds the local file path in this case.
    loadedBundles[*key] = LoadedBundle{std::move(bundle), entry.version_no, file.string()};
    return true;
}

void LoadAssetManager::LoadReset() {
    const AssetBundleInfo* entry = FindEntry(kSkillBundleNo, "Skill_PF");
    if (!entry) {
        return;
    }
    auto key = KeyOf(*entry);
    if (!key) {
        return;
    }
    auto it = loadedBundles.find(*key);
    if (it == loadedBundles.end()) {
        return;
    }
    if (it->second.bundle) {
        // Passes true where ReleaseLoaded passes false: the skill bundle is dropped with its
        // assets, so this belongs after the battle that uses them. Erasing the row lets the next
        // SkillLoad fetch the bundle again.
        it->second.bundle->Unload(true);
    }
    loadedBundles.erase(it);
}

// ---- download prompt ----------------------------------------------------------------------------------

void LoadAssetManager::OnDownloadConfirmed(engine::GameObject* button) {
    // A set playSfx takes the place of the sound manager; with neither, the click is silent and
    // the confirmation still goes on.
    if (playSfx) {
        playSfx(kSoundClick);
    } else if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySFX2(kSoundClick);
    }
    StartCoroutine(ConfirmDownloadRoutine(button));
}

engine::Routine LoadAssetManager::ConfirmDownloadRoutine(engine::GameObject* button) {
    // Held as a Ref and tested again further down, because the button may be destroyed while the
    // network check is awaited.
    engine::Ref<engine::GameObject> pressed = button;
    if (const auto& check = ServerCallHooks::Ins().network_check) {
        co_await check();
    }
    view_->HideWaitSpinner();
    // Set after the network check has finished, so code that reads the flag does not see the
    // consent before then.
    view_->SetWifiUseConfirm(true);
    if (pressed) {
        // The prompt is the button's grandparent: button, then its parent, then the prompt object
        // that is destroyed. If either level is absent, nothing is destroyed.
        engine::Transform* parent = pressed->transform()->parent();
        engine::Transform* prompt = parent ? parent->parent() : nullptr;
        if (prompt) {
            engine::Destroy(prompt->gameObject());
        }
    }
}
