// The standing bonus events that the story map's panels, the daily content pages and the arena show, asked of
// the event manager, which is built elsewhere. Without a hook no event runs: the icons stay hidden.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/DateTime.h"
#include "engine/ui/ScreenKit.h"

namespace world {

enum class StandingEvent { SIMULATOR_ROOM, LOST_LIBRARY, MEMORY, ARENA };

struct WorldEventServices {
    // The end of the event while it runs (judged by the event manager's last start-up), else none.
    std::function<std::optional<engine::DateTime>(StandingEvent)> eventEnd;
    // The time left from the server's now to `end`, written into `label`.
    std::function<void(engine::DateTime end, engine::GameObject* label)> setEventRemainTime;
    // Opens the standing events' page without its jump buttons; false when there is none.
    std::function<bool()> openStandingEventsPage;

    static WorldEventServices& Ins() {
        static WorldEventServices services;
        return services;
    }
};

// Shows `icon` with the time left in its "Label" while the event runs, else hides it.
inline void ShowStandingEvent(StandingEvent event, engine::GameObject* icon) {
    if (!icon)
        return;
    const WorldEventServices& services = WorldEventServices::Ins();
    const std::optional<engine::DateTime> end = services.eventEnd ? services.eventEnd(event) : std::nullopt;
    if (end && services.setEventRemainTime) {
        services.setEventRemainTime(*end, engine::kit::Child(icon, "Label"));
    }
    icon->SetActive(end.has_value());
}

inline void OpenStandingEventsPage() {
    const WorldEventServices& services = WorldEventServices::Ins();
    if (services.openStandingEventsPage)
        services.openStandingEventsPage();
}

}  // namespace world
