#include "app/assets/LoadAssetManager.h"

#include <algorithm>

#include "app/sound/SoundManager.h"
#include "boot/Common.h"
#include "boot/Define.h"
#include "boot/ServerCall.h"
#include "data/TextTranslator.h"
#include "engine/assets/BundleCache.h"
#include "engine/assets/BundleName.h"
#include "engine/core/Debug.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/platform/Http.h"

using engine::Debug;

namespace {

constexpr const char* kOwner = "LoadAssetManager";
constexpr const char* kLivePath = "assetbundle-english/";
constexpr int kSoundClick = 922001;

}  // namespace

// ---- view defaults ----------------------------------------------------------------------------------

void LoadAssetView::NetworkPopup(const std::string& text, std::function<void()> onTouch) {
    if (networkPopupOpen) {
        return;  // one network popup at a time
    }
    shown.push_back({"network", text});
    networkPopupOpen = true;
    networkPopupAction = std::move(onTouch);
}

void LoadAssetView::StorageFullPopup(const std::string& text) { shown.push_back({"storage_full", text}); }

bool LoadAssetView::TouchNetworkPopup() {
    if (!networkPopupOpen) {
        return false;
    }
    networkPopupOpen = false;
    auto action = std::move(networkPopupAction);
    networkPopupAction = nullptr;
    if (action) {
        action();
    }
    return true;
}

// ---- manager ----------------------------------------------------------------------------------------

LoadAssetManager* LoadAssetManager::Ins() { return engine::Singleton<LoadAssetManager>::Ins("_LoadAssetManager"); }

void LoadAssetManager::OnDestroy() { ReleaseLoaded(); }

std::optional<std::string> LoadAssetManager::GetUrl(std::string_view bundleName) {
    if (!engine::ValidateBundleName(bundleName)) {
        return std::nullopt;
    }
    const Define& define = Define::Ins();
    const std::string folder = define.gameServerType == GameServerType::LIVE ? kLivePath : Common::GetPlatformPath();
    return define.cdnPath + folder + std::string(bundleName) + kBundleSuffix;
}

std::optional<std::string> LoadAssetManager::KeyOf(const AssetBundleInfo& entry) {
    auto url = GetUrl(entry.assetbundle_name);
    if (!url) {
        return std::nullopt;
    }
    return *url + std::to_string(entry.version_no);
}

bool LoadAssetManager::IsCached(const AssetBundleInfo& entry) {
    auto url = GetUrl(entry.assetbundle_name);
    return url && engine::BundleCache::Ins().IsVersionCached(*url, entry.version_no);
}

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
    auto key = KeyOf(*entry);
    if (!key) {
        return nullptr;
    }
    auto it = loadedBundles.find(*key);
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
    ReleaseLoaded();
    assetInfoList = std::move(list);
    return true;
}

engine::Routine LoadAssetManager::AssetBundleDataLoadFromWeb() {
    ServerCall call(kOwner, "api/LoadAssetBundle/LoadAssetBundleEX");
    call.result = ResultForm::None();  // the list reply's code is not examined
    call.copy = [this](const nlohmann::json& reply) { SetBundleList(reply); };
    co_await RunServerCall(std::move(call));
}

bool LoadAssetManager::checkBundleDown() {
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
    view_->SetBundleWaiting(true);
    if (!gameObject()->activeInHierarchy()) {
        return;
    }
    // One poller is enough: a restart from inside the poller keeps the one that detected it.
    if (!poller_.IsRunning()) {
        poller_ = StartCoroutine(GetNetworkState());
    }
    if (downloadRoutine.IsRunning()) {
        StopCoroutine(downloadRoutine);
    }
    downloadRoutine = StartCoroutine(AllAssetBundleLoadForStartScene());
}

engine::Routine LoadAssetManager::RequestBundle(AssetBundleInfo entry,
                                                std::shared_ptr<engine::BundleRequest>* out, bool showProgress) {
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
    if (showProgress) {
        view_->SetProgress(static_cast<float>(request->downloadProgress()));
    }
    *out = std::move(request);
}

