/*
 * Converts between sample vectors and WAV files held whole in memory. Put and Get move
 * little-endian integers to and from a byte string; WriteWav lays a fixed header before the
 * samples, while ReadWav walks the chunks until it meets the data. Failures come back as text,
 * with the file's name.
 */
#include "tools/sound/Wav.h"

#include <fstream>
#include <iterator>

namespace sound {

namespace {

void Put(std::string& out, uint32_t v, int bytes) {
  // Lowest byte first: 44100 in four bytes is 44 AC 00 00 in hex.
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

uint32_t Get(const std::string& in, size_t at, int bytes) {
  uint32_t v = 0;
  // Without the unsigned char step a byte of 0x80 or more would be sign-extended where char is
  // signed. The caller makes sure that the bytes exist.
  for (int i = 0; i < bytes; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
  return v;
}

}  // namespace

outcome::Result<outcome::Done, std::string> WriteWav(const std::filesystem::path& file,
                                                     std::span<const int16_t> samples, int rate, int channels) {
  const uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
  std::string out = "RIFF";
  // The bytes after this field: 4 for WAVE, 24 for the format chunk, 8 for the data header, then
  // the samples.
  Put(out, 36 + bytes, 4);
  out += "WAVEfmt ";
  Put(out, 16, 4);
  Put(out, 1, 2);  // PCM
  Put(out, static_cast<uint32_t>(channels), 2);
  Put(out, static_cast<uint32_t>(rate), 4);
  Put(out, static_cast<uint32_t>(rate * channels * 2), 4);
  Put(out, static_cast<uint32_t>(channels * 2), 2);
  Put(out, 16, 2);
  out += "data";
  Put(out, bytes, 4);
  for (int16_t s : samples) Put(out, static_cast<uint16_t>(s), 2);
  std::ofstream f(file, std::ios::binary | std::ios::trunc);
  // flush brings a failed write to light before success is returned.
  if (!f || !f.write(out.data(), static_cast<std::streamsize>(out.size())) || !f.flush())
    return outcome::Fail("cannot write " + file.string());
  return outcome::Done{};
}

outcome::Result<Pcm16, std::string> ReadWav(const std::filesystem::path& file) {
  std::ifstream f(file, std::ios::binary);
  if (!f) return outcome::Fail("cannot read " + file.string());
  const std::string in((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  auto fail = [&](const std::string& why) { return outcome::Fail(file.string() + ": " + why); };
  if (in.size() < 12 || in.compare(0, 4, "RIFF") != 0 || in.compare(8, 4, "WAVE") != 0) return fail("not a WAV file");
  Pcm16 pcm;
  bool haveFormat = false;
  for (size_t at = 12; at + 8 <= in.size();) {
    const std::string id = in.substr(at, 4);
    // 64 bits keep body + size from wrapping for a size near 2^32.
    const uint64_t size = Get(in, at + 4, 4), body = at + 8;
    if (body + size > in.size()) return fail("chunk '" + id + "' runs past the end of the file");
    if (id == "fmt ") {
      if (size < 16) return fail("short format chunk");
      const uint32_t format = Get(in, body, 2), channels = Get(in, body + 2, 2), bits = Get(in, body + 14, 2);
      if (format != 1 || bits != 16) return fail("not 16-bit PCM");
      if (channels != 1 && channels != 2) return fail("not mono or stereo");
      pcm.channels = static_cast<int>(channels);
      pcm.rate = static_cast<int>(Get(in, body + 4, 4));
      if (pcm.rate <= 0) return fail("no sample rate");
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat) return fail("data before its format");
      // Drops a frame cut short: 10 bytes of stereo are 5 samples, of which 4 are kept.
      const size_t count = size / 2 / pcm.channels * pcm.channels;
      pcm.samples.resize(count);
      for (size_t i = 0; i < count; ++i) pcm.samples[i] = static_cast<int16_t>(Get(in, body + 2 * i, 2));
      return pcm;
    }
    // Chunks start on even offsets, so an odd size is followed by a pad byte.
    at = body + size + (size & 1);
  }
  return fail("no data chunk");
}

}  // namespace sound
