// The sample check's rules over the skills: both walk the classes the battle and the skills register
// (the code's own lists) beside the shipped data, never a list of ids.
//   - SkillCarriers: every skill logic, passive and numbered equipment effect class has its master skill
//     row, with a level row for each of its levels, and stands on a carrier that fights: an enemy of a
//     field, a unit of a team file or of a development-server account (its master row's skills and
//     passives), a piece such a unit wears, or a unit the battle itself sets up.
//   - SkillValues: every level-row field that an effect of a skill reads as its duration holds a number
//     of turns or seconds, and every field read as a chance or as a share of a gauge or of max hp holds
//     a percent.
//   - UnitWeapons: every unit of the master data, of a team file or of a server reply (a row the server
//     fills from the request too), and every weapon piece, names a weapon kind of the battle's; a unit of
//     a master row names that row's.
//   - BranchValues: every branch field of the master data, a team file or a server reply (a unit's or a
//     piece's branch, a profile's unit branch, a supply's branch condition) holds one of the three class
//     branches the screens compare with (a piece's and a supply's may be 0, none).
#pragma once

#include "samplecheck/SampleCheck.h"

namespace samplecheck {

void SkillCarriers(const SampleWorld& world, Gaps& gaps);
void SkillValues(const SampleWorld& world, Gaps& gaps);
void UnitWeapons(const SampleWorld& world, Gaps& gaps);
void BranchValues(const SampleWorld& world, Gaps& gaps);

}  // namespace samplecheck
