#include "boot/ServerCall.h"

#include <memory>

#include "boot/ClientCalls.h"
#include "boot/Define.h"
#include "boot/KeptCalls.h"
#include "boot/RowReader.h"
#include "engine/core/Debug.h"
#include "engine/platform/Http.h"

using engine::Debug;

ServerCallHooks& ServerCallHooks::Ins() {
    static ServerCallHooks hooks;
    return hooks;
}

void ServerCallHooks::Popup(const PopupText& text) {
    if (const auto& popup = Ins().failure_popup)
        popup(text);
}

ServerCallFlow::Request ServerCallFlow::Prepare() {
    url_ = Define::Ins().GetWebURL(call_.path);
    engine::HttpRequestSpec spec;
    spec.method = engine::HttpMethod::Post;
    spec.url = url_;
    time_ = Common::CallPacketContaner(spec, call_.form);
    return {url_,
            std::move(spec.body),
            time_,
            {*spec.connectTimeout, *spec.timeout, *spec.maxBodyBytes, *spec.maxRedirects}};
}

namespace {

int accountCallsOnTheirWay = 0;

// Counts one call that changes the account while its request is out.
class OnItsWay {
  public:
    explicit OnItsWay(bool changes) : changes_(changes) { accountCallsOnTheirWay += changes_ ? 1 : 0; }
    OnItsWay(const OnItsWay&) = delete;
    OnItsWay& operator=(const OnItsWay&) = delete;
    ~OnItsWay() { accountCallsOnTheirWay -= changes_ ? 1 : 0; }

  private:
    bool changes_;
};

// One send of the call; `outcome` receives how it ended and `retrying` whether it is offered again.
engine::Routine SendOnce(ServerCall call, int unreadBefore, ServerCallResult::Outcome* outcome,
                         bool* retrying) {
    if (const auto& check = ServerCallHooks::Ins().network_check) {
        co_await check();
    }
    ServerCallFlow flow(std::move(call));
    flow.SetUnreadBefore(unreadBefore);
    engine::HttpRequestSpec spec;
    spec.method = engine::HttpMethod::Post;
    try {
        ServerCallFlow::Request request = flow.Prepare();
        spec.url = std::move(request.url);
        spec.body = std::move(request.body);
        spec.connectTimeout = request.limits.connectTimeout;
        spec.timeout = request.limits.timeout;
        spec.maxBodyBytes = request.limits.maxBodyBytes;
        spec.maxRedirects = request.limits.maxRedirects;
    } catch (const PacketError& e) {
        const ServerCallResult result =
            flow.Complete(true, std::string("cannot build the envelope: ") + e.what(), "");
        *outcome = result.outcome;
        *retrying = result.retrying;
        co_return;
    }
    spec.headers = {{"Content-Type", "application/json"}};
    if (flow.call().sent) {
        flow.call().sent();
    }
    const engine::HttpRequestPtr http = engine::HttpClient::Ins().Send(std::move(spec));
    {
        const OnItsWay counted(!client_calls::OnlyReads(flow.call().path));
        co_await engine::WaitUntil([&http] { return http->isDone(); });
    }
    if (flow.call().arrived) {
        flow.call().arrived();
    }
    const ServerCallResult result =
        flow.Complete(http->IsTransportError(), http->Error(), http->Text(), http->StatusCode());
    *outcome = result.outcome;
    *retrying = result.retrying;
}

bool WasRead(ServerCallResult::Outcome outcome) {
    using Outcome = ServerCallResult::Outcome;
    return outcome == Outcome::Success || outcome == Outcome::Failure ||
           outcome == Outcome::TimestampRefused || outcome == Outcome::SessionEnded;
}

// The refusal of a call the server took for no session of the player's: its body is the server state
// that says why (-1 signed in elsewhere; 5, and anything unreadable, the account cannot play now).
constexpr long kNoSession = 401;

int32_t SessionState(std::string_view body) {
    return body.find("-1") != std::string_view::npos ? -1 : 5;
}

}  // namespace

int AccountCallsOnTheirWay() {
    return accountCallsOnTheirWay;
}

engine::Routine RunServerCall(ServerCall call) {
    // Before anything can stop it: a client that stops while it waits still has it at the next start.
    if (call.keep)
        KeptCalls::Keep(call);
    int unread = 0;
    for (;;) {
        ServerCallResult::Outcome outcome = ServerCallResult::Outcome::TransportError;
        bool retrying = false;
        co_await SendOnce(call, unread, &outcome, &retrying);
        const auto& popup = ServerCallHooks::Ins().retry_popup;
        if (!retrying || !popup) {
            co_return;
        }
        unread = outcome == ServerCallResult::Outcome::TransportError ? 0 : unread + 1;
        // Shared with the popup's touch, which may come after this routine has stopped.
        auto touched = std::make_shared<bool>(false);
        popup([touched] { *touched = true; });
        // A named wait: GCC 12 was seen to destroy the captures of this temporary twice (a freed
        // shared flag, then a crash).
        engine::WaitUntil wait([touched] { return *touched; });
        co_await wait;
    }
}

