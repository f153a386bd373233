/*
 * Keeps the bundle downloader's requests in a map from integer ids to shared HTTP requests. Begin
 * adds one under a fresh id, Poll copies its state into a Status, and an entry stays until End
 * removes it.
 */
#include "engine/platform/HttpBundleTransport.h"

namespace engine {

int HttpBundleTransport::Begin(const std::string& url) {
    int id = next_++;
    requests_[id] = client_.Get(url);
    return id;
}

BundleTransport::Status HttpBundleTransport::Poll(int id) {
    Status status;
    auto it = requests_.find(id);
    if (it == requests_.end()) {
        status.done = true;
        status.transportError = true;
        status.errorText = "unknown download";
        return status;
    }
    const HttpRequest& request = *it->second;
    status.done = request.isDone();
    status.progress = request.DownloadProgress();
    if (status.done) {
        status.transportError = request.IsTransportError();
        status.errorText = request.Error();
        status.httpStatus = request.StatusCode();
        status.body = request.Text();
    }
    return status;
}

void HttpBundleTransport::End(int id) {
    auto it = requests_.find(id);
    if (it == requests_.end()) {
        return;
    }
    if (!it->second->isDone()) {
        // Erasing drops only this map's reference; the abort is what makes the client end the
        // transfer.
        it->second->Abort();
    }
    requests_.erase(it);
}

}  // namespace engine
