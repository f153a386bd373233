/*
 * Turns a URL and version into a BundleRequest that the caller keeps and watches. Get settles the
 * request at once on a refused name or a readable cached copy; otherwise it starts a transport job
 * and puts the request in running_. Update moves the progress along and hands a finished job to
 * Finish, which checks the body, stores it and loads the bundle. The caller and running_ share the
 * request, so a download whose caller has let go still runs to its end.
 */
#include "engine/assets/BundleDownloader.h"

#include "engine/assets/BundleCache.h"
#include "engine/assets/BundleName.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/platform/HttpBundleTransport.h"

namespace engine {

BundleDownloader& BundleDownloader::Ins() {
    static BundleDownloader downloader;
    return downloader;
}

std::string BundleDownloader::NameFromUrl(std::string_view url) {
    // The query is cut before the slash search because it may hold slashes itself:
    // "cdn/a/ui.bundle?from=x/y" gives "ui.bundle". A URL that ends in '/' gives an empty name,
    // which Get then refuses.
    auto cut = url.find_first_of("?#");
    if (cut != std::string_view::npos) {
        url = url.substr(0, cut);
    }
    auto slash = url.find_last_of('/');
    return std::string(slash == std::string_view::npos ? url : url.substr(slash + 1));
}

std::shared_ptr<BundleRequest> BundleDownloader::Get(std::string url, int version, std::string name) {
    auto request = std::make_shared<BundleRequest>();
    request->url_ = std::move(url);
    request->version_ = version;
    request->name_ = name.empty() ? NameFromUrl(request->url_) : std::move(name);
    auto fail = [&](std::string error) {
        request->error_ = std::move(error);
        request->done_ = true;
        request->progress_ = 1;
        Debug::LogError("AssetBundle: " + request->url_ + ": " + request->error_);
        return request;
    };
    // Comes before the cache lookup, so a bad name fails even when the URL is already cached.
    if (auto check = ValidateBundleName(request->name_); !check) {
        return fail(check.error);
    }
    auto& cache = BundleCache::Ins();
    if (auto file = cache.CachedFile(request->url_, version)) {
        std::string error;
        if (auto bundle = AssetBundle::LoadFromFile(*file, &error, request->name_)) {
            request->bundle_ = std::move(bundle);
            request->fromCache_ = true;
            request->kept_ = true;
            request->done_ = true;
            request->progress_ = 1;
            return request;
        }
        // A damaged copy does not fail the request: error_ stays empty and control falls through
        // to a normal download.
        Debug::LogWarning("AssetBundle: cached copy of " + request->url_ + " unreadable (" + error +
                          "), downloading again");
    }
    if (!transport_) {
        transport_ = std::make_shared<HttpBundleTransport>();
    }
    request->transportId_ = transport_->Begin(request->url_);
    running_.push_back(request);
    HookIntoFrame();
    return request;
}

void BundleDownloader::HookIntoFrame() {
    Engine* engine = Engine::Current();
    if (!engine || !hooked_.expired()) {
        return;
    }
    // The lambda's copy is the lasting owner. This local one ends on return, so without the
    // capture hooked_ would expire at once and the next Get would add a second hook.
    auto token = std::make_shared<int>(0);
    hooked_ = token;
    // Order 100: after the HTTP client's poll in the same phase.
    engine->AddFrameHook(
        FramePhase::Services, [this, token] { Update(); }, 100);
}

void BundleDownloader::Update() {
    if (!transport_) {
        return;
    }
    // Finishing may start nothing new here, but copy so a callback-free loop stays simple.
    auto running = running_;
    // The erase below changes running_, which would break a walk over running_ itself.
    for (auto& request : running) {
        auto status = transport_->Poll(request->transportId_);
        if (!status.done) {
            request->progress_ = status.progress;
            continue;
        }
        // The status is a value with its own body, so the job can end before Finish reads it.
        transport_->End(request->transportId_);
        Finish(*request, status);
        std::erase(running_, request);
    }
}

void BundleDownloader::CancelAll() {
    for (auto& request : running_) {
        if (transport_) {
            transport_->End(request->transportId_);
        }
        request->error_ = "cancelled";
        request->done_ = true;
        request->progress_ = 1;
    }
    running_.clear();
}

void BundleDownloader::Finish(BundleRequest& request, const BundleTransport::Status& status) {
    request.done_ = true;
    request.progress_ = 1;
    request.httpStatus_ = status.httpStatus;
    auto fail = [&](std::string error) {
        request.error_ = std::move(error);
        Debug::LogError("AssetBundle: " + request.url_ + ": " + request.error_);
    };
    if (status.transportError) {
        request.transportError_ = true;
        return fail(status.errorText.empty() ? "transport error" : status.errorText);
    }
    if (status.httpStatus != 200) {
        return fail("HTTP " + std::to_string(status.httpStatus));
    }
    std::string error;
    // Checked before Store, so an error page served with status 200 cannot replace a good cached
    // copy.
    if (!AssetBundle::IsValidManifest(status.body, &error)) {
        return fail(error);
    }
    std::string storeError;
    request.kept_ =
        BundleCache::Ins().Store(request.url_, request.version_, request.name_, status.body, &storeError);
    if (!request.kept_) {
        Debug::LogError("AssetBundle: " + request.url_ + " not kept in the cache: " + storeError);
    }
    // Loads from the received body, not the stored file, so it works even when Store failed.
    request.bundle_ = AssetBundle::LoadFromMemory(status.body, request.name_, &error);
    if (!request.bundle_) {
        fail(error);
    }
}

}  // namespace engine
