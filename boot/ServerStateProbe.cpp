/*
 * Posts an empty form, waits for the answer and sorts it into no reply, an unreadable reply or a
 * readable one. Only `loggedUnreadable` carries over from one `Send` to the next.
 */
#include "boot/ServerStateProbe.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "boot/Common.h"
#include "boot/Define.h"
#include "engine/core/Debug.h"
#include "engine/platform/Http.h"

namespace {
constexpr const char* kPath = "api/Common/getSeverStateEX";
}

engine::Routine ServerStateProbe::Send() {
    // Cleared first, because the early exits below leave both flags as they are.
    reached = false;
    readable = false;
    engine::HttpRequestSpec spec;
    spec.method = engine::HttpMethod::Post;
    spec.url = Define::Ins().GetWebURL(kPath);
    RequestTime time;
    try {
        time = Common::CallPacketContaner(spec, Form::object());
    } catch (const PacketError& e) {
        engine::Debug::LogError(owner + ": cannot build the envelope: " + e.what());
        co_return;
    }
    const engine::HttpRequestPtr http = engine::HttpClient::Ins().Send(std::move(spec));
    co_await engine::WaitUntil([&http] { return http->isDone(); });
    if (http->IsTransportError()) {
        co_return;
    }
    // Set before the status and body are looked at: a 500 answer gives `reached` true and
    // `readable` false.
    reached = true;
    std::string why;
    if (!http->IsSuccessStatus()) {
        why = "status " + std::to_string(http->StatusCode());
    } else {
        try {
            std::string body = http->Text();
            std::erase(body, '"');
            readable = nlohmann::json::parse(Common::DecryptPacket(body, time)).is_object();
            if (!readable)
                why = "not an object";
        } catch (const std::exception& e) {
            why = e.what();
        }
    }
    if (readable) {
        // A readable reply arms the warning again: unreadable, unreadable, readable, unreadable
        // logs two lines. A transport error returns earlier and does not arm it.
        loggedUnreadable = false;
    } else if (!loggedUnreadable) {
        // The watchers go on as if the server were fine; one line says it was not quite.
        loggedUnreadable = true;
        engine::Debug::LogWarning(owner + ": " + kPath + ": unreadable reply taken as a running server (" +
                                  why + ")");
    }
}
