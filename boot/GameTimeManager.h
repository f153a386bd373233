// The game's clock: the server's UTC time, fetched once at start-up and then advanced by real
// (unscaled) frame time, so timers do not depend on the device's clock. Readers before the first
// successful fetch get the zero date-time and must treat it as "no time yet".
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/platform/DateTime.h"

class GameTimeManager : public engine::Component {
  public:
    // The frame's Update has work only once the clock is set.
    using UpdateOnRequest = GameTimeManager;

    static inline const std::string kPath = "api/Common/GetServerTimeEX";

    // The shared instance: the one in the loaded scenes, else a new "_GameTimeManager"; kept across
    // scene loads. Null without a running engine.
    static GameTimeManager* Ins();

    // Starts the fetch routine on the shared instance: the server's time by the common road (empty
    // form, no time-stamp test), corrected by half the round trip. A failed fetch leaves the clock as
    // it was.
    static void SetGameTimer();
    engine::Routine FetchServerTime();

    // Base time + accumulated seconds once set; the zero date-time before.
    engine::DateTime GetGameTime() const;
    // GetGameTime + 9 hours (Korean standard time has no daylight saving); zero before.
    engine::DateTime GetGameTimeKST() const;
    bool IsSet() const { return set_; }
    // The code of the last fetch's refusal (a reply with a result code and no time); none while a
    // fetch runs or when it was not refused.
    std::optional<int32_t> Refusal() const { return refusal_; }

    // Milliseconds from 1970-01-01 to now (UTC), or to `time` (its ticks as they are), truncated.
    static int64_t PosixTime();
    static int64_t PosixTime(engine::DateTime time);

    // Takes the server's reply: `sent_ms` is PosixTime right after the envelope was built, `now` the
    // time at completion. The base becomes the server time plus half the round trip. A reply without
    // a readable "PosixTime" or "UTC" leaves the clock as it was and returns false.
    bool ApplyServerTime(const nlohmann::json& reply, int64_t sent_ms, engine::DateTime now);

    // Once a frame while set: adds the unscaled frame time; every 1000 s the seconds are folded into
    // the base, so the accumulator stays small and the reading runs on without a jump.
    void Advance(double unscaled_delta_seconds);

    void Update() override;

  private:
    bool set_ = false;
    std::optional<int32_t> refusal_;
    engine::DateTime base_;
    // Double rather than single precision: a float summing 1/60 s steps loses about 0.2 s per 1000 s.
    double accumulated_ = 0.0;
};
