#include "features/arena/ArenaRules.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/IntRange.h"
#include "engine/text/Format.h"
#include "units/UnitDataManager.h"

namespace arena {

SeasonOpen SeasonOpenAt(const std::optional<b_arena_state>& season, engine::DateTime now) {
    if (!season)
        return SeasonOpen::NoSeason;
    if (now.Subtract(season->arena_start).TotalHours() < kPreparationHours)
        return SeasonOpen::Preparing;
    return SeasonOpen::Open;
}

const r_arena_rank* RankOfTier(const std::vector<r_arena_rank>& ranks, int tier) {
    const r_arena_rank* found = nullptr;
    for (const r_arena_rank& r : ranks) {
        if (r.tier != tier)
            continue;
        if (found)
            return nullptr;
        found = &r;
    }
    return found;
}

float PredictionWinRatio(const std::vector<r_arena_rank>& ranks, int tier, int ownMmr, int otherMmr) {
    const r_arena_rank* row = RankOfTier(ranks, tier);
    if (!row || row->constant_win_rate == 0)
        return 0.5f;
    const float exponent = static_cast<float>(otherMmr - ownMmr) / static_cast<float>(row->constant_win_rate);
    return 1.0f / (std::pow(10.0f, exponent) + 1.0f);
}

int PredictionArenaCoin(const std::vector<r_arena_rank>& ranks, const p_arena_info& own,
                        const p_arena_info& other) {
    const r_arena_rank* row = RankOfTier(ranks, own.tier);
    if (!row)
        return 1;
    const float r = PredictionWinRatio(ranks, row->tier, own.mmr, other.mmr);
    const float coins = std::floor((1.0f - r) * static_cast<float>(row->attack_reward_amount));
    return coins > 1.0f ? static_cast<int>(coins) : 1;
}

int SetBattlePower(const std::vector<p_unit>& units, const p_deck& deck) {
    const UnitDataManager* stats = UnitDataManager::Ins();
    if (!stats)
        return 0;
    int sum = 0;
    for (size_t i = 0; i < 4; ++i) {
        if (deck.slot[i] == 0)
            continue;
        for (const p_unit& u : units) {
            if (u.unit_uid != deck.slot[i])
                continue;
            sum = engine::SaturatedAdd(sum, engine::SaturatedInt(stats->AttackPowerValue(&u)));
            break;
        }
    }
    return sum;
}

std::string WinRatioText(int win, int lose) {
    float ratio = static_cast<float>(win) / static_cast<float>(win + lose);
    ratio = std::isnan(ratio) ? 0.0f : ratio * 100.0f;
    return engine::FormatNumber(ratio, "N2") + "%";
}

std::string MmrChangeText(int delta) {
    if (delta == 0)
        return {};
    return std::string(delta < 0 ? "(" : "(+") + engine::FormatNumber(delta, "N0") + ")";
}

std::string RankChangeText(int before, int after) {
    if (before == after)
        return {};
    const long long d = static_cast<long long>(after) - before;
    return (d > 0 ? "(+" : "(-") + std::to_string(std::llabs(d)) + ")";
}

}  // namespace arena
