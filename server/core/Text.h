// Checks on text that clients send: UTF-8 validity, length in code points, characters shown to other players
// (the rules the game shares), and the plain ASCII names of ids, keys and statistics.
#pragma once

#include <cstddef>
#include <string_view>

#include "textrules/ShownText.h"
#include "textrules/Utf8.h"

namespace backend {

using textrules::IsHiddenCharacter;
using textrules::IsShowableText;
using textrules::IsStorableText;
using textrules::Utf8Length;

// 1 .. maxLength characters, each an ASCII letter, digit, or one of `extra`.
bool IsAsciiName(std::string_view text, std::size_t maxLength, std::string_view extra);

}  // namespace backend