engine::Routine LoadAssetManager::AllAssetBundleLoadForStartScene() {
    ReleaseLoaded();
    lastPassFailures = 0;
    // A copy: a list fetch during the pass must not pull the entries from under it.
    const std::vector<AssetBundleInfo> entries = assetInfoList;

    int pending = 0;
    for (const auto& entry : entries) {
        pending += IsCached(entry) ? 0 : 1;
    }
    if (pending > 0) {
        view_->ShowProgress(true);
    }

    int counter = 0;
    for (const auto& entry : entries) {
        while (!engine::BundleCache::Ins().ready()) {
            co_yield nullptr;
        }
        if (!IsCached(entry)) {
            view_->SetProgressLabel(TextTranslator::GetText("DOWNLOADING") + " (" + std::to_string(counter + 1) +
                                    "/" + std::to_string(pending) + ")");
            ++counter;
        }
        auto key = KeyOf(entry);
        if (!key || loadedBundles.count(*key)) {
            continue;
        }
        std::shared_ptr<engine::BundleRequest> request;
        for (int attempt = 1; attempt <= kBundleAttempts; ++attempt) {
            co_await RequestBundle(entry, &request, true);
            if (!request || !request->failed()) {
                break;
            }
            Debug::LogError(std::string(kOwner) + ": " + entry.assetbundle_name + " (attempt " +
                            std::to_string(attempt) + "/" + std::to_string(kBundleAttempts) +
                            "): " + request->error());
            if (attempt < kBundleAttempts) {
                co_await engine::WaitForSecondsRealtime(kRetryWait);
            }
        }
        if (!request || request->failed() || !request->bundle()) {
            ++lastPassFailures;
            continue;
        }
        loadedBundles[*key] = LoadedBundle{request->bundle(), entry.version_no, request->url()};
        if (!IsCached(entry)) {
            // Loaded but not kept: the device has no room for the bundles.
            view_->StorageFullPopup(TextTranslator::GetInstance().StorageFullText);
            co_return;
        }
    }

    view_->ShowProgress(false);
    const bool missing = checkBundleDown();
    view_->SetBundleWaiting(missing);
    if (missing && lastPassFailures > 0) {
        // Bundles that failed every attempt would keep the waiting screen up for good: say so, and
        // let the player start the pass again.
        Debug::LogError(std::string(kOwner) + ": " + std::to_string(lastPassFailures) +
                        " bundle(s) could not be loaded");
        view_->NetworkPopup(TextTranslator::GetInstance().NetworkRetryText,
                            [this] { AllAssetBundleLoadForStartScene2(); });
    }
}

engine::Routine LoadAssetManager::GetNetworkState() {
    pollerCountdown_ = 2.0f;
    serverReachable = true;
    while (view_->BundleWaiting()) {
        engine::HttpRequestSpec spec;
        spec.method = engine::HttpMethod::Post;
        spec.url = Define::Ins().GetWebURL("api/Common/getSeverStateEX");
        bool sent = true;
        try {
            Common::CallPacketContaner(spec, Form::object());
        } catch (const PacketError& e) {
            Debug::LogError(std::string(kOwner) + ": cannot build the envelope: " + e.what());
            sent = false;
        }
        bool transportError = true;
        if (sent) {
            const engine::HttpRequestPtr http = engine::HttpClient::Ins().Send(std::move(spec));
            co_await engine::WaitUntil([&http] { return http->isDone(); });
            transportError = http->IsTransportError();
        }
        if (transportError) {
            serverReachable = false;
            pollerCountdown_ -= engine::Time::unscaledDeltaTime();
            if (pollerCountdown_ < 0) {
                engine::Ref<LoadAssetManager> self = this;
                view_->NetworkPopup(TextTranslator::GetInstance().NetworkRetryText, [self] {
                    if (self) {
                        self->pollerCountdown_ = 2.0f;
                    }
                });
            }
        } else if (!serverReachable) {
            AllAssetBundleLoadForStartScene2();
            serverReachable = true;
        }
        co_yield nullptr;
    }
}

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
        loadedBundles[*KeyOf(entry)] = LoadedBundle{request->bundle(), entry.version_no, request->url()};
    }
}

// ---- skill-effect bundle ------------------------------------------------------------------------------

engine::Routine LoadAssetManager::SkillLoad() {
    const AssetBundleInfo* found = FindEntry(kSkillBundleNo);
    if (!found) {
        co_return;
    }
    const AssetBundleInfo entry = *found;
    auto key = KeyOf(entry);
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
        it->second.bundle->Unload(true);
    }
    loadedBundles.erase(it);
}

// ---- download prompt ----------------------------------------------------------------------------------

void LoadAssetManager::OnDownloadConfirmed(engine::GameObject* button) {
    if (playSfx) {
        playSfx(kSoundClick);
    } else if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySFX2(kSoundClick);
    }
    StartCoroutine(ConfirmDownloadRoutine(button));
}

engine::Routine LoadAssetManager::ConfirmDownloadRoutine(engine::GameObject* button) {
    engine::Ref<engine::GameObject> pressed = button;
    if (const auto& check = ServerCallHooks::Ins().network_check) {
        co_await check();
    }
    view_->HideWaitSpinner();
    view_->SetWifiUseConfirm(true);
    if (pressed) {
        engine::Transform* parent = pressed->transform()->parent();
        engine::Transform* prompt = parent ? parent->parent() : nullptr;
        if (prompt) {
            engine::Destroy(prompt->gameObject());
        }
    }
}
