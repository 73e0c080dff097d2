/*
 * Turns label markup into lines of styled runs in one left-to-right scan. Parser::Run cuts the
 * text into plain stretches and tag candidates: stretches go through Append, which splits lines,
 * to AppendRun, which merges equal styles, while candidates go to Apply, which changes the current
 * style or refuses. After a refusal only the '<' is taken as text and the scan resumes right
 * behind it. Size, colour and font have a stack each, so tags of different kinds may overlap
 * without nesting. Literal works the other way, wrapping text so that Parse applies no tag found
 * in it.
 */
#include "engine/ui/RichText.h"

namespace engine::RichText {

namespace {

constexpr std::string_view kNoparseOpen = "<noparse>";
constexpr std::string_view kNoparseClose = "</noparse>";
constexpr float kMaxSize = 1000;

// "value" or value, up to the end of the attribute.
std::optional<std::string_view> AttributeValue(std::string_view raw) {
  if (raw.size() >= 2 && (raw.front() == '"' || raw.front() == '\'')) {
    if (raw.back() != raw.front()) return std::nullopt;
    raw = raw.substr(1, raw.size() - 2);
  }
  // A lone quote character is too short for the branch above and is refused here, as are an empty
  // value and a stray quote or space.
  if (raw.empty() || raw.find_first_of("\"' ") != std::string_view::npos) return std::nullopt;
  return raw;
}

// Decimal digits with an optional fraction ("100", "12.5"), above 0 and at most kMaxSize.
std::optional<float> SizeValue(std::string_view raw) {
  double v = 0;
  double scale = 1;
  bool digits = false;
  bool fraction = false;
  for (const char c : raw) {
    if (c == '.' && !fraction) {
      fraction = true;
    } else if (c >= '0' && c <= '9') {
      digits = true;
      if (fraction) {
        scale /= 10;
        v += (c - '0') * scale;
      } else if (v <= kMaxSize) {
        // Digits are ignored once v has passed kMaxSize, so a long number cannot overflow and
        // still fails the range check: 99999 stops at 9999.
        v = v * 10 + (c - '0');
      }
    } else {
      return std::nullopt;
    }
  }
  const auto size = static_cast<float>(v);  // a fraction below float's range rounds to 0
  if (!digits || !(size > 0 && size <= kMaxSize)) return std::nullopt;
  return size;
}

// <font="ch" material="ch">: the font name, and nothing but a material attribute after it.
std::optional<std::string> FontValue(std::string_view args) {
  // The split ignores quotes, so a quoted name with a space in it is cut short, loses its closing
  // quote and is refused.
  const size_t space = args.find(' ');
  const auto name = AttributeValue(args.substr(0, space));
  if (!name) return std::nullopt;
  std::string_view rest = space == std::string_view::npos ? std::string_view{} : args.substr(space + 1);
  while (!rest.empty()) {
    const size_t next = rest.find(' ');
    const std::string_view attr = rest.substr(0, next);
    constexpr std::string_view kMaterial = "material=";
    if (!attr.starts_with(kMaterial) || !AttributeValue(attr.substr(kMaterial.size()))) return std::nullopt;
    // Skips exactly one space. With two in a row the next attr is empty and the whole tag is
    // refused.
    rest = next == std::string_view::npos ? std::string_view{} : rest.substr(next + 1);
  }
  return std::string(*name);
}

class Parser {
 public:
  explicit Parser(float baseSize) { style_.size = baseSize; }

  std::vector<Line> Run(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
      if (noparse_) {
        const size_t end = text.find(kNoparseClose, i);
        // Without a closing tag, end is npos and the count exceeds what is left, so substr takes
        // the rest of the text.
        Append(text.substr(i, end - i));
        if (end == std::string_view::npos) break;
        i = end + kNoparseClose.size();
        noparse_ = false;
        continue;
      }
      const size_t lt = text.find('<', i);
      Append(text.substr(i, lt - i));
      if (lt == std::string_view::npos) break;
      const size_t gt = text.find('>', lt + 1);
      const std::string_view inner =
          gt == std::string_view::npos ? std::string_view{} : text.substr(lt + 1, gt - lt - 1);
      // In "a<b<size=50>" the first candidate is "b<size=50". It holds another '<', so the first
      // '<' becomes text and the next pass finds the real tag.
      if (gt != std::string_view::npos && inner.find('<') == std::string_view::npos && Apply(inner)) {
        i = gt + 1;
      } else {
        Append("<");
        i = lt + 1;
      }
    }
    return std::move(lines_);
  }

