/*
 * Writes samples with WriteWav and reads them back with ReadWav in mono and stereo, then damages
 * the bytes of a good file and checks that ReadWav's error names the reason. The fixture hands out
 * paths in a temporary directory that belongs to this process, made on first use and removed after
 * each test.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "tools/sound/Wav.h"

namespace {

namespace fs = std::filesystem;

class WavFiles : public testing::Test {
 protected:
  void TearDown() override { fs::remove_all(dir_); }
  // Returns the path whether or not it wrote anything. With no bytes the file is left as it is, so
  // the same call names an output for WriteWav, a file written earlier or one that does not exist.
  fs::path File(const std::string& name, const std::string& bytes = {}) {
    fs::create_directories(dir_);
    if (!bytes.empty()) std::ofstream(dir_ / name, std::ios::binary) << bytes;
    return dir_ / name;
  }
  fs::path dir_ = fs::temp_directory_path() / ("starwindow-wav-" + std::to_string(getpid()));
};

TEST_F(WavFiles, WhatIsWrittenReadsBackTheSame) {
  const std::vector<int16_t> samples{0, -1, 32767, -32768, 1234, -4321};
  for (int channels : {1, 2}) {
    const auto written = sound::WriteWav(File("a.wav"), samples, 22050, channels);
    ASSERT_TRUE(written) << written.error();
    const auto back = sound::ReadWav(File("a.wav"));
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(back->samples, samples);
    EXPECT_EQ(back->rate, 22050);
    EXPECT_EQ(back->channels, channels);
  }
}

TEST_F(WavFiles, MalformedFilesGiveAReason) {
  std::string good;
  {
    ASSERT_TRUE(sound::WriteWav(File("good.wav"), std::vector<int16_t>{1, 2, 3, 4}, 44100, 2));
    std::ifstream f(File("good.wav"), std::ios::binary);
    good.assign(std::istreambuf_iterator<char>(f), {});
  }
  std::string eightBit = good;
  // Offset 34 of the 44-byte header is the low byte of the bits per sample: 16 becomes 8.
  eightBit[34] = 8;
  std::string longData = good;
  // Offset 40 is the low byte of the data size. Four samples take 8 bytes, so a claim of 100
  // reaches beyond the file.
  longData[40] = 100;
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  };
  // Cutting at 36 bytes keeps the whole format chunk and stops just before the data chunk's tag.
  const Case cases[] = {
      {"text.wav", "hello, world", "not a WAV file"},
      {"eight.wav", eightBit, "not 16-bit PCM"},
      {"long.wav", longData, "runs past the end"},
      {"cut.wav", good.substr(0, 36), "no data chunk"},
  };
  for (const auto& c : cases) {
    const auto read = sound::ReadWav(File(c.name, c.bytes));
    ASSERT_FALSE(read) << c.name;
    EXPECT_NE(read.error().find(c.reason), std::string::npos) << c.name << ": " << read.error();
  }
  const auto missing = sound::ReadWav(File("missing.wav"));
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.error().find("cannot read"), std::string::npos) << missing.error();
}

}  // namespace
