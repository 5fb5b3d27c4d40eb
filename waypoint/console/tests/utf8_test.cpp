#include "editor/utf8.hpp"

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

}  // namespace
}  // namespace waypoint::console::utf8
