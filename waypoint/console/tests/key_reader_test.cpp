/*
 * Feeds scripted bytes to KeyReader and compares the keys it makes with tables. A ScriptedBytes
 * source hands over one burst for each waiting read, Keys runs a fresh reader over it until the
 * input ends, and the tests differ in the interrupt character and the InputForm they pass. The
 * bounds between bursts stand for pauses in time, so where a table splits its strings decides
 * whether bytes can join into one key. The last two tests call ReadKey themselves, because their
 * source ends in an interrupt and never reports the end of input.
 */
#include "editor/key_reader.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "read_keys.hpp"

namespace waypoint::console {
namespace {

// Bytes in bursts: the bytes of one burst arrive together, as a terminal sends them; a brief
// read at the end of a burst finds nothing yet. After the last burst comes the end of input, or
// an interrupt if `interrupt_at_end` is set.
class ScriptedBytes final : public ByteSource {
public:
    ScriptedBytes(std::vector<std::string> bursts, bool interrupt_at_end = false)
        : bursts_(std::move(bursts)), interrupt_at_end_(interrupt_at_end) {}

    // The rest of the burst being read, or the next burst.
    Run Read(Wait wait) override {
        // A burst is left only when a waiting read follows it, so a brief read can be repeated
        // without moving on. read_ is false just until the first burst is given, and that one goes
        // to either kind of read.
        if (burst_ < bursts_.size() && read_) {
            if (wait == Wait::kBriefly) return {Run::What::kNothingYet};
            ++burst_;
        }
        // Empty bursts are passed over, so a run of kBytes has at least one byte.
        while (burst_ < bursts_.size() && bursts_[burst_].empty())
            ++burst_;
        if (burst_ == bursts_.size()) {
            return {interrupt_at_end_ ? Run::What::kInterrupted : Run::What::kEnd};
        }
        read_ = true;
        // The run points into bursts_, which is not changed after construction, so the bytes stay
        // valid as long as this source lives.
        const std::string& burst = bursts_[burst_];
        return {Run::What::kBytes, reinterpret_cast<const unsigned char*>(burst.data()),
                burst.size()};
    }

private:
    std::vector<std::string> bursts_;
    bool interrupt_at_end_;
    std::size_t burst_ = 0;
    bool read_ = false;  // the burst has been given
};

using test_support::TableKey;

// An interrupt_char of 3 is the byte of Ctrl-C, and -1 stands for none. The source is taken by
// value and outlives the reader that draws from it.
std::vector<TableKey> Keys(ScriptedBytes bytes, int interrupt_char = 3, InputForm form = {}) {
    KeyReader reader(bytes, interrupt_char, form);
    return test_support::ReadAllKeys(reader);
}

constexpr Key X = kKeyExtended;
constexpr Key Esc = kKeyEscape;

struct Case {
    const char* what;
    std::vector<std::string> bursts;
    std::vector<TableKey> keys;
};

// A byte that stops a sequence is not lost. In "\x1b[2$1" the $ is an intermediate byte, after
// which the parameter 1 cannot belong, so the reader gives one extended key and then the key 1.
// The last case splits its literal because a 2 right after \x03 would be taken as a further hex
// digit.
const Case kCases[] = {
    {"plain bytes", {"a1 \t\r"}, {'a', '1', ' ', '\t', '\r'}},
    {"bytes above 127 are keys", {"\xe9\xff\x7f"}, {0xe9, 0xff, 0x7f}},
    {"lone Esc", {"\x1b"}, {Esc}},
    {"lone Esc, then keys later", {"\x1b", "[A"}, {Esc, '[', 'A'}},
    {"Esc then a letter at once", {"\x1bx"}, {Esc, 'x'}},
    {"Esc twice", {"\x1b\x1b"}, {Esc, Esc}},
    {"Esc Esc then a sequence", {"\x1b\x1b[A"}, {Esc, X}},
    {"arrow, CSI", {"\x1b[A\x1b[B\x1b[C\x1b[D"}, {X, X, X, X}},
    {"arrow, SS3", {"\x1bOA\x1bOD"}, {X, X}},
    {"Home and End", {"\x1b[H\x1b[F\x1bOH\x1b[1~\x1b[4~"}, {X, X, X, X, X}},
    {"Insert, Delete, PgUp, PgDn", {"\x1b[2~\x1b[3~\x1b[5~\x1b[6~"}, {X, X, X, X}},
    {"F1-F4 xterm", {"\x1bOP\x1bOQ\x1bOR\x1bOS"}, {X, X, X, X}},
    {"F5 and F12", {"\x1b[15~\x1b[24~"}, {X, X}},
    {"Linux console F1 and F5", {"\x1b[[A\x1b[[E"}, {X, X}},
    {"with modifiers", {"\x1b[1;5C\x1b[3;2~\x1b[15;6~\x1bO5P"}, {X, X, X, X}},
    {"rxvt shifted keys", {"\x1b[2$\x1b[3^\x1b[a"}, {X, X, X}},
    {"sequence in the middle of a number", {"1\x1b[D2\x1b[15~3"}, {'1', X, '2', X, '3'}},
    {"sequence cut short by a pause", {"\x1b[", "5"}, {X, '5'}},
    {"sequence cut short by a control byte", {"\x1b[1\r"}, {X, '\r'}},
    {"parameter after an intermediate ends it", {"\x1b[2$1"}, {X, '1'}},
    {"SS3 cut short", {"\x1bO", "x"}, {X, 'x'}},
    {"SS3 takes no intermediate byte", {"\x1bO-3"}, {X, '-', '3'}},
    {"Linux form cut short", {"\x1b[[", "1"}, {X, '1'}},
    {"sequence at the end of input", {"\x1b[1;"}, {X}},
    {"interrupt character",
     {"1\x03"
      "2"},
     {'1', kKeyBreak, '2'}},
};

TEST(KeyReader, Decodes) {
    for (const Case& c : kCases) {
        EXPECT_EQ(Keys(ScriptedBytes(c.bursts)), c.keys) << c.what;
    }
}

constexpr Key R = kKeyReturn;
// The key holds the code point: C3 gives the bits 00011 and A9 the bits 101001, together 0xE9.
constexpr Key kE = CharacterKey(0xe9);  // é, C3 A9

// Only a complete, well-formed sequence within one burst becomes a character key; otherwise its
// bytes come as keys of their own, in order. The refused forms can be worked out: E0 9F BF would
// give 0x7FF, which has a form of two bytes, ED A0 80 gives the surrogate 0xD800, and F4 90 80 80
// gives 0x110000.
const Case kUtf8Cases[] = {
    {"characters of two, three and four bytes",
     {"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"},
     {kE, CharacterKey(0x20ac), CharacterKey(0x1f600)}},
    {"among other keys", {"1\xc3\xa9\x7f\x1b[A2"}, {'1', kE, 0x7f, X, '2'}},
    {"the lowest and highest of each length",
     {"\xc2\x80\xdf\xbf\xe0\xa0\x80\xef\xbf\xbf\xf0\x90\x80\x80\xf4\x8f\xbf\xbf"},
     {CharacterKey(0x80), CharacterKey(0x7ff), CharacterKey(0x800), CharacterKey(0xffff),
      CharacterKey(0x10000), CharacterKey(0x10ffff)}},
    {"Alt with a character", {"\x1b\xc3\xa9"}, {Esc, kE}},
    {"a first byte alone", {"\xc3"}, {0xc3}},
    {"a continuation byte alone", {"\xa9\x80"}, {0xa9, 0x80}},
    {"cut by a pause", {"\xc3", "\xa9"}, {0xc3, 0xa9}},
    {"cut by a pause after two of three bytes", {"\xe2\x82", "\xac"}, {0xe2, 0x82, 0xac}},
    {"cut by a plain byte", {"\xe2\x82x"}, {0xe2, 0x82, 'x'}},
    {"cut by another sequence", {"\xf0\x9f\xc3\xa9"}, {0xf0, 0x9f, kE}},
    {"cut by an escape sequence", {"\xc3\x1b[A"}, {0xc3, X}},
    {"cut by the interrupt character", {"\xc3\x03"}, {0xc3, kKeyBreak}},
    {"cut by the end of input", {"\xf0\x9f\x98"}, {0xf0, 0x9f, 0x98}},
    {"overlong forms",
     {"\xc0\xaf\xc1\xbf\xe0\x9f\xbf"},
     {0xc0, 0xaf, 0xc1, 0xbf, 0xe0, 0x9f, 0xbf}},
    {"a surrogate", {"\xed\xa0\x80"}, {0xed, 0xa0, 0x80}},
    {"beyond U+10FFFF", {"\xf4\x90\x80\x80\xf5\x80"}, {0xf4, 0x90, 0x80, 0x80, 0xf5, 0x80}},
    {"bytes never used", {"\xfe\xff"}, {0xfe, 0xff}},
};

TEST(KeyReader, Utf8Sequences) {
    for (const Case& c : kUtf8Cases) {
        EXPECT_EQ(Keys(ScriptedBytes(c.bursts), 3, {.utf8 = true}), c.keys) << c.what;
    }
}

TEST(KeyReader, BytesAboveAsciiWithoutUtf8) {
    EXPECT_EQ(Keys(ScriptedBytes({"\xc3\xa9\xe2\x82\xac"})),
              (std::vector<TableKey>{0xc3, 0xa9, 0xe2, 0x82, 0xac}));
}

// A CR ends the line at once and an LF directly after it is dropped, even in a later burst. So CR
// CR LF is two ends, the second CR taking the LF with it, and a CR that has cut an escape sequence
// short still takes its LF.
const Case kTextCases[] = {
    {"LF, CR and CR LF each end a line", {"1\n2\r3\r\n4"}, {'1', R, '2', R, '3', R, '4'}},
    {"empty lines", {"\r\n\r\n\n\n"}, {R, R, R, R}},
    {"LF CR is two line ends", {"\n\r"}, {R, R}},
    {"CR CR LF is two line ends", {"\r\r\n"}, {R, R}},
    {"CR and LF apart in time are one line end", {"1\r", "\n2"}, {'1', R, '2'}},
    {"a CR cutting an escape sequence", {"\x1b[1\r\n"}, {X, R}},
};

TEST(KeyReader, TextLineEnds) {
    for (const Case& c : kTextCases) {
        EXPECT_EQ(Keys(ScriptedBytes(c.bursts), -1, {.text = true}), c.keys) << c.what;
    }
}

TEST(KeyReader, LineFeedIsCtrlJFromAKeyboard) {
    // Without the text form an LF is a key of its own, also straight after a CR.
    EXPECT_EQ(Keys(ScriptedBytes({"1\n\r\n"})), (std::vector<TableKey>{'1', '\n', R, '\n'}));
}

TEST(KeyReader, InterruptCharacterIsTheTerminals) {
    // With 0x1c as the interrupt character, the byte 3 is an ordinary key.
    EXPECT_EQ(Keys(ScriptedBytes({"\x03\x1c"}), 0x1c), (std::vector<TableKey>{3, kKeyBreak}));
    EXPECT_EQ(Keys(ScriptedBytes({"\x03"}), -1), (std::vector<TableKey>{3}));
    // A printable one (stty intr q) is the break too, and no longer a character.
    EXPECT_EQ(Keys(ScriptedBytes({"pq"}), 'q'), (std::vector<TableKey>{'p', kKeyBreak}));
    EXPECT_EQ(Keys(ScriptedBytes({"pqr"}), 'q'), (std::vector<TableKey>{'p', kKeyBreak, 'r'}));
}

TEST(KeyReader, InterruptSignalIsABreak) {
    // Once the only burst is used up, each further waiting read reports an interrupt.
    ScriptedBytes bytes({"1"}, true);
    KeyReader reader(bytes, 3);
    EXPECT_EQ(reader.ReadKey(), ByteKey('1'));
    EXPECT_EQ(reader.ReadKey(), kKeyBreak);
}

TEST(KeyReader, InterruptSignalDuringASequence) {
    ScriptedBytes bytes({"\x1b"}, true);
    KeyReader reader(bytes, 3);
    // The brief wait after Esc finds nothing yet; then the wait for the next key is interrupted.
    EXPECT_EQ(reader.ReadKey(), Esc);
    EXPECT_EQ(reader.ReadKey(), kKeyBreak);
}

}  // namespace
}  // namespace waypoint::console
