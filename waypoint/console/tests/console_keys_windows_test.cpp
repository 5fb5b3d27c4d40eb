// Console key events, turned into bytes and decoded by the key reader as the program does it: the
// bytes of one event arrive together, and a brief read after them finds nothing yet.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor/key_reader.hpp"
#include "platform/windows/console_keys.hpp"
#include "read_keys.hpp"

namespace waypoint::console {
namespace {

// Builds the event from a zeroed record, so fields not set here stay 0. The defaults describe a
// single press with no modifier held. A character of 0 stands for a key that the console reports
// without one.
KEY_EVENT_RECORD Key(WORD virtual_key, char character, DWORD state = 0, bool down = true,
                     WORD repeats = 1) {
    KEY_EVENT_RECORD key{};
    key.bKeyDown = down ? TRUE : FALSE;
    key.wRepeatCount = repeats;
    key.wVirtualKeyCode = virtual_key;
    // Where char is signed, '\xe9' is negative here; ClassifyKey casts it to unsigned char, which
    // gives the 0xe9 that the cases expect.
    key.uChar.AsciiChar = character;
    key.dwControlKeyState = state;
    return key;
}

// The bytes of the events, one burst for each; Ctrl-Break is an interrupt.
class ScriptedEvents final : public ByteSource {
public:
    explicit ScriptedEvents(std::vector<KEY_EVENT_RECORD> events) : events_(std::move(events)) {}

