/*
 * Both captions come straight from Pick; the views stay valid because they point at string
 * literals.
 */
#include "text/HintTexts.h"

#include "text/Language.h"

namespace text {

std::optional<std::string_view> HintCaption(int sub) { return Pick({"ヒント", "Hint", "提示", "提示"}, sub); }

std::optional<std::string_view> HintThinking(int sub) {
  return Pick({"考え中…", "Thinking…", "思考中…", "思考中…"}, sub);
}

}  // namespace text
