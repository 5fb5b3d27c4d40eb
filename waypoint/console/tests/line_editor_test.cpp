/*
 * Runs lists of keys through a LineEditor and compares both the finished lines and the exact echo
 * with what is expected. ScriptedKeys turns each key back into the bytes or events of a read, its
 * own KeyReader decodes them again, and the editor takes them from there and writes to a
 * CapturedEcho. The tables go through ExpectEdit, or through ExpectEditOn where the terminal's
 * character set or width matters. The width comes from the global g_columns, so a test that
 * depends on it sets it first, and those that change it put it back to 5.
 */
#include "editor/line_editor.hpp"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor/utf8.hpp"

namespace waypoint::console {
namespace {

// Keys from a list, then the end of input, as the key reader makes them from what a keyboard
// sends: each key's bytes come in a read of their own (a character as its UTF-8 sequence, an
// extended key as an escape sequence), and every other key as what a read gives instead.
// `on_redraw` is called as a redraw is read.
class ScriptedKeys final : public ByteSource {
public:
    explicit ScriptedKeys(std::vector<Key> keys, void (*on_redraw)() = nullptr)
        : keys_(std::move(keys)), on_redraw_(on_redraw) {}
    Run Read(Wait wait) override;
    // Lets a ScriptedKeys be passed where the editor wants a KeyReader. The object has to outlive
    // that editor.
    operator KeyReader&() { return reader_; }

private:
    std::vector<Key> keys_;
    void (*on_redraw_)();
    std::size_t next_ = 0;
    // Room for the longest UTF-8 sequence. A returned run points in here, so its bytes last only
    // until the next key is read.
    unsigned char bytes_[4] = {};
    // With -1 there is no interrupt character, so a byte 3 in a table reaches the editor as a
    // plain control key; a break comes from kKeyBreak instead.
    KeyReader reader_{*this, -1, {.utf8 = true}};
};

ByteSource::Run ScriptedKeys::Read(Wait wait) {
    using What = Run::What;
    // A brief read finds nothing and uses up no key. That keeps neighbouring keys apart: an Esc
    // stays an Esc whatever follows it, and the bytes E2 and 82 given as two keys are not joined
    // into a sequence.
    if (wait == Wait::kBriefly || next_ == keys_.size()) {
        return {wait == Wait::kBriefly ? What::kNothingYet : What::kEnd};
    }
    const Key key = keys_[next_++];
    switch (key.kind) {
    case Key::Kind::kByte:
        bytes_[0] = static_cast<unsigned char>(key.code);
        return {What::kBytes, bytes_, 1};
    case Key::Kind::kCharacter: {
        // Encode writes chars while a run points to unsigned chars, hence the copy.
        char text[4];
        const std::size_t size = utf8::Encode(key.code, text);
        std::memcpy(bytes_, text, size);
        return {What::kBytes, bytes_, size};
    }
    case Key::Kind::kExtended:
        // One arrow key's sequence serves for every extended key, as the reader makes the same
        // kKeyExtended of them.
        std::memcpy(bytes_, "\x1b[A", 3);
        return {What::kBytes, bytes_, 3};
    case Key::Kind::kBreak:
        return {What::kInterrupted};
    case Key::Kind::kEndOfInput:
        return {What::kEnd};
    case Key::Kind::kRedraw:
        // The callback runs before the editor hears of the redraw, so a width changed there is
        // already in force when the editor lays out the line again.
        if (on_redraw_ != nullptr) on_redraw_();
        return {What::kRedraw};
    case Key::Kind::kRedrawBelow:
        return {What::kRedrawBelow};
    }
    return {What::kEnd};
}

// The echo as one string: the text as written (a step back its backspace), "|" for a line
// end, and the other moves and erasures in angle brackets.
class CapturedEcho final : public EchoSink {
public:
    void Write(std::string_view text) override { text_ += text; }
    void LineEnd() override { text_ += '|'; }
    void ToColumn(int column) override { text_ += "<col " + std::to_string(column) + ">"; }
    void Up(int rows) override { text_ += "<up " + std::to_string(rows) + ">"; }
    void EraseToEndOfRow() override { text_ += "<erase row>"; }
    void EraseBelow() override { text_ += "<erase below>"; }
    std::string text_;
};

struct Broke {};
// The break action given to the editors. Throwing takes control out of ReadLine, which the break
// test catches; the other tests send no kKeyBreak.
void ThrowBroke() { throw Broke{}; }

// Keys from text, with the named keys spliced in by the table's helpers below.
std::vector<Key> K(std::initializer_list<std::vector<Key>> parts) {
    std::vector<Key> keys;
    for (const auto& part : parts)
        keys.insert(keys.end(), part.begin(), part.end());
    return keys;
}
// Makes one byte key of each char, so a UTF-8 sequence written here arrives as separate, malformed
// bytes; whole characters are given with CharacterKey. The cast keeps bytes above 127 from turning
// negative.
std::vector<Key> T(std::string_view text) {
    std::vector<Key> keys;
    for (const char c : text)
        keys.push_back(ByteKey(static_cast<unsigned char>(c)));
    return keys;
}
// The editing keys come in pairs that do the same: Ctrl-S erases one character as Backspace does,
// and Ctrl-A erases the line as Esc does. Ctrl-D and Ctrl-F bring back one character or the rest
// of the previous line.
const std::vector<Key> Enter{kKeyReturn};
const std::vector<Key> Del{ByteKey(kDelete)};
const std::vector<Key> Bs{ByteKey(kBackspace)};
const std::vector<Key> CtrlS{ByteKey(Control('S'))};
const std::vector<Key> Esc{kKeyEscape};
const std::vector<Key> CtrlA{ByteKey(Control('A'))};
const std::vector<Key> CtrlD{ByteKey(Control('D'))};
const std::vector<Key> CtrlF{ByteKey(Control('F'))};
const std::vector<Key> Ext{kKeyExtended};
const std::vector<Key> Redraw{kKeyRedraw};
const std::vector<Key> RedrawBelow{kKeyRedrawBelow};

// One script with all the lines it yields, in order, and the echo of the whole script as a single
// string.
struct Case {
    const char* what;
    std::vector<Key> keys;
    std::vector<std::string> lines;
    std::string echo;
};

// An erasure of one column shows as "\b \b": a step back, a blank over the character, a step back
// again. Recall goes by position: after 12345, typing 9 covers the 1, so two Ctrl-D bring back 2
// and 3 and the line is 923. Erasing only moves the end back, so after Ctrl-F and two Backspaces,
// Ctrl-D finds the 4 again.
const Case kCases[] = {
    {"Enter as CR", K({T("12"), Enter}), {"12"}, "12|"},
    {"LF is Ctrl-J, an ignored control key", K({T("-3\n.5"), Enter}), {"-3.5"}, "-3.5|"},
    {"empty line", K({Enter}), {""}, "|"},
    {"Backspace as DEL", K({T("123"), Del, Enter}), {"12"}, "123\b \b|"},
    {"Backspace as BS", K({T("123"), Bs, Bs, T("4"), Enter}), {"14"}, "123\b \b\b \b4|"},
    {"Ctrl-S erases too", K({T("12"), CtrlS, Enter}), {"1"}, "12\b \b|"},
    {"Backspace on an empty line", K({Del, Bs, CtrlS, T("7"), Enter}), {"7"}, "7|"},
    {"Esc erases the line", K({T("123"), Esc, T("4"), Enter}), {"4"}, "123\b \b\b \b\b \b4|"},
    {"Ctrl-A erases the line", K({T("12"), CtrlA, Enter}), {""}, "12\b \b\b \b|"},
    {"other control keys and extended keys are ignored",
     K({T("1\t\x1a\x03\x11\x16\x1c\x0f\x17"), T("2"), Ext, T("3"), T(std::string_view("\0", 1)),
        Enter}),
     {"123"},
     "123|"},
    {"bytes above 127 are characters",
     K({T("\xe9\x80\xff"), Enter}),
     {"\xe9\x80\xff"},
     "\xe9\x80\xff|"},
    {"Ctrl-D brings back one character at a time",
     K({T("12345"), Enter, T("9"), CtrlD, CtrlD, Enter}),
     {"12345", "923"},
     "12345|923|"},
    {"Ctrl-F brings back the rest",
     K({T("12345"), Enter, T("9"), CtrlF, Enter}),
     {"12345", "92345"},
     "12345|92345|"},
    {"Ctrl-F with nothing left to bring back",
     K({T("12"), Enter, T("345"), CtrlF, CtrlD, Enter}),
     {"12", "345"},
     "12|345|"},
    {"nothing to bring back on the first line", K({CtrlD, CtrlF, T("1"), Enter}), {"1"}, "1|"},
    {"the previous line is the last one finished, as long as it was",
     K({T("12345"), Enter, T("ab"), Enter, CtrlF, Enter}),
     {"12345", "ab", "ab"},
     "12345|ab|ab|"},
    {"erased characters stay in the buffer",
     K({T("12345"), Enter, CtrlF, Del, Del, CtrlD, Enter}),
     {"12345", "1234"},
     "12345|12345\b \b\b \b4|"},
    {"an empty line leaves nothing to bring back",
     K({T("12"), Enter, Enter, CtrlF, Enter}),
     {"12", "", ""},
     "12|||"},
    {"end of input finishes a line cut short", T("12"), {"12"}, "12|"},
    {"a redraw shows the line from the row's start and editing goes on",
     K({T("123"), Del, Redraw, T("4"), Enter}),
     {"124"},
     "123\b \b<col 0>124|"},
    {"a redraw of an empty line writes nothing", K({Redraw, T("5"), Enter}), {"5"}, "5|"},
};

void ExpectEdit(const Case& c) {
    ScriptedKeys keys(c.keys);
    CapturedEcho echo;
    LineEditor editor(keys, echo, ThrowBroke);
    std::vector<std::string> lines;
    // Starts with text in it to show that ReadLine replaces the string's contents and does not
    // append to them.
    std::string line = "junk";
    // The loop ends because the script gives the end of input once its keys are used up.
    while (editor.ReadLine(line))
        lines.push_back(line);
    EXPECT_EQ(lines, c.lines) << c.what;
    EXPECT_EQ(echo.text_, c.echo) << c.what;
}

TEST(LineEditor, Edits) {
    for (const Case& c : kCases)
        ExpectEdit(c);
}

// Characters of a UTF-8 keyboard, each one key of its own: é (2 bytes), € (3), 😀 (4).
const std::vector<Key> E{CharacterKey(0xe9)};
const std::vector<Key> Euro{CharacterKey(0x20ac)};
const std::vector<Key> Smile{CharacterKey(0x1f600)};
// The same characters as literals, so that they join with the text beside them in the expected
// lines and echoes.
#define E_ "\xc3\xa9"
#define EURO_ "\xe2\x82\xac"
#define SMILE_ "\xf0\x9f\x98\x80"

// Erasing goes by columns and recall by characters, neither by bytes. The euro sign has three
// bytes but one column, so it goes with "\b \b"; the emoji takes two columns and goes with two
// steps back, two blanks and two steps back. A "." typed over a first character of four bytes
// leaves recall to begin at the second character, not at the second byte. These cases run with the
// default display, where malformed bytes are echoed as they are.
const Case kUtf8Cases[] = {
    {"one Backspace erases a character of two bytes",
     K({T("1"), E, Del, T("2"), Enter}),
     {"12"},
     "1" E_ "\b \b2|"},
    {"two Backspaces erase two characters",
     K({T("1"), E, Del, Del, Enter}),
     {""},
     "1" E_ "\b \b\b \b|"},
    {"characters of three and four bytes",
     K({Euro, Smile, Bs, T("5"), Enter}),
     {EURO_ "5"},
     EURO_ SMILE_ "\b\b  \b\b5|"},
    {"Esc erases the whole line one character at a time",
     K({E, Euro, Smile, Esc, Enter}),
     {""},
     E_ EURO_ SMILE_ "\b\b  \b\b\b \b\b \b|"},
    {"Ctrl-D brings back one character",
     K({T("a"), E, Euro, T("b"), Enter, T("x"), CtrlD, CtrlD, Enter}),
     {"a" E_ EURO_ "b", "x" E_ EURO_},
     "a" E_ EURO_ "b|x" E_ EURO_ "|"},
    {"Ctrl-F brings back the rest",
     K({E, E, Smile, Enter, T("1"), CtrlF, Enter}),
     {E_ E_ SMILE_, "1" E_ SMILE_},
     E_ E_ SMILE_ "|1" E_ SMILE_ "|"},
    {"a character of one byte types over one of four",
     K({Smile, Smile, Enter, T("."), CtrlF, Enter}),
     {SMILE_ SMILE_, "." SMILE_},
     SMILE_ SMILE_ "|." SMILE_ "|"},
    {"malformed bytes are characters of one byte each",
     K({T("\xc3"), Del, T("\xa9\xe2\x82"), Bs, Enter}),
     {"\xa9\xe2"},
     "\xc3\b \b\xa9\xe2\x82\b \b|"},
    {"the first character above the C1 controls and the last one of private use are printable",
     K({{CharacterKey(0xa0), CharacterKey(0x10fffd)}, Enter}),
     {"\xc2\xa0\xf4\x8f\xbf\xbd"},
     "\xc2\xa0\xf4\x8f\xbf\xbd|"},
    {"a wide character is erased over its two columns",
     K({{CharacterKey(0xff11), CharacterKey(0x4e2d)},
        Del,
        T("2"),
        {CharacterKey(0xac00)},
        Bs,
        Del,
        Enter}),
     {"\xef\xbc\x91"},
     "\xef\xbc\x91\xe4\xb8\xad\b\b  \b\b2\xea\xb0\x80\b\b  \b\b\b \b|"},
    {"characters that take no column are not taken",
     K({T("1"),
        {CharacterKey(0x301), CharacterKey(0x200d), CharacterKey(0xfe0f), CharacterKey(0x0941),
         CharacterKey(0x3099), CharacterKey(0x378)},
        T("2"),
        Enter}),
     {"12"},
     "12|"},
    {"C1 control characters are ignored control keys",
     K({T("1"),
        {CharacterKey(0x80), CharacterKey(0x85), CharacterKey(0x9b), CharacterKey(0x9f)},
        T("2"),
        Enter}),
     {"12"},
     "12|"},
};

TEST(LineEditor, Utf8Characters) {
    for (const Case& c : kUtf8Cases)
        ExpectEdit(c);
}

// U+FFFD in UTF-8. It appears in the expected echoes only: the finished line keeps the byte or
// character that was typed.
#define FFFD_ "\xef\xbf\xbd"

// The bytes from 128 up as the terminal's character set makes them.
const Case kUtf8TerminalCases[] = {
    {"a malformed byte is kept, shown as U+FFFD and erased as one column",
     K({T("1\xc3"), Del, T("\xa9\xe2\x82"), Bs, T("2"), Enter}),
     {"1\xa9\xe2"
      "2"},
     "1" FFFD_ "\b \b" FFFD_ FFFD_ FFFD_ "\b \b2|"},
    {"a malformed byte brought back is shown the same way",
     K({T("\xff"
          "1"),
        Enter, CtrlF, Enter}),
     {"\xff"
      "1",
      "\xff"
      "1"},
     FFFD_ "1|" FFFD_ "1|"},
    {"a character whose width terminals disagree on is kept, shown as U+FFFD in one column",
     K({T("5"),
        {CharacterKey(0x1fa77)},
        Bs,
        T("7"),
        {CharacterKey(0x4dc0)},
        {CharacterKey(0x31350)},
        Del,
        Enter}),
     {"57\xe4\xb7\x80"},
     "5" FFFD_ "\b \b7" FFFD_ FFFD_ "\b \b|"},
};

// Here the bytes from 0xA0 up are echoed as themselves, while 0x80, 0x9B and 0x9F leave no trace
// in the line or in the echo.
const Case kEightBitCases[] = {
    {"0x80..0x9F are C1 controls there, never taken",
     K({T("1\x80\x9b\x9f\xa0\xe9\xff"
          "2"),
        Enter}),
     {"1\xa0\xe9\xff"
      "2"},
     "1\xa0\xe9\xff"
     "2|"},
};

// Does the same as ExpectEdit, for a terminal described by `display`.
void ExpectEditOn(const Case& c, LineDisplay display) {
    ScriptedKeys keys(c.keys);
    CapturedEcho echo;
    LineEditor editor(keys, echo, ThrowBroke, display);
    std::vector<std::string> lines;
    std::string line;
    while (editor.ReadLine(line))
        lines.push_back(line);
    EXPECT_EQ(lines, c.lines) << c.what;
    EXPECT_EQ(echo.text_, c.echo) << c.what;
}

TEST(LineEditor, BytesOfTheTerminalsCharacterSet) {
    for (const Case& c : kUtf8TerminalCases)
        ExpectEditOn(c, {.characters = CharacterSet::kUtf8});
    for (const Case& c : kEightBitCases)
        ExpectEditOn(c, {.characters = CharacterSet::kEightBit});
}

// Ctrl-D and Ctrl-F bring back nothing once the line reaches the previous line's length, even
// where an older, longer line left characters beyond it.
const Case kRecallAtTheEndCases[] = {
    {"Ctrl-D at the previous length",
     K({T("12345"), Enter, T("ab"), Enter, T("xy"), CtrlD, Enter}),
     {"12345", "ab", "xy"},
     "12345|ab|xy|"},
    {"Ctrl-F at the previous length",
     K({T("12345"), Enter, T("ab"), Enter, T("xy"), CtrlF, Enter}),
     {"12345", "ab", "xy"},
     "12345|ab|xy|"},
    {"Ctrl-D past the previous length",
     K({T("12345"), Enter, T("ab"), Enter, T("xyz"), CtrlD, Enter}),
     {"12345", "ab", "xyz"},
     "12345|ab|xyz|"},
    {"Ctrl-F after Ctrl-D has reached it",
     K({T("12345"), Enter, T("abc"), Enter, T("x"), CtrlD, CtrlD, CtrlF, Enter}),
     {"12345", "abc", "xbc"},
     "12345|abc|xbc|"},
};

// In the last case x and two Ctrl-D make xbc, which is as long as abc. Ctrl-F then adds nothing,
// although the 4 and 5 of 12345 came after that position.
TEST(LineEditor, RecallStopsAtThePreviousLength) {
    for (const Case& c : kRecallAtTheEndCases)
        ExpectEdit(c);
}

// Lines longer than a row of five columns.
int g_columns = 5;
int g_after = 5;  // the columns after a redraw, in the resize cases
// The editor is given this function and not a number, so a width that changes in the middle of a
// line can be seen.
int Columns() { return g_columns; }
#define UP1_ "<up 1>"
#define K_ "<erase row>"
#define J_ "<erase below>"
#define WIDE_ "\xe4\xb8\xad"  // 中, two columns
const std::vector<Key> Wide{CharacterKey(0x4e2d)};

// Columns count from 0, so in a row of five the last is column 4. After 12345 the cursor has no
// column left to stand in, and Backspace sets column 4 outright instead of stepping back. With
// 123456 the first Backspace empties the second row. The second has to remove the 5 from the row
// above: it goes to column 0 and up one row, writes 1, erases everything below and writes 234. A
// redraw goes up one row for 1234567, but not at all for 12345, which fills its row without
// starting another.
const Case kWrapCases[] = {
    {"a line over three rows is echoed as it is: the terminal wraps it",
     K({T("123456789ab"), Enter}),
     {"123456789ab"},
     "123456789ab|"},
    {"Backspace after the last column of a row: back to it from the left edge",
     K({T("12345"), Del, Enter}),
     {"1234"},
     "12345<col 4>" K_ "|"},
    {"Backspace across the wrap: the row above written again, everything after it erased",
     K({T("123456"), Del, Del, T("x"), Enter}),
     {"1234x"},
     "123456\b" K_ "<col 0>" UP1_ "1" J_ "234x|"},
    {"typing again after erasing the first character of a row",
     K({T("123456"), Del, T("7"), Enter}),
     {"123457"},
     "123456\b" K_ "7|"},
    {"a wide character that does not fit in the last column starts the next row",
     K({T("1234"), Wide, Del, T("5"), Enter}),
     {"12345"},
     "1234" WIDE_ "<col 0>" UP1_ "1" J_ "2345|"},
    {"Esc across rows: to the line's start in one move, everything after it erased",
     K({T("1234567"), Esc, T("8"), Enter}),
     {"8"},
     "1234567<col 0>" UP1_ J_ "8|"},
    {"Ctrl-F brings back a line over two rows, and Backspace goes back across them",
     K({T("1234567"), Enter, T("a"), CtrlF, Del, Del, Del, Enter}),
     {"1234567", "a234"},
     "1234567|a234567\b \b\b" K_ "<col 0>" UP1_ "a" J_ "234|"},
    {"a redraw goes back to the line's first row and erases what follows",
     K({T("1234567"), Redraw, Del, Enter}),
     {"123456"},
     "1234567<col 0>" UP1_ "1" J_ "234567\b \b|"},
    {"a redraw of a line that fills its row exactly stays in the row",
     K({T("12345"), Redraw, T("6"), Enter}),
     {"123456"},
     "12345<col 0>123456|"},
    {"a redraw below starts at the cursor's row: the rows above are the shell's",
     K({T("1234567"), RedrawBelow, Del, Enter}),
     {"123456"},
     "1234567<col 0>1" J_ "234567\b \b|"},
    {"and then edits across the rows it has written",
     K({T("1234567"), RedrawBelow, Del, Del, Del, Enter}),
     {"1234"},
     "1234567<col 0>1" J_ "234567\b \b\b" K_ "<col 0>" UP1_ "1" J_ "234|"},
    {"a redraw below of a line in one row",
     K({T("123"), RedrawBelow, T("4"), Enter}),
     {"1234"},
     "123<col 0>1234|"},
};

TEST(LineEditor, LinesLongerThanARow) {
    // Set here as well, so that the table does not depend on which tests ran before.
    g_columns = 5;
    for (const Case& c : kWrapCases)
        ExpectEditOn(c, {.characters = CharacterSet::kUtf8, .columns = Columns});
}

// After a resize a terminal that lays its rows out again has shown the line at the new width,
// with the cursor after it: nothing is written, the editing goes on in the new layout. Where that
// is not known, the cursor may stand on the old layout's last row of the line (xterm): the
// redraw goes up the fewer of the two layouts' rows, never above the line's first row, and
// erases below after the first character written.
struct ResizeCase {
    const char* what;
    bool rewrapped;
    // The width while the line is typed, up to the redraw.
    int before;
    // The width from the redraw on. The narrow screens have no redraw and keep the first width.
    int after;
    std::vector<Key> keys;
    std::string line;
    std::string echo;
};

// The rows to go up can be worked out from the widths. Seven characters take two rows at width 5
// and three at width 3, so the cursor is one or two rows below the line's first, and the redraw
// goes up one. Four characters going from width 3 to 5 take two rows and then one, so it goes up
// none. Where the terminal has rewrapped the line, the redraw writes nothing and the first
// Backspace already works in the new layout.
const ResizeCase kResizeCases[] = {
    {"narrower, rewrapped: the terminal shows it over two rows, and nothing is written", true, 5, 3,
     K({T("1234"), Redraw, Del, Del, Enter}), "12", "1234\b" K_ "<col 0>" UP1_ "1" J_ "2|"},
    {"narrower, not known to rewrap: in one row before, so from the cursor's", false, 5, 3,
     K({T("1234"), Redraw, Del, Del, Enter}), "12",
     "1234<col 0>1" J_ "234\b" K_ "<col 0>" UP1_ "1" J_ "2|"},
    {"narrower, not known to rewrap, over two rows before: up one, not the new layout's two", false,
     5, 3, K({T("1234567"), Redraw, Del, Enter}), "123456",
     "1234567<col 0>" UP1_ "1" J_ "234567\b" K_ "|"},
    {"wider, not known to rewrap: the new layout's one row", false, 3, 5,
     K({T("1234"), Redraw, T("5"), Enter}), "12345", "1234<col 0>1" J_ "2345|"},
    {"wider, rewrapped: in one row", true, 3, 5, K({T("1234"), Redraw, T("5"), Del, Enter}), "1234",
     "12345<col 4>" K_ "|"},
    {"widened from one column: the wide character shows as itself again", false, 1, 3,
     K({T("5"), Wide, Redraw, T("7"), Enter}), "5" WIDE_ "7",
     "5\xef\xbf\xbd<col 0>5" J_ WIDE_ "7|"},
};

TEST(LineEditor, ResizedHalfWay) {
    for (const ResizeCase& c : kResizeCases) {
        g_columns = c.before;
        g_after = c.after;
        // A lambda without captures is needed to convert to the plain function pointer, which is
        // why the new width is passed through g_after.
        ScriptedKeys keys(c.keys, [] { g_columns = g_after; });
        CapturedEcho echo;
        LineEditor editor(keys, echo, ThrowBroke,
                          {.columns = Columns, .rows_rewrapped = c.rewrapped});
        std::string line;
        ASSERT_TRUE(editor.ReadLine(line)) << c.what;
        EXPECT_EQ(line, c.line) << c.what;
        EXPECT_EQ(echo.text_, c.echo) << c.what;
    }
    g_columns = 5;
}

// Screens narrower than the five columns above.
const ResizeCase kNarrowScreenCases[] = {
    {"a wide character that ends in the last column is erased from its first", false, 3, 3,
     K({T("a"), Wide, Bs, Enter}), "a", "a" WIDE_ "<col 1>" K_ "|"},
    {"a screen one column wide has rows of one column", false, 1, 1, K({T("12"), Del, Enter}), "1",
     "12<col 0>" K_ "|"},
    {"one column: two Backspaces, the second from the row below the first's", false, 1, 1,
     K({T("123"), Del, Del, T("4"), Enter}), "14", "123<col 0>" K_ "<col 0><up 2>" J_ "14|"},
    {"a wide character on a screen one column wide shows as U+FFFD, in one", false, 1, 1,
     K({T("5"), Wide, Bs, T("7"), Enter}), "57", "5\xef\xbf\xbd<col 0>" K_ "7|"},
};

// With one column each character has a row to itself. After 123 the first Backspace clears the
// third row and leaves the cursor there; the second goes up two rows to the line's start, erases
// below and writes the 1 again. The erasing comes before the writing here, unlike on wider
// screens, as the cursor cannot move on past the character within its row.
TEST(LineEditor, NarrowScreens) {
    for (const ResizeCase& c : kNarrowScreenCases) {
        g_columns = c.before;
        ScriptedKeys keys(c.keys);
        CapturedEcho echo;
        LineEditor editor(keys, echo, ThrowBroke, {.columns = Columns});
        std::string line;
        ASSERT_TRUE(editor.ReadLine(line)) << c.what;
        EXPECT_EQ(line, c.line) << c.what;
        EXPECT_EQ(echo.text_, c.echo) << c.what;
    }
    g_columns = 5;
}

TEST(LineEditor, HoldsAtMost126CharactersOfAnyLength) {
    std::vector<Key> typed;
    // Alternates characters of two and four bytes. Of the 130 typed, 126 are kept, which makes 63
    // pairs or 378 bytes, so the limit is on characters and not on bytes.
    for (int i = 0; i < 130; ++i)
        typed.push_back(i % 2 == 0 ? E[0] : Smile[0]);
    ScriptedKeys keys(K({typed, Enter, CtrlF, Del, CtrlD, Enter}));
    CapturedEcho echo;
    LineEditor editor(keys, echo, ThrowBroke);
    std::string full;
    for (int i = 0; i < 63; ++i)
        full += E_ SMILE_;
    std::string line;
    ASSERT_TRUE(editor.ReadLine(line));
    EXPECT_EQ(line, full);
    ASSERT_TRUE(editor.ReadLine(line));
    EXPECT_EQ(line, full);
    // The second line is brought back whole, loses its last emoji over two columns and gets it
    // back with Ctrl-D, so the last place in the buffer can be recalled too.
    EXPECT_EQ(echo.text_, full + "|" + full + "\b\b  \b\b" SMILE_ "|");
}

TEST(LineEditor, HoldsAtMost126Characters) {
    const std::string typed(130, '7');
    // Backspace on the empty second line does nothing, and the third line brings back just the 8:
    // recall is bounded by the line before, not by the 126 characters of the first.
    ScriptedKeys keys(K({T(typed), Enter, Del, T("8"), Enter, CtrlF, Enter}));
    CapturedEcho echo;
    LineEditor editor(keys, echo, ThrowBroke);
    std::string line;
    ASSERT_TRUE(editor.ReadLine(line));
    EXPECT_EQ(line, std::string(126, '7'));
    ASSERT_TRUE(editor.ReadLine(line));
    EXPECT_EQ(line, "8");
    ASSERT_TRUE(editor.ReadLine(line));
    EXPECT_EQ(line, "8");
    // The four surplus keys are not echoed either, so the screen and the line agree.
    EXPECT_EQ(echo.text_, std::string(126, '7') + "|8|8|");

    // Full up, a further key is ignored but erasing still works.
    ScriptedKeys more(K({T(typed), Del, T("12"), Enter}));
    CapturedEcho echo2;
    LineEditor editor2(more, echo2, ThrowBroke);
    ASSERT_TRUE(editor2.ReadLine(line));
    // Backspace leaves 125 characters, the 1 takes the last place and the 2 is ignored.
    EXPECT_EQ(line, std::string(125, '7') + "1");
}

TEST(LineEditor, Ctrl_F_BringsBackAFull126CharacterLine) {
    ScriptedKeys keys(K({T(std::string(126, '5')), Enter, CtrlF, T("6"), Enter}));
    CapturedEcho echo;
    LineEditor editor(keys, echo, ThrowBroke);
    std::string line;
    ASSERT_TRUE(editor.ReadLine(line));
    ASSERT_TRUE(editor.ReadLine(line));
    // The recalled line is already full, so the 6 typed after it is dropped.
    EXPECT_EQ(line, std::string(126, '5'));
}

TEST(LineEditor, EndOfInputWithNothingTyped) {
    ScriptedKeys keys({});
    CapturedEcho echo;
    LineEditor editor(keys, echo, ThrowBroke);
    std::string line;
    // With nothing typed, the end of input gives no line and no line end in the echo, whereas text
    // cut short by it is still returned as a line.
    EXPECT_FALSE(editor.ReadLine(line));
    EXPECT_EQ(echo.text_, "");
}

TEST(LineEditor, BreakEchoesAndCallsTheBreakAction) {
    ScriptedKeys keys(K({T("12"), {kKeyBreak}, T("3"), Enter}));
    CapturedEcho echo;
    LineEditor editor(keys, echo, ThrowBroke);
    std::string line;
    // The echo of ^C and the line end are written before the break action runs. The exception then
    // leaves ReadLine, so the 3 and Enter after the break are not read.
    EXPECT_THROW(editor.ReadLine(line), Broke);
    EXPECT_EQ(echo.text_, "12^C|");
}

}  // namespace
}  // namespace waypoint::console
