/*
 * Fills a damage tally from a dictionary of texts and decides how two attribute codes match up.
 * SetFromDictionary reads its fields through IntOf and BoolOf, which both look the key up with
 * Entry and throw on what they cannot read. AttributeMatchupOf works on its two arguments alone
 * and does not touch the tally.
 */
#include "battle/units/DamageResult.h"

#include <charconv>
#include <stdexcept>

namespace {

const std::string& Entry(const std::map<std::string, std::string>& d, const char* key) {
    auto it = d.find(key);
    if (it == d.end())
        throw std::invalid_argument(std::string("DamageResult: missing key ") + key);
    return it->second;
}

int IntOf(const std::map<std::string, std::string>& d, const char* key) {
    const std::string& text = Entry(d, key);
    int out = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text must be a number that fits an int: "12a", " 12", "+12" and an empty text all
    // throw.
    if (ec != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument(std::string("DamageResult: not an integer at ") + key);
    return out;
}

bool BoolOf(const std::map<std::string, std::string>& d, const char* key) {
    const std::string& text = Entry(d, key);
    if (text == "True" || text == "true")
        return true;
    if (text == "False" || text == "false")
        return false;
    throw std::invalid_argument(std::string("DamageResult: not a boolean at ") + key);
}

constexpr int kEarth = 130101, kWater = 130102, kWind = 130103;

}  // namespace

void DamageResult::SetFromDictionary(const std::map<std::string, std::string>& d) {
    // Filled apart from the record, so a throw midway changes nothing.
    DamageResult read;
    read.value = static_cast<float>(IntOf(d, "value"));
    read.isCri = BoolOf(d, "isCri");
    read.isAttributeUp = BoolOf(d, "isAttributeUp");
    read.isAttributeDown = BoolOf(d, "isAttributeDown");
    read.isDodge = BoolOf(d, "isDodge");
    read.comboCount = IntOf(d, "comboCount");
    // These two have no key; without the carry-over the assignment below would reset them to
    // false.
    read.isBash = isBash;
    read.isMismatch = isMismatch;
    *this = read;
}

AttributeMatchup AttributeMatchupOf(int attacker, int defender) {
    if (attacker == defender || attacker == 0 || defender == 0)
        return AttributeMatchup::EQUAL;
    // 130101 against 130102 wins, against 130103 loses; another nonzero defender code also gives
    // LOSE.
    int beats = attacker == kEarth ? kWater : attacker == kWater ? kWind : attacker == kWind ? kEarth : 0;
    if (beats == 0)
        return AttributeMatchup::EQUAL;
    return defender == beats ? AttributeMatchup::WIN : AttributeMatchup::LOSE;
}
