// The player's nickname as it is put into dialogue texts. The texts carry the labels' inline markup
// ("[rrggbb]", "[-]", "[b]"...) and the typewriter's units (a "[" runs to the next "]", a backslash to
// the next letter n), so a nickname's own square brackets and backslashes are written as their
// full-width forms: they show alike but can neither open a code nor swallow the text after them.
#pragma once

#include <string>
#include <string_view>

std::string DialogueSafeNickname(std::string_view nickname);
