// PrintName in each display form, on names that hold controls, C1 characters and malformed
// UTF-8, compared byte for byte.
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "output_capture.hpp"
#include "standing.hpp"

namespace {

std::string Shown(const std::string& name, std::int16_t display) {
    OutputCapture capture;
    PrintName(name.c_str(), display);
    return capture.Text();
}

TEST(NameDisplay, Forms) {
    struct Case {
        std::string name;
        std::int16_t display;
        std::string shown;
    };
    const Case cases[] = {
        // As read: every byte, controls included.
        {"\x1b]2;\x7f\x9b\n", kNameAsRead, "\x1b]2;\x7f\x9b\n"},
        // Every form shows the C0 controls but the line feed, and DEL.
        {"\x01\x1b\x1f\x7f\n", kNameOnTerminal, "^A^[^_^?\n"},
        {"\x01\x1b\x1f\x7f\n", kNameOnEightBitTerminal, "^A^[^_^?\n"},
        {"\x01\x1b\x1f\x7f\n", kNameOnUtf8Terminal, "^A^[^_^?\n"},
        // A console whose code page has letters at 0x80-0x9F leaves them.
        {"\x82\x9b\xa0", kNameOnTerminal, "\x82\x9b\xa0"},
        // An 8-bit character set: 0x80-0x9F are the C1 controls, 0xA0 on are characters.
        {"\x80\x9b\x9f\xa0\xff", kNameOnEightBitTerminal, "M-^@M-^[M-^_\xa0\xff"},
        // UTF-8: U+0080 to U+009F are C1 controls, both bytes shown (U+009F, the last of them,
        // too); U+00A0, U+20AC and an emoji pass whole.
        {"\xc2\x85\xc2\x9b", kNameOnUtf8Terminal, "M-BM-^EM-BM-^["},
        {"\xc2\x80\xc2\x9f", kNameOnUtf8Terminal, "M-BM-^@M-BM-^_"},
        {"\xc2\xa0\xe2\x82\xac", kNameOnUtf8Terminal, "\xc2\xa0\xe2\x82\xac"},
        {"\xf0\x9f\x98\x80", kNameOnUtf8Terminal, "\xf0\x9f\x98\x80"},
        // Malformed UTF-8 is taken byte by byte: an overlong CSI, an overlong NUL in three
        // bytes, a surrogate, a sequence cut short, a loose continuation byte, a code point past
        // U+10FFFF.
        {"\xc0\x9b", kNameOnUtf8Terminal, "\xc0M-^["},
        {"a\xe0\x80\x80"
         "b",
         kNameOnUtf8Terminal, "a\xe0M-^@M-^@b"},
        {"\xed\xa0\x80", kNameOnUtf8Terminal, "\xed\xa0M-^@"},
        {"\xe2\x82", kNameOnUtf8Terminal, "\xe2M-^B"},
        {"A\x9b"
         "B",
         kNameOnUtf8Terminal, "AM-^[B"},
        {"\xf4\x90\x80\x80", kNameOnUtf8Terminal, "\xf4M-^PM-^@M-^@"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.name) + " in form " + std::to_string(c.display));
        EXPECT_EQ(Shown(c.name, c.display), c.shown);
    }
}

TEST(NameDisplay, CommanderNameToAFileAsRead) {
    // The unit tests' output is a file: the name's controls go out as read.
    const std::string name = "\x1b]2;PWN";
    sCommanderName[name.copy(sCommanderName, 8)] = '\0';
    OutputCapture capture;
    PrintCommanderName();
    EXPECT_EQ(capture.Text(), name);
}

}  // namespace
