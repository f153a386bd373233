/*
 * Builds the game's clock from one server reply and the frame time added since. SetGameTimer
 * starts FetchServerTime, which hands the reply to ApplyServerTime; that fixes the base time and
 * requests the per-frame Update. Update then feeds Advance, and both getters read base plus
 * accumulated seconds.
 */
#include "boot/GameTimeManager.h"

#include <memory>

#include "boot/RowReader.h"
#include "boot/ServerCall.h"
#include "engine/core/Debug.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"

using engine::DateTime;

GameTimeManager* GameTimeManager::Ins() {
    return engine::Singleton<GameTimeManager>::Ins("_GameTimeManager");
}

void GameTimeManager::SetGameTimer() {
    if (GameTimeManager* manager = Ins()) {
        manager->StartCoroutine("FetchServerTime", manager->FetchServerTime());
    }
}

engine::Routine GameTimeManager::FetchServerTime() {
    // Times shared by the call's callbacks, which run while this routine waits in RunServerCall.
    auto sent_ms = std::make_shared<int64_t>(0);
    auto arrived = std::make_shared<DateTime>();
    ServerCall call("GameTimeManager", kPath);
    call.result = ResultForm::None();
    call.timestamp_check = false;
    call.sent = [sent_ms] { *sent_ms = PosixTime(); };
    call.arrived = [arrived] { *arrived = DateTime::UtcNow(); };
    refusal_.reset();
    call.copy = [this, sent_ms, arrived](const nlohmann::json& reply) {
        // A refusal carries the server's code and no time.
        if (reply.is_object() && reply.contains("rt") && !reply.contains("PosixTime")) {
            const rows::Row row(reply, "GetServerTimeEX");
            throw ServerCallRefusal{row.Int("rt")};
        }
        // ApplyServerTime reports an unreadable reply only by returning false, so it is turned
        // into an exception here; returning normally would pass the reply off as read.
        if (!ApplyServerTime(reply, *sent_ms, *arrived)) {
            throw rows::RowError("GetServerTimeEX", "", "the server time cannot be read");
        }
    };
    // The game clock is needed by every timer: no readable reply, no going on.
    call.retry_until_read = true;
    // Told by the start screen, which offers the call again.
    call.done = [this](const ServerCallResult& result) {
        if (result.outcome == ServerCallResult::Outcome::Failure)
            refusal_ = result.code;
    };
    co_await RunServerCall(std::move(call));
}

void GameTimeManager::Update() {
    Advance(engine::Time::unscaledDeltaTime());
}

DateTime GameTimeManager::GetGameTime() const {
    if (!set_) {
        return DateTime();
    }
    return base_.AddSeconds(accumulated_);
}

DateTime GameTimeManager::GetGameTimeKST() const {
    // Without this test the nine hours would be added to the zero date-time, and callers could no
    // longer recognise it as "no time yet".
    if (!set_) {
        return DateTime();
    }
    return GetGameTime().AddHours(9);
}

int64_t GameTimeManager::PosixTime() {
    return PosixTime(DateTime::UtcNow());
}

int64_t GameTimeManager::PosixTime(DateTime time) {
    return (time.Ticks() - DateTime::UnixEpochTicks) / engine::TimeSpan::TicksPerMillisecond;
}

bool GameTimeManager::ApplyServerTime(const nlohmann::json& reply, int64_t sent_ms, DateTime now) {
    int64_t server_ms = 0;
    try {
        const rows::Row row(reply, "GetServerTimeEX");
        server_ms = row.Long("PosixTime");
        // The "UTC" text is only checked for being a date-time; the clock is computed from
        // "PosixTime" alone.
        if (!DateTime::Parse(row.Text("UTC"))) {
            row.Fail("UTC", "not a date-time");
        }
    } catch (const rows::RowError& e) {
        engine::Debug::LogError(std::string("GameTimeManager: ") + e.what());
        return false;
    }
    const int64_t arrived_ms = PosixTime(now);
    const int64_t half_round_trip = (arrived_ms - sent_ms) / 2;
    // Sent at 1000, arrived at 1200, server time 5000: half the trip is 100, the shift is 3900,
    // and the base becomes 1200 + 3900 = 5100, the server's time plus 100.
    base_ = now.AddMilliseconds(static_cast<double>(server_ms - sent_ms - half_round_trip));
    // The new base already stands for the moment of arrival, so seconds left from an earlier fetch
    // would be counted twice.
    accumulated_ = 0.0;
    set_ = true;
    RequestUpdate(true);
    return true;
}

void GameTimeManager::Advance(double unscaled_delta_seconds) {
    if (!set_) {
        return;
    }
    accumulated_ += unscaled_delta_seconds;
    // The sum of base and accumulator is the same before and after the fold: at 1000.01 s the base
    // gains 1000.01 and the accumulator restarts at 0.
    if (accumulated_ >= 1000.0) {
        base_ = base_.AddSeconds(accumulated_);
        accumulated_ = 0.0;
    }
}
