/*
 * Runs HTTP transfers side by side on one libcurl multi handle without blocking. Send sets up an
 * easy handle whose callbacks write straight into the request and stores it in active_; Poll moves
 * the transfers along, and Complete takes an ended one out, frees its handle and reports through
 * Ended to the request's handlers, then the observer. Transfers advance only inside Poll, so it
 * must be called repeatedly, with Wait to sleep in between. Cookies sit in a share handle that
 * outlives the single-use easy handles.
 */
#include "engine/platform/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

#include "engine/core/Debug.h"

namespace engine {
namespace {

// libcurl's global set-up has to come before its other calls; call_once keeps it to a single run.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Header names match regardless of case. The sizes are compared first because std::equal reads as
// many characters of `b` as `a` has, and the casts matter because tolower is undefined for
// negative char values.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The result is a view into the caller's text, so it must not outlive it. Header lines end in CR
// LF, hence the extra characters at the back: " text/html\r\n" becomes "text/html".
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() &&
           (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n')) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

// ---- HttpRequest ----

std::optional<std::string> HttpRequest::ResponseHeader(std::string_view name) const {
    // Searched from the back, so the last of several headers with the same name wins.
    for (auto it = responseHeaders_.rbegin(); it != responseHeaders_.rend(); ++it) {
        if (SameName(it->first, name)) {
            return it->second;
        }
    }
    return std::nullopt;
}

// A finished request reports 1 even if it failed. Before that, an unknown length (-1 or 0) reports
// 0, and 250 bytes of an expected 1000 give 0.25.
float HttpRequest::DownloadProgress() const {
    if (done_) {
        return 1.0f;
    }
    if (expected_ <= 0) {
        return 0.0f;
    }
    return std::min(1.0f,
                    static_cast<float>(static_cast<double>(body_.size()) / static_cast<double>(expected_)));
}

// On a finished request the handler runs at once, inside this call; otherwise it waits its turn in
// the order added. An empty handler is ignored.
void HttpRequest::OnDone(DoneHandler handler) {
    if (!handler) {
        return;
    }
    if (done_) {
        handler(*this);
        return;
    }
    handlers_.push_back(std::move(handler));
}

// The outcome is stored before any handler runs, so handlers see the final state. A transport
// error resets the status to 0 even if a reply head had already set one.
void HttpRequest::Finish(bool transportError, std::string error) {
    done_ = true;
    transportError_ = transportError;
    error_ = std::move(error);
    if (transportError_) {
        status_ = 0;
    }
    // Moved into a local so the handlers are destroyed on return; one that captured the request's
    // own pointer would otherwise keep it alive forever.
    auto handlers = std::move(handlers_);
    handlers_.clear();
    for (auto& handler : handlers) {
        handler(*this);
    }
}

// ---- HttpClient ----

struct HttpClient::Transfer {
    // Shared with the caller, so the request and the body curl reads from it survive even if the
    // caller drops its pointer.
    HttpRequestPtr request;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    // curl keeps the address of this buffer, and of the Transfer itself as callback data, so a
    // Transfer must stay in place while its handle lives.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    // 0 means no limit.
    std::uint64_t maxBodyBytes = 0;
    bool bodyTooLong = false;
    // Whether the request went out, and a final reply head came back since: curl sends a request
    // again on its own when a kept-open connection closes before any reply byte, and the server may
    // have acted on the first one.
    bool requestSent = false;
    bool replyArrived = false;
    bool resendRefused = false;

    // The handle goes first: curl holds only a pointer to the header list, which must stay valid
    // until the handle is cleaned up.
    ~Transfer() {
        if (easy != nullptr) {
            curl_easy_cleanup(easy);
        }
        curl_slist_free_all(headers);
    }

    static size_t OnBody(char* data, size_t size, size_t count, void* self) {
        auto* transfer = static_cast<Transfer*>(self);
        const std::size_t length = size * count;
        // With a limit of 1000 and 900 bytes held, a piece of 200 is refused whole, while a piece
        // of 100 still fits.
        if (transfer->maxBodyBytes != 0 &&
            transfer->request->body_.size() + length > transfer->maxBodyBytes) {
            // Refused while it arrives: a hostile reply never grows the body past the limit.
            transfer->bodyTooLong = true;
            // Returning fewer bytes than were offered makes curl fail the transfer; Poll then uses
            // bodyTooLong to give the real reason.
            return 0;
        }
        transfer->request->body_.append(data, length);
        return length;
    }

    // curl calls this once per complete header line, status lines included; the data is not
    // null-terminated.
    static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
        auto* transfer = static_cast<Transfer*>(self);
        HttpRequest& request = *transfer->request;
        std::string_view line(data, size * count);
        if (line.substr(0, 5) == "HTTP/") {
            // A new reply (after a redirect or a 100 Continue): its headers replace the last ones.
            request.responseHeaders_.clear();
            // "HTTP/1.1 404 Not Found" has its first space at index 8, and the three characters
            // after it give 404.
            size_t space = line.find(' ');
            if (space != std::string_view::npos) {
                request.status_ = std::atol(std::string(line.substr(space + 1, 3)).c_str());
            }
            // Interim 1xx heads don't count as a reply, so a connection lost after a 100 still
            // blocks a resend. A redirect does count, which lets the request to the new address
            // through.
            if (request.status_ >= 200) {
                transfer->replyArrived = true;
            }
            return size * count;
        }
        // Split at the first colon only, so "Date: 10:20:30" keeps its later ones. The blank line
        // that ends the head has no colon and is skipped.
        size_t colon = line.find(':');
        if (colon != std::string_view::npos) {
            request.responseHeaders_.emplace_back(std::string(Trim(line.substr(0, colon))),
                                                  std::string(Trim(line.substr(colon + 1))));
        }
        return size * count;
    }

    // Runs before each request goes out on a connection: the first one, one that follows a redirect,
    // and one curl would send again. Only the last is refused, so the connections stay open for
    // reuse and a request still reaches the server at most once per send.
    static int OnRequest(void* self, char*, char*, int, int) {
        auto* transfer = static_cast<Transfer*>(self);
        // The first request finds requestSent false and passes. One after a 302 finds replyArrived
        // true and passes. A resend finds the request sent and unanswered, and is aborted.
        if (transfer->requestSent && !transfer->replyArrived) {
            transfer->resendRefused = true;
            return CURL_PREREQFUNC_ABORT;
        }
        transfer->requestSent = true;
        // Cleared so that each request needs a reply of its own before another may follow.
        transfer->replyArrived = false;
        return CURL_PREREQFUNC_OK;
    }
};

HttpClient& HttpClient::Ins() {
    static HttpClient client;
    return client;
}

HttpClient::HttpClient() {
    GlobalInit();
    multi_ = curl_multi_init();
    // One store of cookies for every transfer: each easy handle is made for one request, and the
    // cookies a reply sets must reach the requests after it. All transfers run on one thread.
    if (CURLSH* share = curl_share_init()) {
        // No lock callbacks are set on the share, so its handles must not be used from several
        // threads at once.
        curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
        cookies_ = share;
    }
}

// The order matters: transfers leave the multi handle before it is cleaned up, and the share goes
// last because curl won't free one that an easy handle still uses.
HttpClient::~HttpClient() {
    AbortAll();
    if (multi_ != nullptr) {
        curl_multi_cleanup(static_cast<CURLM*>(multi_));
    }
    if (cookies_ != nullptr) {
        curl_share_cleanup(static_cast<CURLSH*>(cookies_));
    }
}

// Drops the cookies for whose name `which` returns true. It reads the whole store through a
// temporary handle, empties it, then puts back the lines to keep.
void HttpClient::ForgetCookies(const std::function<bool(const std::string& name)>& which) {
    if (cookies_ == nullptr)
        return;
    CURL* easy = curl_easy_init();
    if (easy == nullptr)
        return;
    curl_easy_setopt(easy, CURLOPT_SHARE, static_cast<CURLSH*>(cookies_));
    // The store's cookies as lines of the cookie file's form, the name being the sixth field.
    std::vector<std::string> kept;
    curl_slist* held = nullptr;
    if (curl_easy_getinfo(easy, CURLINFO_COOKIELIST, &held) == CURLE_OK) {
        for (curl_slist* line = held; line != nullptr; line = line->next) {
            const std::string text = line->data;
            // domain, subdomains, path, secure, expiry, name, value
            std::vector<std::string> fields;
            // Splits at tabs and keeps empty fields, so positions hold: in "example.com, FALSE, /,
            // FALSE, 0, sid, abc" (tabs for commas) field 5 is "sid".
            for (size_t at = 0;;) {
                const size_t tab = text.find('\t', at);
                fields.push_back(text.substr(at, tab == std::string::npos ? std::string::npos : tab - at));
                if (tab == std::string::npos)
                    break;
                at = tab + 1;
            }
            const std::string name = fields.size() > 5 ? fields[5] : std::string();
            if (!which(name))
                kept.push_back(text);
        }
        // The list from getinfo belongs to the caller; `kept` has its own copies.
        curl_slist_free_all(held);
    }
    curl_easy_setopt(easy, CURLOPT_COOKIELIST, "ALL");
    for (const std::string& line : kept)
        curl_easy_setopt(easy, CURLOPT_COOKIELIST, line.c_str());
    curl_easy_cleanup(easy);
}

void HttpClient::ClearCookies() {
    if (cookies_ == nullptr)
        return;
    // A handle that shares the store empties it.
    if (CURL* easy = curl_easy_init()) {
        curl_easy_setopt(easy, CURLOPT_SHARE, static_cast<CURLSH*>(cookies_));
        curl_easy_setopt(easy, CURLOPT_COOKIELIST, "ALL");
        curl_easy_cleanup(easy);
    }
}

HttpRequestPtr HttpClient::Get(std::string url, HttpHeaders headers) {
    HttpRequestSpec spec;
    spec.method = HttpMethod::Get;
    spec.url = std::move(url);
    spec.headers = std::move(headers);
    return Send(std::move(spec));
}

HttpRequestPtr HttpClient::Post(std::string url, std::string body, HttpHeaders headers) {
    HttpRequestSpec spec;
    spec.method = HttpMethod::Post;
    spec.url = std::move(url);
    spec.body = std::move(body);
    spec.headers = std::move(headers);
    return Send(std::move(spec));
}

// Hands back the old observer so the caller can restore it or pass calls on to it.
HttpClient::Observer HttpClient::SetObserver(Observer observer) {
    Observer previous = std::move(observer_);
    observer_ = std::move(observer);
    return previous;
}

// Every request ends here, whether it succeeded, failed or never started: its own handlers run
// first, then the observer.
void HttpClient::Ended(HttpRequest& request, bool transportError, std::string error) {
    request.Finish(transportError, std::move(error));
    if (observer_.done) {
        auto done = observer_.done;  // it may replace the observer while it runs
        done(request);
    }
}

// Returns a request even on failure. It is then already finished, and an OnDone handler added
// afterwards runs at once.
HttpRequestPtr HttpClient::Send(HttpRequestSpec spec) {
    auto request = std::make_shared<HttpRequest>(std::move(spec));
    if (observer_.sent) {
        // Called through a copy, since the callback may replace the observer while it runs.
        auto sent = observer_.sent;
        sent(*request);
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    CURL* easy = curl_easy_init();
    if (easy == nullptr || multi_ == nullptr) {
        if (easy != nullptr) {
            curl_easy_cleanup(easy);
        }
        Ended(*request, true, "cannot start a transfer");
        return request;
    }
    transfer->easy = easy;
    const HttpRequestSpec& s = request->spec_;
    curl_easy_setopt(easy, CURLOPT_URL, s.url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Here and below, a value in the spec overrides the client's limits. With 0 redirects,
    // following is off and the 3xx reply itself is the result.
    const long redirects = s.maxRedirects.value_or(limits_.maxRedirects);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, redirects > 0 ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, redirects);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps a redirect from leading to another scheme, such as file.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    const std::chrono::milliseconds connectTimeout = s.connectTimeout.value_or(limits_.connectTimeout);
    // Zero leaves curl's own default in place, here and for the total time below.
    if (connectTimeout.count() > 0) {
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectTimeout.count()));
    }
    const std::chrono::milliseconds timeout = s.timeout.value_or(limits_.timeout);
    if (timeout.count() > 0) {
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
    }
    transfer->maxBodyBytes = s.maxBodyBytes.value_or(limits_.maxBodyBytes);
    if (transfer->maxBodyBytes != 0) {
        // Stops a reply that announces too large a size before its body is read; OnBody covers
        // those that announce none.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer->maxBodyBytes));
    }
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, &Transfer::OnRequest);
    curl_easy_setopt(easy, CURLOPT_PREREQDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    if (cookies_ != nullptr) {
        curl_easy_setopt(easy, CURLOPT_SHARE, static_cast<CURLSH*>(cookies_));
        // An empty file name turns the cookie engine on with nothing read from disk.
        curl_easy_setopt(easy, CURLOPT_COOKIEFILE, "");
    }
    if (s.method == HttpMethod::Post) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // The explicit size lets the body contain zero bytes. curl doesn't copy POSTFIELDS, so the
        // data must stay unchanged in the request's spec until the transfer ends.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(s.body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, s.body.data());
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    // No "Expect: 100-continue" pause before large bodies.
    transfer->headers = curl_slist_append(transfer->headers, "Expect:");
    for (const auto& [name, value] : s.headers) {
        // A line break in a name or value would start another header line on the wire. Only the
        // offending header is left out; the request still goes.
        if (name.empty() || name.find_first_of(":\r\n") != std::string::npos ||
            value.find_first_of("\r\n") != std::string::npos) {
            Debug::LogWarning("HttpClient: header \"" + name + "\" dropped: not a valid header");
            continue;
        }
        // "Name;" is curl's way to send a header with an empty value.
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        transfer->headers = curl_slist_append(transfer->headers, line.c_str());
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    // This only registers the handle; the network work starts with the next Poll.
    CURLMcode added = curl_multi_add_handle(static_cast<CURLM*>(multi_), easy);
    if (added != CURLM_OK) {
        Ended(*request, true, curl_multi_strerror(added));
        return request;
    }
    // Moving the unique_ptr leaves the Transfer where it is, so the pointers given to curl above
    // stay valid.
    active_.emplace(easy, std::move(transfer));
    return request;
}

// An unknown handle is ignored, so completing a transfer that has already ended does nothing.
void HttpClient::Complete(void* easy, bool transportError, std::string error) {
    auto it = active_.find(easy);
    if (it == active_.end()) {
        return;
    }
    // Out of the map before any handler runs, so a handler that calls Send or AbortAll finds
    // active_ consistent.
    std::unique_ptr<Transfer> transfer = std::move(it->second);
    active_.erase(it);
    // An easy handle has to leave the multi handle before it is cleaned up.
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), transfer->easy);
    HttpRequestPtr request = transfer->request;
    if (!transportError) {
        long status = 0;
        curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &status);
        request->status_ = status;
    }
    transfer.reset();  // handlers may start new requests; the handle is gone before they run
    Ended(*request, transportError, std::move(error));
}

