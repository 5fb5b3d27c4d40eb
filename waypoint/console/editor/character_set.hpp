#pragma once

namespace waypoint::console {

// What a byte from 128 up stands for, on the keyboard and on the screen.
enum class CharacterSet {
    // Every byte is a character of one column: standard input and output without a terminal,
    // and the Windows console, whose code page has a character for every byte.
    kBytes,
    // A terminal with an 8-bit character set (ISO 8859 and the like): 0xA0 to 0xFF are
    // characters of one column, 0x80 to 0x9F are the C1 control characters, which a terminal
    // may act on (0x9B starts a control sequence) and which are therefore never taken.
    kEightBit,
    // A UTF-8 terminal: a well-formed sequence is one character (see character_width.hpp for
    // its columns); a byte that is not part of one is shown as the replacement character U+FFFD.
    kUtf8,
};

}  // namespace waypoint::console
