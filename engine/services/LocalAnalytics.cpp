/*
 * Stores logged events in memory in call order and looks them up by name with linear, exact-match
 * searches.
 */
#include "engine/services/LocalAnalytics.h"

#include <utility>

namespace engine {

const AnalyticsParameter* AnalyticsEvent::Find(const std::string& parameter) const {
    // With duplicate names the first parameter wins.
    for (const auto& p : parameters) {
        if (p.name == parameter) {
            return &p;
        }
    }
    return nullptr;
}

void LocalAnalyticsService::LogEvent(const std::string& name, std::vector<AnalyticsParameter> parameters) {
    events_.push_back(AnalyticsEvent{name, std::move(parameters)});
}

std::vector<AnalyticsEvent> LocalAnalyticsService::EventsNamed(const std::string& name) const {
    // The result holds copies, so it outlives a later Clear.
    std::vector<AnalyticsEvent> named;
    for (const auto& event : events_) {
        if (event.name == name) {
            named.push_back(event);
        }
    }
    return named;
}

}  // namespace engine
