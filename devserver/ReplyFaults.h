// Faults armed on a path for its next requests: the server handles such a request whole (whatever it
// changes, it changes) and then loses its reply (the connection closes with nothing sent) or answers a
// body the client cannot read. So a test or a run can show what the client does when the server acted
// and the answer never came. A refusal instead answers the path's refusal (its `error` variant, or the
// variant it names), changing nothing, so one call of a run is refused while the rest goes on. A slow
// reply is answered whole, a second late, so a run can show what a player may touch meanwhile. An
// "elsewhere" fault ends the session the request comes with, as a sign-in of the same account on
// another device would, so a run can show what the player is told when that happens.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

enum class ReplyFault { Lose, Garble, Refuse, Slow, Elsewhere };

class ReplyFaults {
  public:
    // Arms one fault from its text, "lose:PATH", "garble:PATH", "slow:PATH", "elsewhere:PATH",
    // "refuse:PATH" (the `error` variant), "refuse.VARIANT:PATH" or any with ":N" for the next N requests
    // of PATH
    // ("api/Shop/Buying_ShoppingEx"); false (nothing armed) for any other text.
    bool Arm(std::string_view text);
    // Takes the fault armed for the path's next request, if any.
    std::optional<ReplyFault> Take(const std::string& apiPath);
    // Takes the path's next fault only when it is a refusal, asked before the request is answered:
    // the variant that answers it.
    std::optional<std::string> TakeRefusal(const std::string& apiPath);
    // Takes the path's next fault only when it ends the session, asked before the request is answered.
    bool TakeElsewhere(const std::string& apiPath);
    // The armed faults, one "KIND:PATH:N" each, in path order.
    std::vector<std::string> Armed() const;
    void Clear();

  private:
    struct Entry {
        ReplyFault fault;
        int left;
        std::string variant;  // a refusal's
    };
    // Takes one request's share of the path's first fault (only of kind `only`, when given).
    std::optional<Entry> TakeFirst(const std::string& apiPath, std::optional<ReplyFault> only);

    mutable std::mutex mutex_;
    std::map<std::string, std::vector<Entry>> armed_;
};

}  // namespace devserver
