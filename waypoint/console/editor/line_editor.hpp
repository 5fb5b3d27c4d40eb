#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/line_source.hpp"
#include "editor/character_set.hpp"
#include "editor/echo_sink.hpp"
#include "editor/key_reader.hpp"

namespace waypoint::console {

// What the line editor's echo is shown on.
struct LineDisplay {
    CharacterSet characters = CharacterSet::kBytes;
    // The columns of a row of the screen as it is now, or 0 when the editor cannot move the
    // cursor across rows; null for 0. Asked at the start of each line and at each redraw.
    int (*columns)() = nullptr;
    // Whether the screen is known to lay out its wrapped rows again when it is resized: the
    // cursor then stands on the last row of the line as the new width lays it out.
    bool rows_rewrapped = false;
    // Whether the screen is known to keep its rows as they were when it is resized (it does not
    // lay them out again): the cursor then stands where it stood, on the old layout's rows.
    bool rows_kept = false;
};

// Reads one line at a time from keys, echoing what it stores:
//   printable: a byte 32..126, a   appended and echoed, while the line holds fewer than 126
//   byte 128..255 (see below), a   characters
//   character U+00A0 and up
//   Backspace (DEL or BS), Ctrl-S  erases the last character over the columns it takes
//   Esc, Ctrl-A                    erases the whole line the same way (from the line's start
//                                  where it is over several rows)
//   Ctrl-D                         brings back one more character of the previous line
//   Ctrl-F                         brings back the rest of the previous line
//   Enter (CR)                     echoes a line end and finishes the line
//   break                          echoes "^C" and a line end, then calls the break action
//   redraw (the screen resized,    lays the line out at the screen's width as it now is and
//   or continued with no stop)     shows it again from the start of its first row; where the
//                                  screen lays its rows out again itself, only lays it out
//   redraw below (continued after  shows the line again from the start of the cursor's row
//   a stop)                        down, where the shell has left the cursor
//   anything else                  ignored (other control keys, extended keys)
// A character is one key: a byte, or a whole UTF-8 sequence where the keyboard sends UTF-8, which
// is echoed, erased, brought back and counted as one. Among the keys ignored are LF (Ctrl-J; the
// key reader makes it Enter for input without a terminal), the C1 controls (U+0080..U+009F, and
// the bytes 0x80..0x9F of an 8-bit character set) and the characters that take no column of
// their own on the screen (combining marks, format characters: see character_width.hpp). On a
// UTF-8 terminal a byte that is not part of a well-formed sequence is kept as it came, shown as
// the replacement character U+FFFD and erased as one column; so is a character whose width
// terminals disagree on (WidthIsUncertain), kept as typed.
// The characters are kept from one line to the next: those of the last finished line stay where
// they stood, typing overwrites them, and Ctrl-D / Ctrl-F copy them back from the current length
// up to that line's length.
//
// Every line starts at the left edge of a row. Where the screen's width is known, a line longer
// than a row goes on over the rows below, as the terminal wraps it, and the editor moves the
// cursor across them (to a column, up) and erases (the rest of a row, everything below) through
// its sink to erase or redraw; a wide character that does not fit in the last column of a row
// starts the next one, as terminals draw it; on rows of a single column, where a wide character
// cannot be drawn at all, it is shown as U+FFFD in one. An erasure that goes back to a row above
// the cursor's writes that row again, so that a line whose first rows have scrolled off the
// screen's top still shows its end as it is. Without a width the line is taken to fit in
// its row, and the only moves are back within the row and to its left edge.
class LineEditor final : public LineSource {
public:
    static constexpr std::size_t kMaxLength = 126;

    // `on_break` is called after the break echo; in the program it ends the process.
    LineEditor(KeyReader& keys, EchoSink& echo, void (*on_break)(), LineDisplay display = {});

    // False at the end of input with nothing typed; a line cut short by the end of input is
    // finished as if Enter had been pressed.
    bool ReadLine(std::string& line) override;

private:
    // One character of the line, as the bytes it was typed with, and the columns it takes on
    // the screen (1, or 2 for a wide character). `replaced`: shown as U+FFFD, not as its byte.
    // Eight bytes in all, the loops over a line's characters stepping by a power of two.
    struct alignas(4) Character {
        std::array<char, 4> bytes;
        unsigned char size;
        unsigned char width;
        bool replaced;
    };

    // A place on the screen relative to the line's start: the row below the line's first, and
    // the column. Column `columns_` is the place after a character that filled the last column,
    // where the terminal holds the cursor on that column until the next character wraps.
    struct Position {
        int row = 0;
        int col = 0;
        bool operator==(const Position&) const = default;
    };

    // The characters, kept from one line to the next: those of the last finished line stay
    // where they stood for Ctrl-D and Ctrl-F. (Where the echo stands on the screen is kept
    // apart, in columns_ and cursor_, and starts afresh with each line.)
    struct State {
        std::array<Character, kMaxLength> characters{};
        std::size_t length = 0;           // the line being edited
        std::size_t previous_length = 0;  // the last finished line
    };

    // What a key of one byte does, looked up for every byte alike.
    enum class ByteAction : unsigned char {
        kIgnore,
        kType,          // typed as the character it is
        kTypeReplaced,  // typed, shown as U+FFFD
        kErase,         // the last character
        kEraseLine,
        kRecall,  // one more character of the previous line
        kRecallLine,
        kFinish
    };
    static constexpr std::array<ByteAction, 256> ByteActions(CharacterSet characters);
    static const std::array<ByteAction, 256>& ByteActionsOf(CharacterSet characters);
    bool TypedCharacter(char32_t character, Character& c) const;
    void Type(const Character& c);
    void Erase(std::size_t count);
    void Recall(std::size_t count);
    void Finish(std::string& line);
    // Where a redraw writes the line again from.
    enum class RedrawFrom {
        kLineStart,  // its first row, where it stands
        kCursorRow   // the cursor's row, the rows above no longer the line's
    };
    void Redraw(RedrawFrom from);

    static bool ShownReplaced(const Character& c, bool narrow);
    static int Width(const Character& c, bool narrow);
    std::string_view Shown(const Character& c) const;
    int Columns() const;
    void SetColumns(int columns);
    static Position After(Position p, int width, int columns);
    void LayOut();
    void WriteFrom(std::size_t first, bool erase);

    KeyReader& keys_;
    EchoSink& echo_;
    void (*on_break_)();
    LineDisplay display_;
    std::array<ByteAction, 256> byte_actions_;
    State state_;
    int columns_ = 0;      // of the rows the line is laid out in; 0: one row, no moves
    bool narrow_ = false;  // rows of one column, too narrow for a wide character
    Position cursor_{};    // where the echo has left the cursor
    // Where the cursor stands after the first i characters of the line, for i up to its length,
    // as it was laid out at columns_: an erasure finds its place here, in a time that does not
    // grow with the line.
    std::array<Position, kMaxLength + 1> ends_{};
};

}  // namespace waypoint::console
