/*
 * Turns locale codes and SDL's platform string into fixed names. LanguageName lowers the case of
 * its input, cuts the language down to its first subtag, and looks that up in a table, with
 * Chinese handled apart because its name also depends on script or country.
 */
#include "engine/sdl/Locale.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace engine::sdl {

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  // std::tolower is undefined for negative values, which a plain char above 127 may have, hence
  // the cast.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Keys must be lower case to match. Several codes may share a name, as nb, nn and no do.
constexpr std::pair<std::string_view, std::string_view> kLanguages[] = {
    {"af", "Afrikaans"},  {"ar", "Arabic"},        {"be", "Belarusian"},    {"bg", "Bulgarian"},
    {"ca", "Catalan"},    {"cs", "Czech"},         {"da", "Danish"},        {"de", "German"},
    {"el", "Greek"},      {"en", "English"},       {"es", "Spanish"},       {"et", "Estonian"},
    {"eu", "Basque"},     {"fi", "Finnish"},       {"fo", "Faroese"},       {"fr", "French"},
    {"he", "Hebrew"},     {"hi", "Hindi"},         {"hu", "Hungarian"},     {"id", "Indonesian"},
    {"is", "Icelandic"},  {"it", "Italian"},       {"ja", "Japanese"},      {"ko", "Korean"},
    {"lt", "Lithuanian"}, {"lv", "Latvian"},       {"nb", "Norwegian"},     {"nl", "Dutch"},
    {"nn", "Norwegian"},  {"no", "Norwegian"},     {"pl", "Polish"},        {"pt", "Portuguese"},
    {"ro", "Romanian"},   {"ru", "Russian"},       {"sh", "SerboCroatian"}, {"sk", "Slovak"},
    {"sl", "Slovenian"},  {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"}, {"sv", "Swedish"},
    {"th", "Thai"},       {"tr", "Turkish"},       {"uk", "Ukrainian"},     {"vi", "Vietnamese"},
};

}  // namespace

std::string LanguageName(std::string_view language, std::string_view country) {
  const std::string lang = Lower(language), region = Lower(country);
  // "pt_BR" becomes "pt". Without a separator the whole string is kept, and an empty one ends as
  // "Unknown".
  const std::string code = lang.substr(0, lang.find_first_of("-_"));
  if (code == "zh") {
    if (lang.find("hant") != std::string::npos || region == "tw" || region == "hk" || region == "mo")
      return "ChineseTraditional";
    if (lang.find("hans") != std::string::npos || region == "cn" || region == "sg") return "ChineseSimplified";
    // Reached when neither script nor country decides, as with "zh" and no country.
    return "Chinese";
  }
  // Codes must match in full, so "fil" is not taken for "fi".
  for (const auto& [iso, name] : kLanguages)
    if (code == iso) return std::string(name);
  return "Unknown";
}

std::string PlatformName(std::string_view sdl) {
  if (sdl == "Mac OS X") return "macOS";
  return std::string(sdl);
}

}  // namespace engine::sdl