ServerCallResult ServerCallFlow::Complete(bool transport_error, std::string_view error_text, std::string body,
                                          long status) {
    ServerCallResult result;
    if (transport_error) {
        Debug::LogWarning(call_.owner + ": " + url_ + ": " + std::string(error_text));
        result.outcome = ServerCallResult::Outcome::TransportError;
        return Finish(std::move(result));
    }
    if (status == kNoSession) {
        // Nothing was done, so nothing is read again: the player signs in again from the start scene.
        Debug::LogDebug(call_.owner + ": " + call_.path + ": the server holds no session for the player");
        result.outcome = ServerCallResult::Outcome::SessionEnded;
        result.code = SessionState(body);
        if (const auto& told = ServerCallHooks::Ins().session_ended)
            told(result.code);
        return Finish(std::move(result));
    }
    if (status < 200 || status >= 300) {
        Debug::LogError(call_.owner + ": " + call_.path + ": server failure, status " +
                        std::to_string(status));
        result.outcome = ServerCallResult::Outcome::ServerFailure;
        return Finish(std::move(result));
    }

    ServerReply reply = ServerReply::Read(std::move(body), time_, call_.result, call_.timestamp_check);
    if (reply.status == ServerReply::Status::TimestampRefused) {
        result.outcome = ServerCallResult::Outcome::TimestampRefused;
        if (const auto& popup = ServerCallHooks::Ins().timestamp_popup) {
            popup("WARNING_TIMESTAMP");
        }
        return Finish(std::move(result));
    }
    if (reply.status == ServerReply::Status::Unreadable) {
        Debug::LogError(call_.owner + ": " + call_.path + ": " + reply.error);
        result.outcome = ServerCallResult::Outcome::Unreadable;
        return Finish(std::move(result));
    }

    result.code = reply.code;
    result.reply = std::move(reply.reply);
    bool refused = false;
    if (result.code == 1) {
        result.outcome = ServerCallResult::Outcome::Success;
        if (call_.result.kind == ResultForm::Kind::Document) {
            if (call_.take_document) {
                call_.take_document(reply.document);
            }
        } else if (call_.copy || call_.copy_tables) {
            try {
                if (call_.copy_tables && reply.tables) {
                    call_.copy_tables(rows::Tables(*reply.tables));
                } else if (call_.copy_tables) {
                    call_.copy_tables(result.reply);
                } else {
                    call_.copy(result.reply);
                }
            } catch (const rows::RowError& e) {
                Debug::LogError(call_.owner + ": " + call_.path + ": " + e.what());
                result.outcome = ServerCallResult::Outcome::CopyFailed;
            } catch (const nlohmann::json::exception& e) {
                Debug::LogError(call_.owner + ": " + call_.path + ": " + e.what());
                result.outcome = ServerCallResult::Outcome::CopyFailed;
            } catch (const ServerCallRefusal& refusal) {
                result.code = refusal.code;
                refused = true;
            }
        }
        if (!refused) {
            if (result.outcome == ServerCallResult::Outcome::Success && call_.completion) {
                call_.completion();
            }
            return Finish(std::move(result));
        }
    }

    result.outcome = ServerCallResult::Outcome::Failure;
    if (auto handler = call_.handlers.find(result.code); handler != call_.handlers.end()) {
        try {
            handler->second(result.reply);
        } catch (const rows::RowError& e) {
            Debug::LogError(call_.owner + ": " + call_.path + ": " + e.what());
        } catch (const nlohmann::json::exception& e) {
            Debug::LogError(call_.owner + ": " + call_.path + ": " + e.what());
        }
    } else if (const auto& show = ServerCallHooks::Ins().failure_popup) {
        if (auto popup = call_.popups.find(result.code); popup != call_.popups.end()) {
            show(popup->second);
        } else if (call_.other_codes) {
            show(*call_.other_codes);
        }
    }
    return Finish(std::move(result));
}

ServerCallResult ServerCallFlow::Finish(ServerCallResult result) {
    auto& hooks = ServerCallHooks::Ins();
    bool told = false;
    if (call_.retry_until_read && !WasRead(result.outcome) && hooks.retry_popup) {
        // A server that keeps answering what cannot be read is not asked for ever: the player gets a
        // word and the screen the call came from back.
        const bool came = result.outcome != ServerCallResult::Outcome::TransportError;
        result.retrying = !(came && call_.unread_tries > 0 && unread_before_ + 1 >= call_.unread_tries);
        if (!result.retrying) {
            Debug::LogError(call_.owner + ": " + call_.path + ": no readable reply after " +
                            std::to_string(call_.unread_tries) + " tries");
            if (hooks.failure_popup) {
                hooks.failure_popup(PopupText::Key("NETWORK_ERROR"));
                told = true;
            }
        }
    }
    // Answered, accepted or refused: nothing is left to send again. A time-stamp refusal is the
    // envelope's, not the call's: the server did not act on it.
    using Outcome = ServerCallResult::Outcome;
    if (call_.keep && (result.outcome == Outcome::Success || result.outcome == Outcome::CopyFailed ||
                       result.outcome == Outcome::Failure))
        KeptCalls::Forget(call_);
    // A call that changes the account holds this by its path, so no manager can leave it out.
    const bool changes = !client_calls::OnlyReads(call_.path);
    const bool reread =
        result.Lost() && !result.retrying && !call_.offered_again && (changes || call_.reread);
    // Told once, before `done`, so a screen that raises its own popup there replaces this word, not the
    // other way round.
    if (reread && !told && hooks.failure_popup) {
        hooks.failure_popup(PopupText::Key("NETWORK_ERROR"));
        told = true;
    }
    if (reread && told)
        hooks.lossTold = true;
    if (call_.done) {
        call_.done(result);
    }
    if (const auto ended = ServerCallHooks::Ins().ended) {
        ended(call_, result);
    }
    if (reread) {
        if (call_.reread) {
            call_.reread();
        } else if (const auto again = ServerCallHooks::Ins().account_reread) {
            again();
        }
    }
    return result;
}
