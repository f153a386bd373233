/*
 * Decides what the guild screens may offer and show, from arguments and translated texts alone; no
 * state is kept between calls. Role checks gate the member actions, lookups pick a boss, stamina
 * step or season total out of server and master lists, and the list builders return filtered,
 * sorted copies, leaving their input untouched. Text builders fill placeholders in translated
 * strings, while the search check returns a text key that still has to be translated. Functions
 * that return pointers point into the caller's vectors.
 */
#include "social/guild/GuildRules.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "boot/Common.h"
#include "data/TextTranslator.h"

namespace guild_rules {

bool MayAct(int actor, MemberAction action, int target) {
    using namespace guild_role;
    switch (action) {
        case MemberAction::MASTER_SUCCESSION:
            return actor == MASTER && target != MASTER;
        case MemberAction::SECOND_APPOINTMENT:
            return actor == MASTER && target == MEMBER;
        case MemberAction::SECOND_FIRE:
            return actor == MASTER && target == SECOND_MASTER;
        case MemberAction::MEMBER_FIRE:
            // A second master is dismissed first, and nobody expels the master.
            return (actor == MASTER || actor == SECOND_MASTER) && target == MEMBER;
    }
    // Reached only by a value outside the enumerators, such as a cast integer; it is refused.
    return false;
}

bool ManagesMembers(int actor) {
    return actor == guild_role::MASTER || actor == guild_role::SECOND_MASTER;
}

bool LeadsGuild(int actor) {
    return actor == guild_role::MASTER || actor == guild_role::SECOND_MASTER;
}

std::string SeasonRemainText(double secondsLeft) {
    // Rounding comes before the unit is chosen: 86399.5 seconds becomes 86400 and reads as 1 day,
    // not 23 hours. The divisions below drop the remainder, so 7199 seconds shows 1 hour.
    const auto seconds = static_cast<long long>(std::nearbyint(secondsLeft));
    auto with = [](const char* key, long long value) {
        std::string text = TextTranslator::GetText(key);
        // A translation without the placeholder is shown as it is.
        if (size_t at = text.find("#value"); at != std::string::npos)
            text.replace(at, 6, std::to_string(value));
        return text;
    };
    if (seconds >= 86400)
        return with("END_DAY", seconds / 86400);
    if (seconds >= 3600)
        return with("END_TIME", seconds / 3600);
    return TextTranslator::GetText("END_TIME2");
}

std::optional<p_guild_boss> CurrentBoss(const std::vector<p_guild_boss>& bosses) {
    const p_guild_boss* best = nullptr;
    for (const p_guild_boss& b : bosses)
        if (!best || best->boss_kill_time < b.boss_kill_time)
            best = &b;
    if (!best)
        return std::nullopt;
    return *best;
}

std::optional<r_guild_boss_stamina> StaminaStep(const std::vector<r_guild_boss_stamina>& table,
                                                int consumFood) {
    const r_guild_boss_stamina* step = nullptr;
    for (const r_guild_boss_stamina& row : table)
        if (row.consume_food <= consumFood && (!step || row.consume_food > step->consume_food))
            step = &row;
    if (!step)
        return std::nullopt;
    return *step;
}

int EntriesLeft(const std::optional<r_guild_boss_stamina>& step, const p_guild_boss_attack_all* totals) {
    // Below the lowest step nothing is granted. With join_able 3, one kill and two attacks, 3 + 1
    // - 2 leaves 2 entries; a player without a totals row has the full grant.
    const int granted = step ? step->join_able : 0;
    return totals ? granted + totals->kill_count - totals->attack_count : granted;
}

// The result points into `totals`, so that vector must outlive it and stay unchanged while it is
// used.
const p_guild_boss_attack_all* SeasonTotals(const std::vector<p_guild_boss_attack_all>& totals, int playerUid,
                                            int season) {
    for (const p_guild_boss_attack_all& row : totals)
        if (row.player_uid == playerUid && row.season == season)
            return &row;
    return nullptr;
}

std::vector<p_guild_member> ManagedMembers(const std::vector<p_guild_member>& members, int playerUid,
                                           bool master) {
    std::vector<p_guild_member> out;
    // The master's own row is left out by uid. For anybody else the role test alone decides, which
    // hides the master and all second masters, whoever is asking.
    for (const p_guild_member& m : members)
        if (master ? m.guild_member_uid != playerUid : m.guild_classes == guild_role::MEMBER)
            out.push_back(m);
    SortMembers(out, MemberOrder::ROLE);
    return out;
}

void SortMembers(std::vector<p_guild_member>& members, MemberOrder order) {
    // More ticks means a later connection, so the most recent comes first. This is the whole
    // CONNECTION order and the tie-break of ROLE.
    auto later = [](const p_guild_member& a, const p_guild_member& b) {
        return a.connect_datetime.Ticks() > b.connect_datetime.Ticks();
    };
    switch (order) {
        case MemberOrder::ROLE:
            std::stable_sort(members.begin(), members.end(), [&](const auto& a, const auto& b) {
                // Lower guild_classes values come first; the connection time counts only between
                // equal roles.
                return a.guild_classes != b.guild_classes ? a.guild_classes < b.guild_classes : later(a, b);
            });
            return;
        case MemberOrder::CONNECTION:
            std::stable_sort(members.begin(), members.end(), later);
            return;
        case MemberOrder::LEVEL_DOWN:
            std::stable_sort(members.begin(), members.end(),
                             [](const auto& a, const auto& b) { return a.player_level > b.player_level; });
            return;
        case MemberOrder::LEVEL_UP:
            std::stable_sort(members.begin(), members.end(),
                             [](const auto& a, const auto& b) { return a.player_level < b.player_level; });
            return;
    }
}

// Keeps one entry per uid, null where no unit matches, so that an index into the result fits the
// same index in `playerUids`. The pointers refer to `units` and last only as long as its elements
// stay in place.
std::vector<const p_unit*> UnitsOfMembers(const std::vector<int>& playerUids,
                                          const std::vector<p_unit>& units) {
    std::vector<const p_unit*> out;
    for (int uid : playerUids) {
        const p_unit* found = nullptr;
        for (const p_unit& unit : units)
            if (unit.player_uid == uid) {
                found = &unit;
                break;
            }
        out.push_back(found);
    }
    return out;
}

KillRound DecodeKillReward(int rewardId) {
    // For 7052, n is 52, which gives round 5 and phase 2.
    const int n = rewardId - 7000;
    return {n / 10, n % 10};
}

namespace {
std::string With(std::string text, std::string_view placeholder, int value) {
    return Common::ReplaceFirst(std::move(text), placeholder, std::to_string(value));
}
}  // namespace

std::string KillRewardTitle(int rewardId) {
    const KillRound kill = DecodeKillReward(rewardId);
    // Only the round is shown, so every phase of a round shares a title; 7052 puts 5 in the text
    // and adds "~".
    return With(TextTranslator::GetText("ROUNG"), "#value", kill.round) + (kill.round >= 5 ? "~" : "");
}

std::string RankingRewardTitle(const r_guild_boss_reward& row) {
    // Member rows are settled first because they use one text key whether or not the range has an
    // upper end.
    if (row.reward_type.str() == "member_ranking") {
        std::string text = With(TextTranslator::GetText("MemberRanking"), "#value1", row.min_value);
        return row.max_value > 0 ? With(text, "#vlaue2", row.max_value) : text;
    }
    if (row.max_value < 1)
        return With(TextTranslator::GetText("GUILD_RANKING_REWARD2"), "#value1", row.min_value);
    return With(With(TextTranslator::GetText("GUILD_RANKING_REWARD"), "#value1", row.min_value), "#vlaue2",
                row.max_value);
}

std::vector<r_guild_boss_reward> RewardRows(const std::vector<r_guild_boss_reward>& table,
                                            const std::string& type) {
    std::vector<r_guild_boss_reward> rows;
    for (const r_guild_boss_reward& row : table)
        if (row.reward_type.str() == type)
            rows.push_back(row);
    // Kill rows skip the sort and keep the table's own order; every other type is put in order of
    // its lowest place.
    if (type != "kill")
        std::stable_sort(rows.begin(), rows.end(),
                         [](const auto& a, const auto& b) { return a.min_value < b.min_value; });
    return rows;
}

}  // namespace guild_rules

