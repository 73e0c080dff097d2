#include "scenes/sound/CueRecipes.h"

#include <cctype>
#include <charconv>
#include <cstdlib>

namespace scenes::sound {

namespace {

using engine::audio::Synthesis;
using engine::audio::synth::Note;
using engine::audio::synth::Recipe;
using engine::audio::synth::Voice;

// "C4" is MIDI 60; sharps with '#', flats with 'b'.
float Pitch(std::string_view name) {
  static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  int semitone = kSemitone[std::toupper(static_cast<unsigned char>(name[0])) - 'A'];
  size_t i = 1;
  if (i < name.size() && name[i] == '#')
    ++semitone, ++i;
  else if (i < name.size() && name[i] == 'b')
    --semitone, ++i;
  int octave = 4;
  std::from_chars(name.data() + i, name.data() + name.size(), octave);
  return static_cast<float>(12 * (octave + 1) + semitone);
}

std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '|' || text[i] == '\n')) ++i;
    const size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '|' && text[i] != '\n') ++i;
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

// Pairs of pitch (or chord "C4+E4", or rest "r") and length in beats, from `startBeat` on. Returns the beats used.
float Score(std::vector<Note>& notes, std::string_view score, float bpm, float startBeat, Voice voice, float velocity,
            float pan = 0) {
  const float beat = 60 / bpm;
  const auto words = Words(score);
  float at = startBeat;
  for (size_t i = 0; i + 1 < words.size(); i += 2) {
    const float beats = std::strtof(std::string(words[i + 1]).c_str(), nullptr);
    std::string_view chord = words[i];
    if (chord != "r") {
      while (!chord.empty()) {
        const size_t plus = chord.find('+');
        notes.push_back({at * beat, beats * beat, Pitch(chord.substr(0, plus)), velocity, voice, pan});
        chord = plus == std::string_view::npos ? std::string_view{} : chord.substr(plus + 1);
      }
    }
    at += beats;
  }
  return at - startBeat;
}

// Moves every note from `first` on by `semitones`.
void Transpose(std::vector<Note>& notes, size_t first, float semitones) {
  for (size_t i = first; i < notes.size(); ++i) notes[i].pitch += semitones;
}

Recipe Effect(float seconds, float reverb, float gain, std::vector<Note> notes) {
  return {seconds, false, reverb, gain, std::move(notes)};
}

// --- background tracks

// Title: a music-box waltz in C major pentatonic over a soft pad.
CueRecipe Title() {
  constexpr float bpm = 100;
  std::vector<Note> n;
  Score(n,
        "E5 1 G5 1 C6 1 | A5 2 G5 1 | A5 1 C6 1 A5 1 | G5 2 D5 1 |"
        "E5 1 G5 1 C6 1 | E6 2 D6 1 | C6 1 A5 1 G5 1 | G5 3 |"
        "A5 1 C6 1 E6 1 | D6 1.5 C6 .5 A5 1 | G5 1 E5 1 G5 1 | D5 2 G5 1 |"
        "A5 1 C6 1 D6 1 | E6 1 D6 1 G5 1 | C6 1.5 D6 .5 E6 1 | C6 3",
        bpm, 0, Voice::MusicBox, 0.5f, 0.15f);
  const char* chords[] = {"C", "Am", "F", "G", "C", "Am", "F", "G", "Am", "F", "C", "G", "F", "G", "C", "C"};
  for (int bar = 0; bar < 16; ++bar) {
    const std::string c = chords[bar];
    // Oom-pah-pah on the music box, an octave below the tune.
    const char* pattern = c == "C"    ? "C4 1 E4+G4 1 E4+G4 1"
                          : c == "Am" ? "A3 1 C4+E4 1 C4+E4 1"
                          : c == "F"  ? "F3 1 A3+C4 1 A3+C4 1"
                                      : "G3 1 B3+D4 1 B3+D4 1";
    Score(n, pattern, bpm, bar * 3.0f, Voice::MusicBox, 0.22f, -0.2f);
    const char* pad = c == "C" ? "C4+E4+G4 3" : c == "Am" ? "A3+C4+E4 3" : c == "F" ? "F3+A3+C4 3" : "G3+B3+D4 3";
    Score(n, pad, bpm, bar * 3.0f, Voice::Pad, 0.07f);
  }
  return {"BGM/Tittle", {16 * 3 * 60 / bpm, true, 0.22f, 0.46f, std::move(n)}, bpm, 3};
}

