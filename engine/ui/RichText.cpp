#include "engine/ui/RichText.h"

namespace engine::RichText {

std::string Literal(std::string_view text) {
  // A closing tag inside the text is split across two literal sections, so it prints as typed.
  constexpr std::string_view kClose = "</noparse>";
  std::string out = "<noparse>";
  size_t from = 0;
  for (size_t at; (at = text.find(kClose, from)) != std::string_view::npos; from = at + kClose.size()) {
    out.append(text.substr(from, at - from));
    out.append("</no</noparse><noparse>parse>");
  }
  out.append(text.substr(from));
  out.append("</noparse>");
  return out;
}

}  // namespace engine::RichText