void HttpClient::Poll() {
    if (multi_ == nullptr) {
        return;
    }
    // Aborts are collected first because Complete erases from active_ and runs handlers that may
    // add to it, which would upset the loop over the map.
    std::vector<void*> aborted;
    for (auto& [easy, transfer] : active_) {
        if (transfer->request->abortRequested_) {
            aborted.push_back(easy);
        }
    }
    for (void* easy : aborted) {
        Complete(easy, true, "aborted");
    }
    if (active_.empty()) {
        return;
    }
    int running = 0;
    curl_multi_perform(static_cast<CURLM*>(multi_), &running);
    // Results are copied out before anything completes, as a curl message is no longer valid once
    // its handle is removed.
    std::vector<std::pair<void*, CURLcode>> finished;
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(static_cast<CURLM*>(multi_), &queued)) {
        if (message->msg == CURLMSG_DONE) {
            finished.emplace_back(message->easy_handle, message->data.result);
        }
    }
    // curl reports -1 while the size is unknown, which DownloadProgress shows as 0.
    for (auto& [easy, transfer] : active_) {
        curl_off_t length = -1;
        if (curl_easy_getinfo(transfer->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK) {
            transfer->request->expected_ = length;
        }
    }
    for (auto& [easy, result] : finished) {
        // A handler run earlier in this loop may have ended this transfer too, so it is looked up
        // again.
        auto it = active_.find(easy);
        if (it == active_.end()) {
            continue;
        }
        std::string error;
        // Our own refusals come first, because curl's code for them would only name an aborted
        // callback or a failed write.
        if (it->second->resendRefused) {
            error = "the connection closed before the reply came; the request is not sent again";
        } else if (it->second->bodyTooLong || result == CURLE_FILESIZE_EXCEEDED) {
            error = "reply body above the limit of " + std::to_string(it->second->maxBodyBytes) + " bytes";
        } else if (result != CURLE_OK) {
            error = curl_easy_strerror(result);
            if (it->second->errorBuffer[0] != '\0') {
                error += std::string(": ") + it->second->errorBuffer;
            }
        }
        // An HTTP error status such as 404 is still CURLE_OK here, so it ends without a transport
        // error and keeps its status and body.
        Complete(easy, result != CURLE_OK, std::move(error));
    }
}

// Sleeps until a transfer has socket activity or the limit passes, and returns at once if none is
// active. It moves no data itself; Poll does that afterwards.
void HttpClient::Wait(std::chrono::milliseconds limit) {
    if (multi_ == nullptr || active_.empty() || limit.count() <= 0) {
        return;
    }
    // libcurl also ends the wait at its own next time-out (a new transfer's start, a retry).
    int ready = 0;
    curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, static_cast<int>(limit.count()), &ready);
}

void HttpClient::AbortAll() {
    // The first entry is fetched anew each time because handlers may add or remove transfers;
    // requests they start are aborted as well.
    while (!active_.empty()) {
        Complete(active_.begin()->first, true, "aborted");
    }
}

}  // namespace engine
