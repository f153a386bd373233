/*
 * Places an affinity score between two level rows, with Row fetching the upper one, and derives
 * from that pair the gauge's text and fill, asking AtTop before it divides by the span.
 */
#include "social/myroom/characters/AffinityLevel.h"

#include <algorithm>

#include "engine/text/Format.h"

const r_unit_affinity* AffinityLevel::Row(int level, const std::vector<r_unit_affinity>& rows) {
    for (const r_unit_affinity& row : rows) {
        if (row.affinity_level == level)
            return &row;
    }
    return nullptr;
}

AffinityLevel AffinityLevel::Of(int score, const std::vector<r_unit_affinity>& rows) {
    AffinityLevel level;
    // The rows may stand in any order, since the highest reached level wins. With thresholds 0,
    // 100 and 300 for levels 1 to 3, a score of 150 gives current 2 and next 3: 50 points gathered
    // of 200, a fill of 0.25.
    for (const r_unit_affinity& row : rows) {
        if (row.affinity_exp <= score && row.affinity_level > level.current.affinity_level)
            level.current = row;
    }
    const r_unit_affinity* next = Row(std::min(level.current.affinity_level + 1, kTopLevel), rows);
    level.next = next ? *next : level.current;
    return level;
}

bool AffinityLevel::AtTop() const {
    // A score past the last threshold (or a table that ends early) has no span left to fill: the gauge
    // is full rather than divided by zero.
    return current.affinity_level >= kTopLevel || Span() <= 0;
}

std::string AffinityGaugeText(int value, int span) {
    return engine::FormatNumber(value, "N0") + "/" + engine::FormatNumber(span, "N0");
}

AffinityGauge AffinityGauge::Of(int score, const std::vector<r_unit_affinity>& rows) {
    const AffinityLevel level = AffinityLevel::Of(score, rows);
    AffinityGauge gauge;
    gauge.level = level.current.affinity_level;
    if (level.AtTop()) {
        gauge.top = true;
        gauge.fill = 1.0f;
        return gauge;
    }
    gauge.text = AffinityGaugeText(level.Gathered(score), level.Span());
    gauge.fill =
        std::clamp(static_cast<float>(level.Gathered(score)) / static_cast<float>(level.Span()), 0.0f, 1.0f);
    return gauge;
}
