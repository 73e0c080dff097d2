#include "text/Language.h"

namespace text {

std::optional<std::string_view> PlainFont(int sub) {
  return Pick({JP_FONT, JP_FONT, CH_FONT, CH_FONT2}, sub);
}

std::string_view InlineFontTag(int sub) {
  return Pick({"", "", "<font=\"ch\" material=\"ch\">", "<font=\"ch2\" material=\"ch2\">"}, sub).value_or("");
}

}  // namespace text