 private:
  // Adds text in the current style; '\n' (or "\r\n") starts a new line.
  void Append(std::string_view text) {
    while (!text.empty()) {
      const size_t nl = text.find('\n');
      std::string_view part = text.substr(0, nl);
      if (nl != std::string_view::npos && part.ends_with('\r')) part.remove_suffix(1);
      AppendRun(part);
      if (nl == std::string_view::npos) break;
      lines_.emplace_back();
      text.remove_prefix(nl + 1);
    }
  }

  void AppendRun(std::string_view text) {
    // Adjacent tags produce empty stretches; dropping them keeps each run non-empty.
    if (text.empty()) return;
    Line& line = lines_.back();
    // The whole style is compared, so text after a tag that sets the value already in force joins
    // the previous run.
    if (!line.empty() && line.back().style == style_) {
      line.back().text.append(text);
    } else {
      line.push_back({std::string(text), style_});
    }
  }

  bool Apply(std::string_view tag) {
    if (tag == "noparse") {
      noparse_ = true;
      return true;
    }
    if (tag.starts_with('/')) return Close(tag.substr(1));
    const size_t eq = tag.find('=');
    if (eq == std::string_view::npos) return false;
    const std::string_view name = tag.substr(0, eq), value = tag.substr(eq + 1);
    if (name == "size") {
      const auto size = SizeValue(value);
      if (!size) return false;
      // The old value is pushed only once the new one has parsed: a refused tag is printed as text
      // and must leave the stack as it was.
      sizes_.push_back(style_.size);
      style_.size = *size;
      return true;
    }
    if (name == "color") {
      const auto hex = AttributeValue(value);
      const auto color = hex ? Color::Parse(*hex) : std::nullopt;
      if (!color) return false;
      colors_.push_back(style_.color);
      style_.color = color;
      return true;
    }
    if (name == "font") {
      auto font = FontValue(value);
      if (!font) return false;
      fonts_.push_back(style_.font);
      style_.font = std::move(*font);
      return true;
    }
    return false;
  }

  template <class T>
  static void Restore(std::vector<T>& stack, T& value) {
    if (stack.empty()) return;
    value = std::move(stack.back());
    stack.pop_back();
  }

  bool Close(std::string_view name) {
    if (name == "size")
      Restore(sizes_, style_.size);
    else if (name == "color")
      Restore(colors_, style_.color);
    else if (name == "font")
      Restore(fonts_, style_.font);
    else
      return name == "noparse";  // outside a literal section it closes nothing
    return true;
  }

  // Starts with one empty line, so back() is valid from the first AppendRun and empty text parses
  // to one line without runs.
  std::vector<Line> lines_{Line{}};
  Style style_;
  std::vector<float> sizes_;
  std::vector<std::optional<Color>> colors_;
  std::vector<std::string> fonts_;
  bool noparse_ = false;
};

}  // namespace

std::vector<Line> Parse(std::string_view text, float baseSize) { return Parser(baseSize).Run(text); }

std::string PlainText(const std::vector<Line>& lines) {
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) out.push_back('\n');
    for (const auto& run : lines[i]) out.append(run.text);
  }
  return out;
}

std::string Literal(std::string_view text) {
  // A closing tag inside the text is split across two literal sections, so it prints as typed.
  std::string out(kNoparseOpen);
  size_t from = 0;
  for (size_t at; (at = text.find(kNoparseClose, from)) != std::string_view::npos; from = at + kNoparseClose.size()) {
    out.append(text.substr(from, at - from));
    // Parse reads this as "</no", a close, an open and "parse>". The style does not change in
    // between, so the halves join into one run.
    out.append("</no</noparse><noparse>parse>");
  }
  out.append(text.substr(from));
  out.append(kNoparseClose);
  return out;
}

}  // namespace engine::RichText
