/*
 * Runs one table of byte strings through both readings of UTF-8: the strict one, which gives no
 * length for malformed input, and the one for display, which puts U+FFFD in place of bad bytes.
 * Separate tests cover how NextCodePoint moves its index and where the encoded length changes.
 */
#include "textrules/Utf8.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace {

using textrules::DecodeUtf8;
using textrules::EncodeUtf8;
using textrules::Utf8Length;

struct Case {
  const char* name;
  std::string bytes;
  std::optional<size_t> strictLength;  // nullopt: malformed
  std::u32string shown;                // what display decoding makes of it
};

// Display decoding marks each bad byte, not each bad sequence: the cut-off pair e6 98 gives two
// marks and an encoded surrogate three. The NUL row passes explicit lengths so that the literals
// do not end early.
const Case kCases[] = {
    {"empty", "", 0, U""},
    {"ascii", "abc", 3, U"abc"},
    {"two_three_four_bytes", "\xc3\xa9\xe6\x98\x9f\xf0\x9f\x8e\x86", 3, U"é星🎆"},
    {"highest_code_point", "\xf4\x8f\xbf\xbf", 1, U"\U0010FFFF"},
    {"lone_continuation", "a\x80z", std::nullopt, U"a\uFFFDz"},
    {"truncated_at_end", "a\xe6\x98", std::nullopt, U"a\uFFFD\uFFFD"},
    {"truncated_before_ascii", "\xe6\x98z", std::nullopt, U"\uFFFD\uFFFDz"},
    {"overlong_slash", "\xc0\xaf", std::nullopt, U"\uFFFD\uFFFD"},
    {"overlong_three_bytes", "\xe0\x80\xaf", std::nullopt, U"\uFFFD\uFFFD\uFFFD"},
    {"surrogate", "\xed\xa0\x80", std::nullopt, U"\uFFFD\uFFFD\uFFFD"},
    {"above_unicode", "\xf4\x90\x80\x80", std::nullopt, U"\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"five_byte_lead", "\xf8\x88\x80\x80\x80", std::nullopt, U"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"nul_is_a_character", std::string("a\0b", 3), 3, std::u32string(U"a\0b", 3)},
};

class Utf8Cases : public testing::TestWithParam<Case> {};

TEST_P(Utf8Cases, StrictLengthAndShownDecodingAgree) {
  const Case& c = GetParam();
  EXPECT_EQ(Utf8Length(c.bytes), c.strictLength);
  EXPECT_EQ(DecodeUtf8(c.bytes), c.shown);
  // The count follows display decoding, so the malformed "a\x80z" counts as 3 although it has no
  // strict length.
  EXPECT_EQ(textrules::CountCodePoints(c.bytes), c.shown.size());
  // Malformed rows cannot make the round trip, because U+FFFD encodes to bytes of its own and not
  // to the ones it replaced.
  if (c.strictLength) {
    EXPECT_EQ(EncodeUtf8(DecodeUtf8(c.bytes)), c.bytes) << "well-formed text survives the round trip";
  }
}

INSTANTIATE_TEST_SUITE_P(Utf8, Utf8Cases, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The first character takes three bytes, so the index moves to 3. There an e6 followed by z is
// malformed and the index stays, so a caller that wants to go on must step forward itself.
TEST(Utf8, NextCodePointLeavesTheIndexOnAMalformedSequence) {
  const std::string text = "\xe6\x98\x9f\xe6z";
  size_t i = 0;
  EXPECT_EQ(textrules::NextCodePoint(text, i), U'星');
  EXPECT_EQ(i, 3u);
  EXPECT_EQ(textrules::NextCodePoint(text, i), std::nullopt);
  EXPECT_EQ(i, 3u);
}

// Covers both sides of each change in length: 0x7f is the last one-byte character and 0x80 the
// first of two bytes, then 0x7ff and 0x800, 0xffff and 0x10000, up to the highest code point.
TEST(Utf8, EncodesEachLengthAtItsBoundaries) {
  for (char32_t cp : {U'\x7f', U'\x80', U'\u07ff', U'\u0800', U'\uffff', U'\U00010000', U'\U0010ffff'}) {
    const std::string bytes = EncodeUtf8(std::u32string(1, cp));
    EXPECT_EQ(Utf8Length(bytes), 1u) << std::hex << static_cast<uint32_t>(cp);
    EXPECT_EQ(DecodeUtf8(bytes), std::u32string(1, cp));
  }
}

}  // namespace
