// The family name of every face in an OpenType font file or collection (.otf, .ttf, .ttc), read from the
// files' name tables without opening a face: the fonts pick their faces by name before opening any.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine::sdl {

// One entry per face, in the file's order; the typographic family when a face has one, else its family. Empty
// when the file cannot be read or is not OpenType; a face without a readable name gets "".
std::vector<std::string> FaceFamilies(const std::filesystem::path& file);

}  // namespace engine::sdl
