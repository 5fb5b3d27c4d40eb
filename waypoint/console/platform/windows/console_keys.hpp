#pragma once

// The Windows console reports the keyboard as key events, not as bytes. These functions turn one
// key event into the bytes that a terminal sends for the same key, so that KeyReader decodes the
// console's keys exactly as it decodes a terminal's:
//   a character key (printable or control, Enter, Backspace, Tab, Esc)  its character code
//   an extended key (arrows, function keys, Home, End, Ins, Del, ...)   one escape sequence
//   Ctrl-Break                                                          no byte: a break
// A key held down repeats as many times as the event says.

#include <windows.h>

#include <string>

namespace waypoint::console {

enum class ConsoleKeyKind {
    kNone,       // not a key press: a release, or a modifier key on its own
    kCharacter,  // a key with a character code
    kExtended,   // a key with no character code
    kBreak       // Ctrl-Break
};

struct ConsoleKey {
    ConsoleKeyKind kind;
    unsigned char character;  // for kCharacter
};

ConsoleKey ClassifyKey(const KEY_EVENT_RECORD& key);

// The bytes that stand for an extended key. The line editor ignores every extended key, so one
// sequence serves for all of them.
inline constexpr char kExtendedKeyBytes[] = "\x1b[1~";

// Appends the bytes of one key event (all its repeats) to `bytes`; returns true if the event is
// Ctrl-Break, which has no bytes.
bool AppendKeyBytes(const KEY_EVENT_RECORD& key, std::string& bytes);

}  // namespace waypoint::console
