// The rich-text model of labels: <size=N>, <color=#rrggbb>, <font="ch" material="ch">, their closing tags,
// <noparse> for literal text, and line breaks.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"

namespace engine {

namespace RichText {

// Text a player typed, made safe to put inside a rich-text label: it prints exactly as typed.
std::string Literal(std::string_view text);

}  // namespace RichText

}  // namespace engine