// Game: koto-like plucks in the yo scale over a soft pad, calm enough to think over.
CueRecipe Game() {
  constexpr float bpm = 96;
  std::vector<Note> n;
  Score(n,
        "B4 1 D5 1 E5 1.5 D5 .5 | B4 2 A4 1 r 1 | G4 1 A4 1 B4 1 D5 1 | E5 3 r 1 |"
        "G5 1.5 E5 .5 D5 1 E5 1 | D5 1 B4 1 G4 2 | A4 1 B4 .5 A4 .5 E4 1 D4 1 | A4 3 r 1 |"
        "D5 1 E5 1 G5 1.5 E5 .5 | D5 2 B4 1 r 1 | E5 1 D5 1 B4 1 A4 1 | B4 3 r 1 |"
        "E5 1 G5 1 A5 1.5 G5 .5 | E5 1 D5 1 B4 2 | A4 1 B4 1 D5 1 E5 1 | D5 3 r 1",
        bpm, 0, Voice::Pluck, 0.55f, 0.2f);
  struct Harmony {
    const char* ostinato;
    const char* pad;
  };
  const Harmony g{"G3 1 D4 .5 G4 .5 A4 1 D4 1", "G3+B3+D4+A4 8"};
  const Harmony em{"E3 1 B3 .5 E4 .5 G4 1 B3 1", "E3+G3+B3+D4 8"};
  const Harmony c{"C3 1 G3 .5 C4 .5 D4 1 G3 1", "C3+G3+B3+E4 8"};
  const Harmony d{"D3 1 A3 .5 D4 .5 E4 1 A3 1", "D3+A3+D4+E4 8"};
  const Harmony* plan[] = {&g, &em, &c, &d, &g, &em, &c, &d};
  for (int pair = 0; pair < 8; ++pair) {
    for (int bar = 0; bar < 2; ++bar)
      Score(n, plan[pair]->ostinato, bpm, (pair * 2 + bar) * 4.0f, Voice::Pluck, 0.25f, -0.3f);
    Score(n, plan[pair]->pad, bpm, pair * 8.0f, Voice::Pad, 0.12f);
  }
  return {"BGM/game", {16 * 4 * 60 / bpm, true, 0.25f, 0.785f, std::move(n)}, bpm, 4, Synthesis::WhenPlayed};
}

