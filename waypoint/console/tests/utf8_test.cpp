#include "editor/utf8.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace waypoint::console::utf8 {
namespace {

// Every character beyond ASCII is written as a sequence that reads back as a sequence of the
// length its first byte gives, every byte fitting, and decodes to the same character.
TEST(Utf8, EveryCharacterRoundTrips) {
    for (char32_t c = 0x80; c <= 0x10ffff; ++c) {
        if (c >= 0xd800 && c <= 0xdfff) continue;  // surrogates are no characters
        char bytes[4];
        const std::size_t length = Encode(c, bytes);
        const auto* u = reinterpret_cast<const unsigned char*>(bytes);
        ASSERT_EQ(static_cast<std::size_t>(SequenceLength(u[0])), length)
            << std::hex << static_cast<unsigned>(c);
        for (std::size_t i = 1; i < length; ++i)
            ASSERT_TRUE(Continues(u[0], static_cast<int>(i), u[i]))
                << std::hex << static_cast<unsigned>(c);
        ASSERT_EQ(static_cast<unsigned>(Decode(u, static_cast<int>(length))),
                  static_cast<unsigned>(c))
            << std::hex << static_cast<unsigned>(c);
    }
}

TEST(Utf8, LengthsOfSequences) {
    char bytes[4];
    EXPECT_EQ(Encode(0x7f, bytes), 1u);
    EXPECT_EQ(Encode(0x80, bytes), 2u);
    EXPECT_EQ(Encode(0x7ff, bytes), 2u);
    EXPECT_EQ(Encode(0x800, bytes), 3u);
    EXPECT_EQ(Encode(0xffff, bytes), 3u);
    EXPECT_EQ(Encode(0x10000, bytes), 4u);
    EXPECT_EQ(Encode(0x10ffff, bytes), 4u);
}

// Byte vectors as a keyboard sends them: how far each is a well-formed sequence, and the
// character of those that are one. `valid` is the number of bytes that pass, from the lead on:
// the whole sequence, or up to the first byte that cannot continue it.
struct Vector {
    const char* what;
    std::vector<unsigned char> bytes;
    int valid;
    char32_t character;  // when the whole vector is one sequence
};

const Vector kVectors[] = {
    {"two bytes", {0xc3, 0xa9}, 2, 0xe9},
    {"three bytes", {0xe2, 0x82, 0xac}, 3, 0x20ac},
    {"four bytes", {0xf0, 0x9f, 0x98, 0x80}, 4, 0x1f600},
    {"the first of two bytes", {0xc2, 0x80}, 2, 0x80},
    {"the first of three bytes", {0xe0, 0xa0, 0x80}, 3, 0x800},
    {"the last before the surrogates", {0xed, 0x9f, 0xbf}, 3, 0xd7ff},
    {"the first after the surrogates", {0xee, 0x80, 0x80}, 3, 0xe000},
    {"the first of four bytes", {0xf0, 0x90, 0x80, 0x80}, 4, 0x10000},
    {"the last character", {0xf4, 0x8f, 0xbf, 0xbf}, 4, 0x10ffff},
    {"overlong two bytes (C0, C1 never lead)", {0xc0, 0xaf}, 0, 0},
    {"overlong two bytes of 127", {0xc1, 0xbf}, 0, 0},
    {"overlong three bytes", {0xe0, 0x80, 0xaf}, 1, 0},
    {"overlong three bytes at the top", {0xe0, 0x9f, 0xbf}, 1, 0},
    {"overlong four bytes", {0xf0, 0x8f, 0xbf, 0xbf}, 1, 0},
    {"the first surrogate", {0xed, 0xa0, 0x80}, 1, 0},
    {"the last surrogate", {0xed, 0xbf, 0xbf}, 1, 0},
    {"beyond U+10FFFF", {0xf4, 0x90, 0x80, 0x80}, 1, 0},
    {"leads beyond F4", {0xf5, 0x80, 0x80, 0x80}, 0, 0},
    {"FF", {0xff}, 0, 0},
    {"a continuation byte alone", {0x80}, 0, 0},
    {"truncated: a plain byte after the lead", {0xc3, 0x41}, 1, 0},
    {"truncated: a new lead after two of three", {0xe2, 0x82, 0xe2}, 2, 0},
    {"truncated: a plain byte after three of four", {0xf0, 0x9f, 0x98, 0x20}, 3, 0},
};

int ValidBytes(const std::vector<unsigned char>& bytes) {
    const int length = SequenceLength(bytes[0]);
    if (length == 1) return bytes[0] < 0x80 ? 1 : 0;
    for (int i = 1; i < length; ++i) {
        if (static_cast<std::size_t>(i) >= bytes.size() || !Continues(bytes[0], i, bytes[i]))
            return i;
    }
    return length;
}

TEST(Utf8, ByteVectors) {
    for (const Vector& v : kVectors) {
        SCOPED_TRACE(v.what);
        EXPECT_EQ(ValidBytes(v.bytes), v.valid);
        if (static_cast<std::size_t>(v.valid) != v.bytes.size()) continue;
        EXPECT_EQ(static_cast<unsigned>(Decode(v.bytes.data(), v.valid)),
                  static_cast<unsigned>(v.character));
        char encoded[4];
        const std::size_t length = Encode(v.character, encoded);
        EXPECT_EQ(std::string(encoded, length), std::string(v.bytes.begin(), v.bytes.end()));
    }
}

}  // namespace
}  // namespace waypoint::console::utf8
