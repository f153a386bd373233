// The small player records beside the owned units: decks, the deck form written into a request,
// and collection-book team progress. The representative units are the player data's p_main_unit.
#pragma once

#include <array>
#include <vector>

#include <nlohmann/json.hpp>

#include "boot/RowReader.h"
#include "data/player/InventoryRecords.h"  // p_main_unit, shared with the player data

struct p_deck {
    int player_uid = 0;
    std::array<int, 5> slot{};  // unit_uid per position, position 1 first; 0 is an empty position
    int deck_no = 0;
    int deck_type = 0;
    int deck_power = 0;
    int d_etc1 = 0;
    int d_etc2 = 0;
    int d_etc3 = 0;

    p_deck() = default;
    // A "p_deck" row with its five slots.
    explicit p_deck(const rows::Row& row);
    // A "deck" row of the deck loaders: four slots, the fifth stays 0.
    static p_deck FromDeckRow(const rows::Row& row);

    friend bool operator==(const p_deck&, const p_deck&) = default;
};

// A deck as written into a request; a copy, so later edits of the deck do not reach it.
class DeckSnapshot {
  public:
    explicit DeckSnapshot(const p_deck& deck)
        : player_uid_(deck.player_uid),
          slot_(deck.slot),
          deck_no_(deck.deck_no),
          deck_type_(deck.deck_type),
          deck_power_(deck.deck_power),
          d_etc1_(deck.d_etc1),
          d_etc2_(deck.d_etc2),
          d_etc3_(deck.d_etc3) {}

    int player_uid() const { return player_uid_; }
    const std::array<int, 5>& slot() const { return slot_; }
    int deck_no() const { return deck_no_; }
    int deck_type() const { return deck_type_; }
    int deck_power() const { return deck_power_; }
    int d_etc1() const { return d_etc1_; }
    int d_etc2() const { return d_etc2_; }
    int d_etc3() const { return d_etc3_; }

    // {"player_uid":..,"slot":[..],"deck_no":..,"deck_type":..,"deck_power":..,"d_etc1":..,..} in
    // this key order.
    nlohmann::ordered_json ToJson() const;
    static nlohmann::ordered_json ListToJson(const std::vector<p_deck>& decks);

  private:
    int player_uid_;
    std::array<int, 5> slot_;
    int deck_no_;
    int deck_type_;
    int deck_power_;
    int d_etc1_;
    int d_etc2_;
    int d_etc3_;
};

struct p_team {
    int team_id = 101;
    int reward_amount = 0;
    bool buff_on = false;

    p_team() = default;
    explicit p_team(const rows::Row& row);
};

// A "main_unit" row.
p_main_unit ReadMainUnit(const rows::Row& row);

struct CommonUtil {
    template <class Container>
    static bool ArrayContains(const Container* values, int value) {
        if (values == nullptr) {
            return false;
        }
        for (int element : *values) {
            if (element == value) {
                return true;
            }
        }
        return false;
    }
    template <class Container>
    static bool ArrayContains(const Container& values, int value) {
        return ArrayContains(&values, value);
    }
};
