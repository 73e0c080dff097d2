// Any label text parses into well-formed lines, and any player text printed through Literal reads back as typed.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/ui/RichText.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

void CheckLines(const std::vector<engine::RichText::Line>& lines) {
  Require(!lines.empty());
  for (const auto& line : lines)
    for (size_t i = 0; i < line.size(); ++i) {
      const auto& run = line[i];
      Require(!run.text.empty());
      Require(run.text.find('\n') == std::string::npos);
      Require(run.style.size > 0 && run.style.size <= 1000);
      Require(i == 0 || !(line[i - 1].style == run.style));
    }
}

// A typed "\r\n" reads back as a plain line break.
std::string WithoutCrBeforeLf(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out.push_back(text[i]);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckLines(engine::RichText::Parse(text, 36));
  const auto literal = engine::RichText::Parse(engine::RichText::Literal(text), 36);
  CheckLines(literal);
  Require(engine::RichText::PlainText(literal) == WithoutCrBeforeLf(text));
  for (const auto& line : literal)
    for (const auto& run : line) Require(run.style == engine::RichText::Style{36, std::nullopt, ""});
  return 0;
}
