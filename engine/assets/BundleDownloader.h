// Cached bundle download by URL and version. Get() answers at once from the cache when it holds the
// URL at that version (no request goes out); otherwise it sends one GET through the transport, which is
// polled once a frame (Update), and on success keeps the body in the cache and loads the bundle.
// Every failure is a value on the request: a refused bundle name, a transport error, an HTTP status
// other than 200, or a body that is not a bundle; none of them touches the cached copy.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetBundle.h"

namespace engine {

// One GET as the download sees it; the engine's HTTP client implements it.
class BundleTransport {
  public:
    struct Status {
        bool done = false;
        bool transportError = false;
        std::string errorText;
        long httpStatus = 0;
        std::string body;
        double progress = 0;  // 0..1 while running
    };
    virtual ~BundleTransport() = default;
    virtual int Begin(const std::string& url) = 0;
    virtual Status Poll(int id) = 0;
    virtual void End(int id) = 0;
};

class BundleRequest {
  public:
    const std::string& url() const { return url_; }
    int version() const { return version_; }
    const std::string& bundleName() const { return name_; }
    bool isDone() const { return done_; }
    // 0..1: the current download's progress, 1 once done.
    double downloadProgress() const { return progress_; }
    // Empty on success.
    const std::string& error() const { return error_; }
    bool failed() const { return done_ && !error_.empty(); }
    long httpStatus() const { return httpStatus_; }
    // Failed without a reply (lost connection, time-out): another attempt may get it.
    bool transportError() const { return transportError_; }
    bool fromCache() const { return fromCache_; }
    // False when the download loaded but could not be kept (a full disk): the bundle is there for
    // this run, the cache does not hold it.
    bool kept() const { return kept_; }
    std::shared_ptr<AssetBundle> bundle() const { return bundle_; }

  private:
    friend class BundleDownloader;
    std::string url_;
    int version_ = 0;
    std::string name_;
    bool done_ = false;
    double progress_ = 0;
    std::string error_;
    long httpStatus_ = 0;
    bool transportError_ = false;
    bool fromCache_ = false;
    bool kept_ = false;
    std::shared_ptr<AssetBundle> bundle_;
    int transportId_ = -1;
};

class BundleDownloader {
  public:
    static BundleDownloader& Ins();

    // The engine HTTP client (HttpBundleTransport) unless a test sets another.
    void SetTransport(std::shared_ptr<BundleTransport> transport) { transport_ = std::move(transport); }
    BundleTransport* transport() const { return transport_.get(); }

    // The bundle name is the URL's last path segment (query and fragment dropped) unless given.
    std::shared_ptr<BundleRequest> Get(std::string url, int version, std::string name = {});
    // Polls every running request. Get() hooks it into the current engine's frame (Services phase,
    // after the HTTP client's poll); tools without an engine call it themselves.
    void Update();
    std::size_t running() const { return running_.size(); }
    // Abandons every running request (they end with an error).
    void CancelAll();

    static std::string NameFromUrl(std::string_view url);

  private:
    void Finish(BundleRequest& request, const BundleTransport::Status& status);

    void HookIntoFrame();

    std::shared_ptr<BundleTransport> transport_;
    // Lives inside the frame hook: expires with the engine that runs the hook.
    std::weak_ptr<int> hooked_;
    std::vector<std::shared_ptr<BundleRequest>> running_;
};

}  // namespace engine