    Run Read(Wait wait) override {
        // Answers before event_ is touched, so a brief wait uses up no event. This is what lets a
        // lone Esc be told from the start of an escape sequence, even when more events follow.
        if (wait == Wait::kBriefly) return {Run::What::kNothingYet};
        // Events without bytes, such as releases and lone modifiers, are passed over here, so a
        // burst handed to the reader is never empty.
        while (event_ < events_.size()) {
            bytes_.clear();
            // event_ moves on before the result is looked at, so the Read after a break continues
            // with the following event instead of reporting the same break again.
            if (AppendKeyBytes(events_[event_++], bytes_)) return {Run::What::kInterrupted};
            if (!bytes_.empty()) {
                // The pointer leads into bytes_ and holds only until the next Read that waits,
                // which clears the string.
                return {Run::What::kBytes, reinterpret_cast<const unsigned char*>(bytes_.data()),
                        bytes_.size()};
            }
        }
        return {Run::What::kEnd};
    }

private:
    std::vector<KEY_EVENT_RECORD> events_;
    std::size_t event_ = 0;
    std::string bytes_;
};

// Each call makes a new source and reader, so a half-decoded key cannot leak from one case into
// the next.
std::vector<test_support::TableKey> Keys(std::vector<KEY_EVENT_RECORD> events) {
    ScriptedEvents bytes(std::move(events));
    KeyReader reader(bytes, -1);
    return test_support::ReadAllKeys(reader);
}

constexpr auto X = kKeyExtended;
constexpr DWORD kLeftCtrl = LEFT_CTRL_PRESSED;
constexpr DWORD kLeftAlt = LEFT_ALT_PRESSED;

// The keys need not match the events in number: a release gives none, and a held key gives one for
// each repeat.
struct Case {
    const char* what;
    std::vector<KEY_EVENT_RECORD> events;
    std::vector<test_support::TableKey> keys;
};

// In the numeric pad case, pressing Alt gives nothing, pressing the digit gives X as it has no
// character, its release gives nothing, and the release of Alt brings 0xe9. In the held key case,
// Left with a repeat count of 2 becomes 8 bytes in one burst, which must decode as two keys.
const Case kCases[] = {
    {"printable keys",
     {Key('A', 'a'), Key('1', '1'), Key(VK_SPACE, ' '), Key(VK_OEM_PERIOD, '.')},
     {'a', '1', ' ', '.'}},
    {"a character above 127", {Key('E', '\xe9')}, {0xe9}},
    {"releases are no key presses", {Key('A', 'a', 0, false), Key(VK_LEFT, 0, 0, false)}, {}},
    {"Enter, Backspace, Tab and Esc",
     {Key(VK_RETURN, '\r'), Key(VK_BACK, '\b'), Key(VK_TAB, '\t'), Key(VK_ESCAPE, '\x1b')},
     {'\r', '\b', '\t', kKeyEscape}},
    {"the same keys reported without their character",
     {Key(VK_RETURN, 0), Key(VK_BACK, 0), Key(VK_TAB, 0), Key(VK_ESCAPE, 0)},
     {'\r', '\b', '\t', kKeyEscape}},
    {"Esc, then [ and A typed: three keys",
     {Key(VK_ESCAPE, '\x1b'), Key(VK_OEM_4, '['), Key('A', 'A')},
     {kKeyEscape, '[', 'A'}},
    {"Ctrl-C is an ordinary control key", {Key('C', '\x03', kLeftCtrl)}, {3}},
    {"the editor's control keys",
     {Key('A', '\x01', kLeftCtrl), Key('D', '\x04', kLeftCtrl), Key('F', '\x06', kLeftCtrl),
      Key('S', '\x13', kLeftCtrl), Key('Z', '\x1a', kLeftCtrl)},
     {1, 4, 6, 19, 26}},
    {"extended keys",
     {Key(VK_LEFT, 0), Key(VK_UP, 0), Key(VK_HOME, 0), Key(VK_END, 0), Key(VK_INSERT, 0),
      Key(VK_DELETE, 0), Key(VK_PRIOR, 0), Key(VK_NEXT, 0), Key(VK_F1, 0), Key(VK_F12, 0)},
     {X, X, X, X, X, X, X, X, X, X}},
    {"an extended key between digits",
     {Key('1', '1'), Key(VK_RIGHT, 0), Key('2', '2')},
     {'1', X, '2'}},
    {"modifier keys on their own",
     {Key(VK_SHIFT, 0), Key(VK_CONTROL, 0, kLeftCtrl), Key(VK_MENU, 0, kLeftAlt),
      Key(VK_CAPITAL, 0)},
     {}},
    {"Alt with a letter is an extended key", {Key('A', 'a', kLeftAlt)}, {X}},
    {"AltGr types its character", {Key('Q', '@', RIGHT_ALT_PRESSED | kLeftCtrl)}, {'@'}},
    {"Alt and the numeric pad: the character comes with the release of Alt",
     {Key(VK_MENU, 0, kLeftAlt), Key(VK_NUMPAD2, 0, kLeftAlt), Key(VK_NUMPAD2, 0, kLeftAlt, false),
      Key(VK_MENU, '\xe9', 0, false)},
     {X, 0xe9}},
    {"a held key repeats",
     {Key('7', '7', 0, true, 3), Key(VK_LEFT, 0, 0, true, 2)},
     {'7', '7', '7', X, X}},
    {"Ctrl-Break",
     {Key('1', '1'), Key(VK_CANCEL, 0, kLeftCtrl), Key('2', '2')},
     {'1', kKeyBreak, '2'}},
};

TEST(ConsoleKeys, DecodeAsTheLineEditorNeeds) {
    // Comparing whole lists catches missing, surplus and reordered keys alike. Keys takes its
    // events by value, so the shared table is not changed.
    for (const Case& c : kCases) {
        EXPECT_EQ(Keys(c.events), c.keys) << c.what;
    }
}

TEST(ConsoleKeys, Classification) {
    EXPECT_EQ(ClassifyKey(Key(VK_CANCEL, 0, kLeftCtrl)).kind, ConsoleKeyKind::kBreak);
    // ClassifyKey looks for VK_CANCEL before it handles releases, so that branch needs its own
    // check of bKeyDown; without it one Ctrl-Break would count as two breaks.
    EXPECT_EQ(ClassifyKey(Key(VK_CANCEL, 0, kLeftCtrl, false)).kind, ConsoleKeyKind::kNone);
    EXPECT_EQ(ClassifyKey(Key(VK_F5, 0)).kind, ConsoleKeyKind::kExtended);
    const ConsoleKey c = ClassifyKey(Key('C', '\x03', kLeftCtrl));
    EXPECT_EQ(c.kind, ConsoleKeyKind::kCharacter);
    EXPECT_EQ(c.character, 3);
}

}  // namespace
}  // namespace waypoint::console
