// The kinds of damage numbers; the number widget colours itself by kind.
#pragma once

enum class DamageNumberKind : int { DAMAGE = 0, CRITICAL = 1, EVASION = 2, HEAL = 3, BASH = 4, MISMATCH = 5 };