namespace guild_rules {

namespace {

bool IsSpaceChar(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Reads as a 32-bit signed number: white space around it and one leading sign allowed.
bool ParsesAsInt32(const std::string& text) {
    size_t b = 0, e = text.size();
    while (b < e && IsSpaceChar(text[b]))
        ++b;
    while (e > b && IsSpaceChar(text[e - 1]))
        --e;
    // Only one sign is skipped, so in "+-5" the minus reaches the digit loop and fails there. A
    // sign with nothing after it fails the empty test below.
    if (b < e && (text[b] == '+' || text[b] == '-'))
        ++b;
    if (b == e)
        return false;
    long long value = 0;
    const bool negative = b > 0 && text[b - 1] == '-';
    for (size_t i = b; i < e; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        value = value * 10 + (text[i] - '0');
        // Stopping here keeps a long digit string from overflowing `value`. The limit is the
        // magnitude of the lowest 32-bit number, which only a negative input may reach; the final
        // return turns down 2147483648 without a minus.
        if (value > 2147483648LL)
            return false;
    }
    return negative || value <= 2147483647LL;
}

// Only ASCII letters, digits and complete Hangul syllables (U+AC00..U+D7A3, three UTF-8 bytes).
bool OnlyPlainCharacters(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // isalnum depends on the locale, so the second test holds it to ASCII.
        if (std::isalnum(c) && c < 0x80) {
            ++i;
            continue;
        }
        // A lead byte of the form 1110xxxx announces three bytes; the length test keeps a cut-off
        // sequence from being read past the end. EA B0 80 decodes to U+AC00, the first accepted
        // syllable.
        if ((c & 0xF0) == 0xE0 && i + 2 < text.size()) {
            const unsigned cp = ((c & 0x0Fu) << 12) |
                                ((static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 6) |
                                (static_cast<unsigned char>(text[i + 2]) & 0x3Fu);
            if (cp >= 0xAC00 && cp <= 0xD7A3) {
                i += 3;
                continue;
            }
        }
        return false;
    }
    return true;
}

}  // namespace

// The order of the tests decides which message appears. An empty ID fails as not a number, so the
// empty-input message is only for nicknames. " 12" reads as a number but is then stopped for its
// space, and "-5" gets as far as the character test, which rejects the sign.
std::string SearchInputError(SearchKind kind, const std::string& text) {
    const bool space = text.find(' ') != std::string::npos;
    if (kind == SearchKind::ID && !ParsesAsInt32(text))
        return "POPUP_ONLY_INPUT_NUMBER";
    if (space)
        return "POPUP_NOT_INPUT_EMPTY";
    if (text.empty())
        return "POPUP_NOTHING_INPUT_VALUE";
    if (!OnlyPlainCharacters(text))
        return "POPUP_NOT_INPUT_SPECIAL";
    return {};
}

std::optional<std::string> DeletionNotice(double hours) {
    if (hours < 24)
        return TextTranslator::GetText("DELETE_AFTER_2DAY");
    if (hours < 48)
        return TextTranslator::GetText("DELETE_AFTER_1DAY");
    if (hours < 72) {
        char buffer[64];
        // The remaining hours are written in the shortest form that reads back exactly, without
        // forced decimals: 70.5 hours gives "1.5" before the text.
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, 72 - hours).ptr;
        return std::string(buffer, end) + TextTranslator::GetText("DELETE_AFTER_TIME");
    }
    return std::nullopt;
}

}  // namespace guild_rules

