/*
 * Runs one of three commands over a folder of cue WAV files. Render writes the files from the cue
 * recipes; Report and Mixes read such a folder back through ReadFolder, which turns each file name
 * into a cue path again. That path is the key to the recipe, where IsLoop finds whether the sound
 * repeats. Results go to out, errors to err, and each command returns its exit code.
 */
#include "tools/sound/Commands.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iomanip>
#include <ostream>
#include <sstream>

#include "scenes/sound/CueRecipes.h"
#include "tools/sound/Loudness.h"
#include "tools/sound/Mix.h"
#include "tools/sound/Render.h"
#include "tools/sound/Wav.h"

namespace sound {

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "usage: starwindow-sound render DIR    one 16-bit 44.1 kHz stereo WAV per cue at volume 1, as the game plays it\n"
    "       starwindow-sound report DIR    loudness, true peak and largest sample step of every WAV in DIR\n"
    "       starwindow-sound mixes DIR     samples that clip when the cues in DIR play together at full volume,\n"
    "                                      with and without the master bus\n";

// "SE/hanabi" <-> "SE_hanabi.wav": the first '_' of a file name stands for the '/'.
std::string FileName(std::string path) {
  std::replace(path.begin(), path.end(), '/', '_');
  return path + ".wav";
}

// Only the first '_' turns back into '/', so "SE_end_cool.wav" gives "SE/end_cool". The round trip
// with FileName needs a path with one '/' and no '_' before it.
std::string CuePath(const fs::path& file) {
  std::string name = file.stem().string();
  if (const size_t bar = name.find('_'); bar != std::string::npos) name[bar] = '/';
  return name;
}

int Render(const fs::path& dir, std::ostream& out, std::ostream& err) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    err << "starwindow-sound: cannot create " << dir.string() << ": " << ec.message() << "\n";
    return 1;
  }
  // The first failure ends the run; files written before it stay, and their names are already
  // printed.
  for (const auto& cue : scenes::sound::CueRecipes()) {
    const auto written = WriteWav(dir / FileName(cue.path), RenderCue(cue.recipe), kRenderRate, 2);
    if (!written) {
      err << "starwindow-sound: " << written.error() << "\n";
      return 1;
    }
    out << FileName(cue.path) << "\n";
  }
  return 0;
}

std::string Figure(double v, int precision) {
  // Silence measures as -infinity, which has no digits to round.
  if (std::isinf(v)) return "-inf";
  std::ostringstream s;
  s << std::fixed << std::setprecision(precision) << v;
  return s.str();
}

// The WAV files of a folder in name order, each with its cue path; false when the folder cannot be read.
bool ReadFolder(const fs::path& dir, std::vector<std::pair<std::string, Pcm16>>& sounds, std::ostream& err) {
  std::error_code ec;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(dir, ec))
    if (entry.path().extension() == ".wav") files.push_back(entry.path());
  if (ec) {
    err << "starwindow-sound: cannot read " << dir.string() << ": " << ec.message() << "\n";
    return false;
  }
  // Directory order is unspecified; sorting keeps reports of the same folder comparable.
  std::sort(files.begin(), files.end());
  bool ok = true;
  // A bad file is reported and skipped, so the rest still get measured while the false result
  // turns the exit code to 1.
  for (const auto& file : files) {
    auto pcm = ReadWav(file);
    if (pcm)
      sounds.emplace_back(CuePath(file), std::move(*pcm));
    else
      err << "starwindow-sound: " << pcm.error() << "\n", ok = false;
  }
  return ok;
}

bool IsLoop(const std::string& cue) {
  const auto* recipe = scenes::sound::FindCueRecipe(cue);
  // A cue without a recipe counts as a one-shot.
  return recipe && recipe->recipe.loop;
}

int Report(const fs::path& dir, std::ostream& out, std::ostream& err) {
  std::vector<std::pair<std::string, Pcm16>> sounds;
  const bool ok = ReadFolder(dir, sounds, err);
  // setw holds for the next item only, left and right until changed, so each column sets its own
  // width.
  out << std::left << std::setw(16) << "cue" << std::right << std::setw(11) << "loudest" << std::setw(12)
      << "integrated" << std::setw(11) << "phone" << std::setw(11) << "true peak" << std::setw(8) << "step"
      << "\n"
      << std::left << std::setw(16) << "" << std::right << std::setw(11) << "400ms LUFS" << std::setw(12) << "LUFS"
      << std::setw(11) << "400ms LUFS" << std::setw(11) << "dBTP" << std::setw(8) << ""
      << "\n";
  for (const auto& [cue, pcm] : sounds) {
    const Stereo sound = ToStereo(pcm);
    const Levels levels = Measure(sound, IsLoop(cue));
    out << std::left << std::setw(16) << cue << std::right << std::setw(11) << Figure(levels.momentaryMax, 1)
        << std::setw(12) << Figure(levels.integrated, 1) << std::setw(11) << Figure(MomentaryMax(PhoneBand(sound)), 1)
        << std::setw(11) << Figure(levels.truePeak, 2) << std::setw(8) << Figure(levels.largestStep, 3) << "\n";
  }
  return ok ? 0 : 1;
}

int Mixes(const fs::path& dir, std::ostream& out, std::ostream& err) {
  std::vector<std::pair<std::string, Pcm16>> files;
  const bool ok = ReadFolder(dir, files, err);
  Sounds sounds;
  for (auto& [cue, pcm] : files) {
    // Mix reads the samples as 44.1 kHz stereo without converting, so other formats end the
    // command here; Report converts through ToStereo instead.
    if (pcm.channels != 2 || pcm.rate != kRenderRate) {
      err << "starwindow-sound: " << cue << " is not 44.1 kHz stereo\n";
      return 1;
    }
    // The samples are moved out of files, which is not read again.
    sounds[cue] = {std::move(pcm.samples), IsLoop(cue)};
  }
  ReportWorstMixes(sounds, out);
  return ok ? 0 : 1;
}

}  // namespace

int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() == 2 && args[0] == "render") return Render(args[1], out, err);
  if (args.size() == 2 && args[0] == "report") return Report(args[1], out, err);
  if (args.size() == 2 && args[0] == "mixes") return Mixes(args[1], out, err);
  err << kUsage;
  return 2;
}

}  // namespace sound
