// Costumes on the run's player: the master data lays out no costume, so every costume id a post names
// is unknown and refused (-1), and nothing of the player changes.
#include "devserver/Turn.h"

namespace devserver {

namespace {

std::optional<std::string> UnknownCostume(Turn&) {
    return "error";
}

void WearCostume(Turn&) {}

const Rule kCostumeRules[] = {
    {"api/Unit/ClickCostume", "data", WearCostume, nullptr, nullptr, UnknownCostume},
    {"api/Unit/UseCostumeEX", "data", WearCostume, nullptr, nullptr, UnknownCostume},
};

}  // namespace

std::span<const Rule> CostumeRules() {
    return kCostumeRules;
}

}  // namespace devserver
