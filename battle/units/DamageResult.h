// DamageResult: the tally of the current skill's hits on one unit (the unit's SkillDamageProp). The hit
// kind is decided at the first hit of a skill on a target; later hits reuse the flags and only raise
// comboCount. (What other documents call the graze mark is isMismatch.)
#pragma once

#include <map>
#include <string>

struct DamageResult {
    float value = 0;  // sum of the floored hits since the last reset
    bool isCri = false;
    bool isAttributeUp = false;    // only ever set from a dictionary
    bool isAttributeDown = false;  // only ever set from a dictionary
    bool isDodge = false;          // only ever set from a dictionary
    bool isBash = false;
    bool isMismatch = false;
    int comboCount = 0;

    void Clear() { *this = DamageResult(); }
    // Reads "value", "isCri", "isAttributeUp", "isAttributeDown", "isDodge" and "comboCount" from their
    // texts; a missing key or a text that does not convert throws std::invalid_argument and leaves the
    // record as it was.
    void SetFromDictionary(const std::map<std::string, std::string>& dictionary);
};

// The attribute matchup seen from the attacker.
enum class AttributeMatchup { LOSE = 0, EQUAL = 1, WIN = 2 };

// Earth beats water, water beats wind, wind beats earth; equal codes, a 0 on either side or an attacker
// code outside the three give EQUAL.
AttributeMatchup AttributeMatchupOf(int attackerAttribute, int defenderAttribute);