// Create mode: light and playful, in F on a wooden mallet high over a bouncing bass and a shaker.
CueRecipe Create() {
  constexpr float bpm = 116;
  constexpr float kKey = 5;  // written in C, played in F
  std::vector<Note> n;
  Score(n,
        "E5 .5 G5 .5 r .5 G5 .5 A5 .5 G5 .5 E5 1 | D5 .5 E5 .5 G5 1 r 2 |"
        "A5 .5 C6 .5 r .5 A5 .5 G5 1 E5 1 | D5 .5 E5 .5 D5 .5 C5 .5 D5 2 |"
        "C5 .5 E5 .5 A5 1 G5 .5 E5 .5 C5 1 | D5 .5 E5 .5 C5 1 r 2 |"
        "C6 .5 A5 .5 G5 .5 A5 .5 C6 1 A5 1 | G5 2 D5 1 r 1 |"
        "E5 .5 G5 .5 r .5 G5 .5 A5 .5 G5 .5 E5 1 | G5 .5 A5 .5 C6 1 r 2 |"
        "A5 .5 C6 .5 r .5 D6 .5 C6 1 A5 1 | G5 .5 A5 .5 G5 .5 E5 .5 C5 2 |"
        "E5 .5 A5 .5 C6 1 A5 .5 G5 .5 E5 1 | D5 .5 G5 .5 D6 1 r 2 |"
        "C6 .5 G5 .5 E5 .5 G5 .5 C6 1 E6 1 | C6 2 r 2",
        bpm, 0, Voice::Mallet, 0.45f, 0.15f);
  const char* roots[] = {"C", "C", "F", "G", "A", "A", "F", "G", "C", "C", "F", "F", "A", "G", "C", "C"};
  for (int bar = 0; bar < 16; ++bar) {
    const std::string r = roots[bar];
    const char* bass = r == "C"   ? "C3 .5 r .5 C3 .5 G2 .5 r .5 C4 .5 G3 .5 r .5"
                       : r == "F" ? "F2 .5 r .5 F2 .5 C3 .5 r .5 F3 .5 C3 .5 r .5"
                       : r == "G" ? "G2 .5 r .5 G2 .5 D3 .5 r .5 G3 .5 D3 .5 r .5"
                                  : "A2 .5 r .5 A2 .5 E3 .5 r .5 A3 .5 E3 .5 r .5";
    Score(n, bass, bpm, bar * 4.0f, Voice::Bass, 0.22f, -0.1f);
  }
  Transpose(n, 0, kKey);
  for (int bar = 0; bar < 16; ++bar)
    Score(n, "r .5 C8 .5 r .5 C8 .5 r .5 C8 .5 r .5 C8 .5", bpm, bar * 4.0f, Voice::Shaker, 0.16f, 0.35f);
  return {"BGM/criate", {16 * 4 * 60 / bpm, true, 0.18f, 0.6f, std::move(n)}, bpm, 4, Synthesis::WhenPlayed};
}

// --- effects

