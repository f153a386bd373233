/*
 * Parses fault texts into a queue for each path and hands them out one request at a time. Arm
 * appends, and the three Take methods go through TakeFirst, which looks at the front entry alone,
 * so a path's faults fire in the order they were armed. One mutex guards the map, and Armed prints
 * what is left in a form that Arm reads back.
 */
#include "devserver/ReplyFaults.h"

#include <algorithm>
#include <charconv>

namespace devserver {

bool ReplyFaults::Arm(std::string_view text) {
    const auto colon = text.find(':');
    if (colon == std::string_view::npos)
        return false;
    std::string_view kind = text.substr(0, colon);
    std::string variant = "error";
    if (kind.starts_with("refuse.")) {
        variant = std::string(kind.substr(7));
        kind = "refuse";
        // The name must be lower-case letters, digits or underscores, so "refuse.:PATH" with its
        // empty variant arms nothing.
        const bool plain = !variant.empty() && std::all_of(variant.begin(), variant.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        });
        if (!plain)
            return false;
    }
    std::string_view path = text.substr(colon + 1);
    int count = 1;
    // The last colon starts the count: "lose:api/A/B:3" gives the path "api/A/B" and 3. Without
    // one the count stays 1.
    if (const auto last = path.rfind(':'); last != std::string_view::npos) {
        const std::string_view digits = path.substr(last + 1);
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
        // The check on end turns away "3x", where from_chars stops early; empty digits give an
        // error.
        if (error != std::errc() || end != digits.data() + digits.size() || count < 1 || count > 1000)
            return false;
        path = path.substr(0, last);
    }
    ReplyFault fault;
    if (kind == "lose")
        fault = ReplyFault::Lose;
    else if (kind == "garble")
        fault = ReplyFault::Garble;
    else if (kind == "refuse")
        fault = ReplyFault::Refuse;
    else if (kind == "slow")
        fault = ReplyFault::Slow;
    else if (kind == "elsewhere")
        fault = ReplyFault::Elsewhere;
    else
        return false;
    if (!path.starts_with("api/") || path.size() <= 4)
        return false;
    std::lock_guard lock(mutex_);
    armed_[std::string(path)].push_back(
        {fault, count, fault == ReplyFault::Refuse ? variant : std::string()});
    return true;
}

std::optional<ReplyFaults::Entry> ReplyFaults::TakeFirst(const std::string& apiPath,
                                                         std::optional<ReplyFault> only) {
    std::lock_guard lock(mutex_);
    const auto it = armed_.find(apiPath);
    // A refusal queued behind a slow reply is not found by TakeRefusal until the slow one is used
    // up.
    if (it == armed_.end() || it->second.empty() || (only && it->second.front().fault != *only))
        return std::nullopt;
    // Copied first, because the erase below destroys the entry once its last request is taken.
    Entry first = it->second.front();
    if (--it->second.front().left == 0)
        it->second.erase(it->second.begin());
    if (it->second.empty())
        armed_.erase(it);
    return first;
}

std::optional<ReplyFault> ReplyFaults::Take(const std::string& apiPath) {
    // Takes whatever kind is in front, so TakeRefusal and TakeElsewhere must be asked earlier or
    // their faults are used up here.
    const auto first = TakeFirst(apiPath, std::nullopt);
    return first ? std::optional<ReplyFault>(first->fault) : std::nullopt;
}

std::optional<std::string> ReplyFaults::TakeRefusal(const std::string& apiPath) {
    const auto first = TakeFirst(apiPath, ReplyFault::Refuse);
    return first ? std::optional<std::string>(first->variant) : std::nullopt;
}

bool ReplyFaults::TakeElsewhere(const std::string& apiPath) {
    return TakeFirst(apiPath, ReplyFault::Elsewhere).has_value();
}

std::vector<std::string> ReplyFaults::Armed() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& [path, faults] : armed_)
        for (const auto& f : faults)
            out.push_back(std::string(f.fault == ReplyFault::Lose        ? "lose:"
                                      : f.fault == ReplyFault::Garble    ? "garble:"
                                      : f.fault == ReplyFault::Slow      ? "slow:"
                                      : f.fault == ReplyFault::Elsewhere ? "elsewhere:"
                                      : f.variant == "error"             ? "refuse:"
                                                                         : "refuse." + f.variant + ":") +
                          path + ":" + std::to_string(f.left));
    return out;
}

void ReplyFaults::Clear() {
    std::lock_guard lock(mutex_);
    armed_.clear();
}

}  // namespace devserver
