/*
 * Turns server rows into deck, team and main-unit records by column name, and turns decks into
 * JSON for a request. A row with five slot columns goes through the p_deck constructor, and one
 * with four goes through FromDeckRow. On the way out, ListToJson copies each p_deck into a
 * temporary DeckSnapshot, whose ToJson writes the object.
 */
#include "units/DeckRecords.h"

p_deck::p_deck(const rows::Row& row)
    : player_uid(row.Int("player_uid")),
      slot{row.Int("slot1"), row.Int("slot2"), row.Int("slot3"), row.Int("slot4"), row.Int("slot5")},
      deck_no(row.Int("deck_no")),
      deck_type(row.Int("deck_type")),
      deck_power(row.Int("deck_power")),
      d_etc1(row.Int("d_etc1")),
      d_etc2(row.Int("d_etc2")),
      d_etc3(row.Int("d_etc3")) {}

p_deck p_deck::FromDeckRow(const rows::Row& row) {
    p_deck deck;
    deck.player_uid = row.Int("player_uid");
    // Column names count from 1 and the array from 0, so i = 3 reads "slot4" into slot[3]. slot[4]
    // keeps the 0 of its default initializer.
    for (int i = 0; i < 4; ++i) {
        deck.slot[static_cast<size_t>(i)] = row.Int("slot" + std::to_string(i + 1));
    }
    deck.deck_no = row.Int("deck_no");
    deck.deck_type = row.Int("deck_type");
    deck.deck_power = row.Int("deck_power");
    deck.d_etc1 = row.Int("d_etc1");
    deck.d_etc2 = row.Int("d_etc2");
    deck.d_etc3 = row.Int("d_etc3");
    return deck;
}

nlohmann::ordered_json DeckSnapshot::ToJson() const {
    nlohmann::ordered_json out;
    out["player_uid"] = player_uid_;
    out["slot"] = slot_;
    out["deck_no"] = deck_no_;
    out["deck_type"] = deck_type_;
    out["deck_power"] = deck_power_;
    out["d_etc1"] = d_etc1_;
    out["d_etc2"] = d_etc2_;
    out["d_etc3"] = d_etc3_;
    return out;
}

nlohmann::ordered_json DeckSnapshot::ListToJson(const std::vector<p_deck>& decks) {
    // Starting from array() makes an empty deck list come out as [] rather than null.
    auto out = nlohmann::ordered_json::array();
    for (const auto& deck : decks) {
        out.push_back(DeckSnapshot(deck).ToJson());
    }
    return out;
}

p_team::p_team(const rows::Row& row)
    : team_id(row.Int("team_id")),
      reward_amount(row.Int("reward_amount")),
      buff_on(row.Int("buff_on") != 0) {}

p_main_unit ReadMainUnit(const rows::Row& row) {
    p_main_unit unit;
    unit.player_uid = row.Int("player_uid");
    unit.unit1_uid = row.Int("unit1_uid");
    unit.unit2_uid = row.Int("unit2_uid");
    unit.unit3_uid = row.Int("unit3_uid");
    unit.unit4_uid = row.Int("unit4_uid");
    unit.unit5_uid = row.Int("unit5_uid");
    unit.total_attack_point = row.Int("total_attack_point");
    return unit;
}
