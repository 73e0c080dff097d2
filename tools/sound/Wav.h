// 16-bit PCM WAV files, mono or stereo.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace sound {

struct Pcm16 {
  std::vector<int16_t> samples;  // interleaved
  int rate = 44100;
  int channels = 2;
};

// False with a reason in `error` when the file cannot be written.
bool WriteWav(const std::filesystem::path& file, std::span<const int16_t> samples, int rate, int channels,
              std::string& error);

// Empty with a reason in `error` unless the file is a well-formed 16-bit PCM WAV of one or two channels.
std::optional<Pcm16> ReadWav(const std::filesystem::path& file, std::string& error);

}  // namespace sound
