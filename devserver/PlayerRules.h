// What the game's calls do to the signed-in player (an account's PlayerState) and to the world the
// players share: one small rule per path that grants,
// spends or changes (a table in each feature's file beside this one, on Turn.h),
// the key of each post a client may send again, and the reply lists that show the player's tables. The
// fixtures stay the shape of every reply and the seed of every table; a rule changes the player only when the
// reply it is answered with accepts the call, so refusal and unreadable variants change nothing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <shared_mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "devserver/Accounts.h"
#include "devserver/PlayerState.h"
#include "devserver/World.h"

namespace devserver {

class DocumentCache;

class PlayerRules {
  public:
    using json = nlohmann::json;

    PlayerRules(std::filesystem::path fixtures, DocumentCache& documents);

    // Every player the server holds, and what they share.
    Accounts& Players() { return accounts_; }
    World& Shared() { return world_; }
    const World& Shared() const { return world_; }

    // Whether a request of the path may change the player. Such a request is answered whole under
    // ChangeLock(), so a repeat that arrives while the first is answered still gets the first answer.
    bool Changes(const std::string& path) const;
    std::unique_lock<std::shared_mutex> ChangeLock() { return std::unique_lock(turn_); }
    std::shared_lock<std::shared_mutex> ShowLock() { return std::shared_lock(turn_); }

    // The key of a post that a client may send again with the same key (a store order id, a battle's
    // uid or time); none for every other request.
    std::optional<std::string> RepeatKey(const std::string& path, const json& form) const;

    // The variants the player's state picks for this request, tried after the active scenarios:
    // "again" for a one-time claim taken before, "in_guild" while the player is in a guild.
    std::vector<std::string> Variants(Account& player, const std::string& path, const json& form,
                                      const std::vector<std::string>& scenarios, int64_t now_ms);

    // The refusal the player's state calls for (a claim taken before, a price the player cannot pay),
    // tried after the active scenarios (an answer a scenario scripts stands) and before Variants.
    std::vector<std::string> Refusals(Account& player, const std::string& path, const json& form,
                                      const std::vector<std::string>& scenarios, int64_t now_ms);

    // After the fixture's reply (`variant`: the variant that gave it, "" for the plain fixture): when
    // the reply accepts the call, the path's rule changes the player and completes the reply from what
    // it did (the number of a bought copy, the rewards granted).
    void Apply(Account& player, const std::string& path, const json& form, json& reply,
               const std::vector<std::string>& scenarios, const std::string& variant, int64_t now_ms);

    // The reply's lists of the player's tables as the run left them. A reply of an unreadable variant
    // ("unreadable", "..._unreadable") is left as it is, so it stays unreadable.
    void Show(Account& player, const std::string& path, const json& form,
              const std::vector<std::string>& scenarios, const std::string& variant, int64_t now_ms,
              json& reply);

    // After an accepted sign-in's reply is shown: a new account starts at the tutorial its sign-in
    // answered; a returning one's reply names the account as the server holds it (its tutorial, levels
    // and currencies as it left them); the day's first sign-in counts a login.
    void SignedIn(Account& player, const json& form, const std::vector<std::string>& scenarios,
                  int64_t now_ms, bool returning, json& reply);

    // The world starts again from the fixtures: no account but the fixtures' player, which nobody
    // holds, no session but the test sessions, nothing shared changed.
    void Clear();

  private:
    friend class Turn;

    std::filesystem::path fixtures_;
    DocumentCache& documents_;
    Accounts accounts_;
    World world_;
    std::shared_mutex turn_;
};

}  // namespace devserver
