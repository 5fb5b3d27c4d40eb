#pragma once

// The few facts about UTF-8 that the keyboard and the line editor need: how long a sequence is
// by its first byte, which bytes may follow, and how a character is written back out. Only
// well-formed sequences count (no overlong forms, no surrogates, nothing above U+10FFFF).

#include <cstddef>

namespace waypoint::console::utf8 {

// The number of bytes of a sequence that starts with `lead` (2 to 4), or 1 when `lead` cannot
// start one (an ASCII byte, a continuation byte, or a byte never used in UTF-8).
int SequenceLength(unsigned char lead);

// Whether `b` can be the byte at `position` (1 to 3) of a sequence that starts with `lead`.
bool Continues(unsigned char lead, int position, unsigned char b);

// The character that a well-formed sequence of `length` bytes stands for.
char32_t Decode(const unsigned char* bytes, int length);

// Writes `character` (at most U+10FFFF, no surrogate) to `out` and returns the number of bytes
// (1 to 4).
std::size_t Encode(char32_t character, char* out);

}  // namespace waypoint::console::utf8