namespace guild_rules {

std::vector<p_guild_boss_attack_all> SeasonRows(const std::vector<p_guild_boss_attack_all>& totals,
                                                int season) {
    std::vector<p_guild_boss_attack_all> out;
    for (const auto& row : totals)
        if (row.season == season)
            out.push_back(row);
    return out;
}

std::vector<p_guild_boss_attack_all> MemberRanking(const std::vector<p_guild_boss_attack_all>& totals,
                                                   int season) {
    // Filtering by season first keeps other seasons' damage out of the order; the input list
    // itself is not reordered.
    auto out = SeasonRows(totals, season);
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return a.attack_value_all > b.attack_value_all; });
    return out;
}

// The place is just the position in the list, so `totals` must already be ranked, as MemberRanking
// returns it. Equal damage still gives different places: 500, 300, 300 become 1, 2 and 3.
int PlaceOf(const std::vector<p_guild_boss_attack_all>& totals, int playerUid) {
    for (size_t i = 0; i < totals.size(); ++i)
        if (totals[i].player_uid == playerUid)
            return static_cast<int>(i) + 1;
    return 0;
}

std::string RankPanel(int rank) {
    static constexpr const char* kPanels[] = {"guild_rank_panel3", "guild_rank_panel4", "guild_rank_panel7",
                                              "guild_rank_panel5"};
    // The clamp keeps the index between 0 and 3 for any rank: rank 9 uses the last entry, and a
    // rank below 1 uses the first.
    return kPanels[std::clamp(rank, 1, 4) - 1];
}

}  // namespace guild_rules
