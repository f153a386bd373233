// The guild screens' rules that depend on nothing but their inputs: who may act on whom, the guild
// boss page's figures and the season's remaining time. The screens show what these decide.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/master/GuildArenaRecords.h"
#include "social/guild/GuildRecords.h"
#include "units/p_unit.h"

namespace guild_rules {

// The member actions of the management page.
enum class MemberAction { MEMBER_FIRE = 1, MASTER_SUCCESSION = 2, SECOND_APPOINTMENT = 3, SECOND_FIRE = 4 };

// Whether a player of role `actor` may ask the server for `action` on a member of role `target`
// (guild_role values). The server still has the last word; this only keeps the client from offering
// a call the player's role cannot make.
bool MayAct(int actor, MemberAction action, int target);
// Whether the player's role opens the management page at all (some action is open to it).
bool ManagesMembers(int actor);
// The notice editor and the guild menu are for the master and the second masters.
bool LeadsGuild(int actor);

// The season's remaining time: the text of "END_DAY" (whole days), "END_TIME" (whole hours) or
// "END_TIME2", from the seconds left rounded half to even.
std::string SeasonRemainText(double secondsLeft);

// The boss of the coming fight: the row with the latest boss_kill_time, the first among equals.
std::optional<p_guild_boss> CurrentBoss(const std::vector<p_guild_boss>& bosses);

// The highest stamina step that `consumFood` reaches (the first among equal thresholds).
std::optional<r_guild_boss_stamina> StaminaStep(const std::vector<r_guild_boss_stamina>& table,
                                                int consumFood);

// The challenges left: the step's join_able, plus a kill's return, minus the attacks made.
int EntriesLeft(const std::optional<r_guild_boss_stamina>& step, const p_guild_boss_attack_all* totals);

// The player's row among this season's damage totals; none without one.
const p_guild_boss_attack_all* SeasonTotals(const std::vector<p_guild_boss_attack_all>& totals, int playerUid,
                                            int season);

// The members the management page lists for the player: every other member for the master, only
// the ordinary members for anybody else; by role, then the most recently connected first.
std::vector<p_guild_member> ManagedMembers(const std::vector<p_guild_member>& members, int playerUid,
                                           bool master);
// The management page's sort orders, as its selector lists them (the index is what the stored
// setting "Sortguildmanagerlist" keeps): by role then last connection, by last connection, by level
// highest first, by level lowest first. The sorts are stable.
enum class MemberOrder { ROLE = 0, CONNECTION = 1, LEVEL_DOWN = 2, LEVEL_UP = 3 };
inline constexpr int kMemberOrders = 4;
void SortMembers(std::vector<p_guild_member>& members, MemberOrder order);

// The main unit of each member, by the unit's player_uid, in member order; none for a member whose
// unit the reply did not carry.
std::vector<const p_unit*> UnitsOfMembers(const std::vector<int>& playerUids,
                                          const std::vector<p_unit>& units);

// A kill reward's id is 7000 + round x 10 + phase.
struct KillRound {
    int round = 0;
    int phase = 0;
};
KillRound DecodeKillReward(int rewardId);
// The kill row's title: the text of "ROUNG" with its round, "~" after it from round 5 on.
std::string KillRewardTitle(int rewardId);
// A ranking row's title: "MemberRanking" for member rows, else "GUILD_RANKING_REWARD" with both
// places, or "GUILD_RANKING_REWARD2" for a range open at its end (max_value below 1).
std::string RankingRewardTitle(const r_guild_boss_reward& row);
// The rows of one reward list: kill rows in table order, ranking rows by min_value (stable).
std::vector<r_guild_boss_reward> RewardRows(const std::vector<r_guild_boss_reward>& table,
                                            const std::string& type);

// The damage totals of one season in list order.
std::vector<p_guild_boss_attack_all> SeasonRows(const std::vector<p_guild_boss_attack_all>& totals,
                                                int season);
// The member ranking: one season's totals by damage, highest first, equal damage in list order.
std::vector<p_guild_boss_attack_all> MemberRanking(const std::vector<p_guild_boss_attack_all>& totals,
                                                   int season);
// The player's place (from 1) in a list of totals; 0 without a row.
int PlaceOf(const std::vector<p_guild_boss_attack_all>& totals, int playerUid);
// A ranking row's panel: its own for ranks 1 to 4, one for every rank after.
std::string RankPanel(int rank);

// The player search's input check: the text key of the first test the input fails, empty when it
// passes. An account id must read as a number and still be plain digits; a nickname is letters,
// digits and complete Hangul syllables.
enum class SearchKind { ID = 0, NickName = 1 };
std::string SearchInputError(SearchKind kind, const std::string& text);

// The deletion notice of a received invitation or a refused request, `hours` after its time: the
// text to show, none past 72 hours (the row keeps the template's text).
std::optional<std::string> DeletionNotice(double hours);

}  // namespace guild_rules
