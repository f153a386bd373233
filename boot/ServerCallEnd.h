// How a call that a routine awaits ended, kept for the code after the await: `KeepEnd` fills it as
// the call's `done`.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include <nlohmann/json.hpp>

#include "boot/ServerCall.h"

struct ServerCallEnd {
    using Outcome = ServerCallResult::Outcome;

    Outcome outcome = Outcome::TransportError;
    int32_t code = 0;
    nlohmann::json reply;

    bool Accepted() const { return outcome == Outcome::Success; }
    bool Lost() const { return ServerCallResult{outcome}.Lost(); }
    bool ToStart() const { return ServerCallResult::ToStart(outcome); }
    // The server answered with a code of its own, accepting or refusing.
    bool ServerCode() const { return outcome == Outcome::Success || outcome == Outcome::Failure; }
    // The code a result callback hears: 1 when accepted, a refusal's own code, `failed` when no
    // readable answer came; none when the road itself sends the player back to the start scene (a
    // refused request time, no session).
    std::optional<int> CallbackCode(int failed) const {
        switch (outcome) {
            case Outcome::Success:
                return 1;
            case Outcome::Failure:
                return code;
            case Outcome::TimestampRefused:
            case Outcome::SessionEnded:
                return std::nullopt;
            default:
                return failed;
        }
    }
};

inline std::function<void(const ServerCallResult&)> KeepEnd(ServerCallEnd& end) {
    return [&end](const ServerCallResult& result) {
        end.outcome = result.outcome;
        end.code = result.code;
        end.reply = result.reply;
    };
}
