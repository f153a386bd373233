// What the players of the development server share: the guilds they found, who is in which guild,
// the requests to join and the invitations between them, the guild boss damage each member dealt,
// and what the run changed of the fixtures' residents (their rooms' guestbooks). Every member may be
// called from any of the server's threads (the chat relay asks from its own); what it hands out are
// copies.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "devserver/PlayerState.h"

namespace devserver {

// A guild a player founded.
struct WorldGuild {
    struct Member {
        std::string uid;
        int classes = 3;  // 1 the master, 2 a sub-master, 3 a member
        int64_t joined_ms = 0;
    };
    struct Ask {
        std::string uid;
        int64_t id = 0;  // the request's or invitation's number
        int64_t at_ms = 0;
    };
    std::string uid;
    nlohmann::json row;            // its "p_guild_list" row as it stands (name, concept, join style, ...)
    std::vector<Member> members;   // in the order they joined
    std::vector<Ask> requests;     // players who asked to join
    std::vector<Ask> invitations;  // players the guild invited
    std::map<std::string, int64_t> damage;  // the guild boss damage each member dealt, all told
    // A boss killed: by the member whose result brought its hit points to 0, of that round and phase.
    struct Kill {
        std::string uid;
        int64_t round = 0;
        int64_t phase = 0;
        int64_t at_ms = 0;
    };
    std::vector<Kill> kills;

    const Member* MemberOf(const std::string& player_uid) const;
};

// The first number of a founded guild; the fixtures' guilds all lie below it.
inline constexpr int64_t kFirstFoundedGuild = 801;

class World {
  public:
    // Guild membership.
    void JoinGuild(const std::string& player_uid, const std::string& guild_uid);
    void LeaveGuild(const std::string& player_uid);
    // The guild the player belongs to, when any.
    std::optional<std::string> GuildOf(const std::string& player_uid) const;
    bool IsGuildMember(const std::string& player_uid, const std::string& guild_uid) const;
    // Whether the run has changed the player's membership at all (a fixture's seed then no longer holds).
    bool GuildChanged(const std::string& player_uid) const;

    // The guilds players founded: a founding makes a new one, with its founder as its master.
    std::string FoundGuild(const std::string& founder, nlohmann::json row, int64_t now_ms);
    std::optional<WorldGuild> Guild(const std::string& guild_uid) const;
    std::vector<WorldGuild> Guilds() const;
    // Changes a founded guild under the world's lock; false when there is none of that uid.
    bool ChangeGuild(const std::string& guild_uid, const std::function<void(WorldGuild&)>& change);
    // A guild nobody is in any more is closed: no list shows it.
    void CloseGuild(const std::string& guild_uid);
    // A number for a request or invitation.
    int64_t NextAsk();

    // Store orders whose goods were granted: each order id is taken once, whoever posts it.
    void TakeOrder(const std::string& order_id);
    bool OrderTaken(const std::string& order_id) const;

    // The tables of the fixtures' residents (another owner's room) as the run changed them.
    PlayerState& Residents() { return residents_; }

    // Forgets everything the run changed.
    void Clear();

  private:
    PlayerState residents_;
    mutable std::mutex mutex_;
    std::map<std::string, std::optional<std::string>> guilds_;  // player uid -> guild uid (none: left)
    std::map<std::string, WorldGuild> founded_;
    std::set<std::string> orders_;
    int64_t next_guild_ = kFirstFoundedGuild;
    int64_t next_ask_ = 5001;
};

}  // namespace devserver