std::vector<CueRecipe> Build() {
  std::vector<CueRecipe> cues{Title(), Game(), Create()};
  auto add = [&](const char* path, Recipe r) { cues.push_back({path, std::move(r), 0, 0}); };
  // A rising fifth: the everyday "yes".
  add("SE/kettei", Effect(1.0f, 0.2f, 0.45f,
                          {{0, 0.15f, 79, 0.8f, Voice::Chime, -0.1f}, {0.08f, 0.3f, 86, 0.9f, Voice::Chime, 0.1f}}));
  // Three bright steps up the pentatonic scale.
  add("SE/decision9", Effect(1.1f, 0.2f, 0.34f,
                             {{0, 0.1f, 84, 0.7f, Voice::Chime, -0.2f},
                              {0.06f, 0.1f, 88, 0.75f, Voice::Chime, 0},
                              {0.12f, 0.3f, 91, 0.9f, Voice::Chime, 0.2f}}));
  add("SE/sw1", Effect(0.12f, 0.05f, 1.2f, {{0, 0.1f, 96, 1, Voice::Tick, 0}}));
  add("SE/sw2",
      Effect(0.16f, 0.05f, 0.9f, {{0, 0.06f, 98, 0.9f, Voice::Tick, -0.1f}, {0.05f, 0.1f, 103, 1, Voice::Tick, 0.1f}}));
  add("SE/kaisyu", Effect(0.3f, 0.1f, 1.25f, {{0, 0.28f, 72, 1, Voice::Pop, 0}}));
  // Nothing left: a soft double knock, low, with a wooden click on each knock that a phone's speaker can play.
  add("SE/none", Effect(0.34f, 0.08f, 0.62f,
                        {{0, 0.1f, 50, 0.9f, Voice::Thump, 0},
                         {0, 0.08f, 69, 0.8f, Voice::Mallet, 0},
                         {0.13f, 0.1f, 46, 0.8f, Voice::Thump, 0},
                         {0.13f, 0.08f, 65, 0.7f, Voice::Mallet, 0}}));
  add("SE/nyu", Effect(0.55f, 0.1f, 0.7f, {{0, 0.55f, 62, 1, Voice::Boing, 0}}));
  // The throw: a puff of air and a small lift.
  add("SE/set", Effect(0.5f, 0.15f, 1.05f,
                       {{0, 0.35f, 67, 0.6f, Voice::Whoosh, 0.1f}, {0.02f, 0.12f, 81, 0.35f, Voice::Chime, 0}}));
  // The boards spring in: a low thump with a wooden knock on top that a phone's speaker can play.
  add("SE/basi", Effect(0.4f, 0.12f, 0.7f,
                        {{0, 0.3f, 55, 1, Voice::Thump, 0},
                         {0, 0.25f, 72, 0.4f, Voice::Whoosh, 0},
                         {0, 0.08f, 74, 0.7f, Voice::Mallet, 0}}));
  // Both start as the camera reaches the mortar, half a second into the launch; their notes fall on what the
  // launch shows: the shell leaves the mortar at 1.48 s and rises for a second, bursts at 2.5 s, and the pattern
  // blooms at 3.25 s. The whistle stays well under the burst it leads up to, on a phone's speaker too.
  add("SE/fire0",
      Effect(2.1f, 0.2f, 0.22f, {{0.98f, 0.3f, 50, 0.5f, Voice::Thump, 0}, {0.98f, 1.0f, 78, 1, Voice::Whistle, 0}}));
  // A small pop as the shell opens, the boom of the bloom, then crackles fade out on both sides.
  add("SE/hanabi", Effect(4.5f, 0.25f, 0.785f,
                          {{2.0f, 0.3f, 52, 0.4f, Voice::Thump, 0},
                           {2.75f, 1.5f, 40, 0.7f, Voice::Boom, 0},
                           {2.95f, 1.35f, 60, 1, Voice::Crackle, -0.6f},
                           {3.03f, 1.3f, 61, 1, Voice::Crackle, 0.6f},
                           {3.1f, 1.2f, 62, 0.9f, Voice::Crackle, -0.2f},
                           {3.15f, 1.15f, 63, 0.9f, Voice::Crackle, 0.25f}}));
  // Verdicts: a soft chord for any result, a fanfare for a clear, a falling phrase otherwise.
  add("SE/end", Effect(1.8f, 0.25f, 0.22f,
                       {{0, 0.3f, 72, 0.7f, Voice::Chime, -0.3f},
                        {0.07f, 0.3f, 76, 0.7f, Voice::Chime, -0.1f},
                        {0.14f, 0.3f, 79, 0.7f, Voice::Chime, 0.1f},
                        {0.21f, 0.6f, 84, 0.8f, Voice::Chime, 0.3f}}));
  std::vector<Note> fanfare{
      {0, 0.13f, 67, 0.7f, Voice::Brass, -0.2f},     {0.15f, 0.13f, 72, 0.75f, Voice::Brass, -0.1f},
      {0.3f, 0.13f, 76, 0.8f, Voice::Brass, 0.1f},   {0.45f, 1.1f, 79, 0.8f, Voice::Brass, 0.2f},
      {0.45f, 1.1f, 72, 0.55f, Voice::Brass, -0.3f}, {0.45f, 1.1f, 76, 0.5f, Voice::Brass, 0},
      {0.5f, 0.2f, 96, 0.35f, Voice::Chime, 0.5f},   {0.62f, 0.2f, 100, 0.3f, Voice::Chime, -0.5f},
      {0.74f, 0.3f, 103, 0.3f, Voice::Chime, 0.4f}};
  add("SE/end_cool", Effect(2.4f, 0.25f, 0.42f, std::move(fanfare)));
  std::vector<Note> falling;
  Score(falling, "E5 1 D5 1 C5 1 A4 1 G4 3", 270, 0, Voice::MusicBox, 0.6f);
  add("SE/end_dame", Effect(2.4f, 0.25f, 0.64f, std::move(falling)));
  return cues;
}

}  // namespace

const std::vector<CueRecipe>& CueRecipes() {
  static const std::vector<CueRecipe> cues = Build();
  return cues;
}

const CueRecipe* FindCueRecipe(std::string_view path) {
  for (const auto& cue : CueRecipes())
    if (cue.path == path) return &cue;
  return nullptr;
}

void AddCueRecipes(engine::audio::CueLibrary& library) {
  for (const auto& cue : CueRecipes()) library.Register(cue.path, cue.recipe, cue.when);
}

}  // namespace scenes::sound
