// The bundle downloader's transport on the engine's HTTP client. It only reads request state: the
// frame loop polls the HttpClient once a frame, the downloader reads the result in its own Update.
#pragma once

#include <map>

#include "engine/assets/BundleDownloader.h"
#include "engine/platform/Http.h"

namespace engine {

class HttpBundleTransport : public BundleTransport {
  public:
    explicit HttpBundleTransport(HttpClient& client = HttpClient::Ins()) : client_(client) {}

    int Begin(const std::string& url) override;
    Status Poll(int id) override;
    // Aborts the request if it still runs and forgets it.
    void End(int id) override;

  private:
    HttpClient& client_;
    int next_ = 1;
    std::map<int, HttpRequestPtr> requests_;
};

}  // namespace engine
