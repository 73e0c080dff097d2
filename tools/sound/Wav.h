// 16-bit PCM WAV files, mono or stereo.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "outcome/Result.h"

namespace sound {

struct Pcm16 {
  std::vector<int16_t> samples;  // interleaved
  int rate = 44100;
  int channels = 2;
};

outcome::Result<outcome::Done, std::string> WriteWav(const std::filesystem::path& file,
                                                     std::span<const int16_t> samples, int rate, int channels);

// Fails with the reason unless the file is a well-formed 16-bit PCM WAV of one or two channels.
outcome::Result<Pcm16, std::string> ReadWav(const std::filesystem::path& file);

}  // namespace sound
