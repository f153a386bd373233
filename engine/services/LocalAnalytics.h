// Analytics and crash reports that only record, so tests can read what the game reported.
#pragma once

#include <string>
#include <vector>

#include "engine/services/AnalyticsService.h"

namespace engine {

// Keeps events in the order they were logged, with the last user id set. Nothing trims the list,
// so it grows until Clear.
class LocalAnalyticsService : public AnalyticsService {
  public:
    void LogEvent(const std::string& name, std::vector<AnalyticsParameter> parameters = {}) override;
    void SetUserId(const std::string& userId) override { userId_ = userId; }

    // This is the live list, not a copy: a later LogEvent may reallocate it and invalidate
    // references to its elements.
    const std::vector<AnalyticsEvent>& Events() const { return events_; }
    // Events of that name, in order.
    std::vector<AnalyticsEvent> EventsNamed(const std::string& name) const;
    const std::string& UserId() const { return userId_; }
    // The user id survives a clear.
    void Clear() { events_.clear(); }

  private:
    std::vector<AnalyticsEvent> events_;
    std::string userId_;
};

// Breadcrumbs and exceptions go into separate lists, so the order between a log line and an
// exception is not kept.
class LocalCrashService : public CrashService {
  public:
    void SetUserId(const std::string& userId) override { userId_ = userId; }
    void Log(const std::string& message) override { logs_.push_back(message); }
    void RecordException(const CrashException& exception) override { exceptions_.push_back(exception); }

    const std::string& UserId() const { return userId_; }
    const std::vector<std::string>& Logs() const { return logs_; }
    const std::vector<CrashException>& Exceptions() const { return exceptions_; }

  private:
    std::string userId_;
    std::vector<std::string> logs_;
    std::vector<CrashException> exceptions_;
};

}  // namespace engine
