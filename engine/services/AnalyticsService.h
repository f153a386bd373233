// Analytics events and crash reports. Fire-and-forget: the game never reads a result.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// One event parameter: an integer, a decimal or a text, keeping the type the caller gave.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::int64_t, double, std::string> value;

    AnalyticsParameter(std::string n, std::int64_t v) : name(std::move(n)), value(v) {}
    AnalyticsParameter(std::string n, int v) : name(std::move(n)), value(static_cast<std::int64_t>(v)) {}
    AnalyticsParameter(std::string n, double v) : name(std::move(n)), value(v) {}
    AnalyticsParameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
    AnalyticsParameter(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
};

struct AnalyticsEvent {
    std::string name;
    std::vector<AnalyticsParameter> parameters;

    // The parameter of that name, or null.
    const AnalyticsParameter* Find(const std::string& parameter) const;
};

class AnalyticsService {
  public:
    virtual ~AnalyticsService() = default;
    virtual void LogEvent(const std::string& name, std::vector<AnalyticsParameter> parameters = {}) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
};

struct CrashException {
    std::string type;
    std::string message;
    std::string stackTrace;
};

class CrashService {
  public:
    virtual ~CrashService() = default;
    virtual void SetUserId(const std::string& userId) = 0;
    // A breadcrumb line attached to the next report.
    virtual void Log(const std::string& message) = 0;
    // A handled exception, reported without ending the program.
    virtual void RecordException(const CrashException& exception) = 0;
};

}  // namespace engine
