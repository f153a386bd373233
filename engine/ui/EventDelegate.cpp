/*
 * Numbers callback entries from one shared counter, removes them by id and fires lists from a
 * copy.
 */
#include "engine/ui/EventDelegate.h"

#include <algorithm>

namespace engine {

int EventDelegate::NextId() {
    static int next = 0;
    return ++next;
}

bool EventDelegate::Remove(List& list, int id) {
    auto it = std::find_if(list.begin(), list.end(), [&](const EventDelegate& d) { return d.id_ == id; });
    if (it == list.end())
        return false;
    list.erase(it);
    return true;
}

void EventDelegate::Execute(List& list, GameObject* sender) {
    if (list.empty())
        return;
    List snapshot = list;
    for (const EventDelegate& d : snapshot) {
        // Removed before the call, so a callback that fires the list again does not rerun itself.
        if (d.oneShot)
            Remove(list, d.id_);
        d(sender);
    }
}

}  // namespace engine
