#include "editor/line_editor.hpp"

#include <array>
#include <cstring>
#include <string>

#include "editor/character_width.hpp"
#include "editor/utf8.hpp"

namespace waypoint::console {

namespace {

constexpr char kReplacementCharacter[] = "\xef\xbf\xbd";  // U+FFFD in UTF-8

}  // namespace

// What each byte does. A byte 0x80..0x9F of an 8-bit character set is a C1 control, which could
// make the terminal act, so it is not taken; on a UTF-8 terminal a byte that reaches the editor
// on its own is no part of a well-formed sequence, and is shown as U+FFFD.
constexpr std::array<LineEditor::ByteAction, 256> LineEditor::ByteActions(CharacterSet characters) {
    std::array<ByteAction, 256> actions{};
    for (int b = 0; b < 256; ++b) {
        if (b < 32 || b == kDelete) {
            actions[b] = ByteAction::kIgnore;
        } else if (b < 0x80 || characters == CharacterSet::kBytes) {
            actions[b] = ByteAction::kType;
        } else if (characters == CharacterSet::kUtf8) {
            actions[b] = ByteAction::kTypeReplaced;
        } else {
            actions[b] = b < 0xa0 ? ByteAction::kIgnore : ByteAction::kType;
        }
    }
    actions[kDelete] = actions[kBackspace] = actions[Control('S')] = ByteAction::kErase;
    actions[kEscape] = actions[Control('A')] = ByteAction::kEraseLine;
    actions[Control('D')] = ByteAction::kRecall;
    actions[Control('F')] = ByteAction::kRecallLine;
    actions[kReturn] = ByteAction::kFinish;
    return actions;
}

// The tables for each character set, made as the program is compiled.
const std::array<LineEditor::ByteAction, 256>& LineEditor::ByteActionsOf(CharacterSet characters) {
    static constexpr auto kBytes = LineEditor::ByteActions(CharacterSet::kBytes);
    static constexpr auto kEightBit = LineEditor::ByteActions(CharacterSet::kEightBit);
    static constexpr auto kUtf8 = LineEditor::ByteActions(CharacterSet::kUtf8);
    switch (characters) {
    case CharacterSet::kEightBit:
        return kEightBit;
    case CharacterSet::kUtf8:
        return kUtf8;
    case CharacterSet::kBytes:
        break;
    }
    return kBytes;
}

LineEditor::LineEditor(KeyReader& keys, EchoSink& echo, void (*on_break)(), LineDisplay display)
    : keys_(keys),
      echo_(echo),
      on_break_(on_break),
      display_(display),
      byte_actions_(ByteActionsOf(display.characters)) {}

// Whether a character of a UTF-8 keyboard is typed. One that takes no column of its own (a
// combining mark) could not be erased on the screen by moving the cursor back, and a C1 control
// could make the terminal act, so neither is taken.
bool LineEditor::TypedCharacter(char32_t character, Character& c) const {
    if (character < 0xa0) return false;
    const int width = ColumnWidth(character);
    if (width == 0) return false;
    c = {};
    c.size = static_cast<unsigned char>(utf8::Encode(character, c.bytes.data()));
    c.width = static_cast<unsigned char>(width);
    // A character that one terminal draws in one column and another in two would leave the
    // cursor where the editor does not expect it, and an erasure would then miss what is on the
    // screen: on a terminal it is shown as U+FFFD, which every terminal draws in one.
    if (display_.characters == CharacterSet::kUtf8 && WidthIsUncertain(character)) {
        c.replaced = true;
        c.width = 1;
    }
    return true;
}

// A wide character on rows of one column (`narrow`), where it cannot be drawn, is shown as U+FFFD
// in one.
bool LineEditor::ShownReplaced(const Character& c, bool narrow) {
    return c.replaced || (narrow && c.width > 1);
}

int LineEditor::Width(const Character& c, bool narrow) { return narrow ? 1 : c.width; }

std::string_view LineEditor::Shown(const Character& c) const {
    if (ShownReplaced(c, narrow_)) return kReplacementCharacter;
    return {c.bytes.data(), c.size};
}

int LineEditor::Columns() const {
    if (display_.columns == nullptr) return 0;
    const int columns = display_.columns();
    if (columns <= 0) return 0;
    return columns;
}

// Where the cursor stands after a character of `width` columns written at `p` in rows `columns`
// wide: a character that does not fit in the rest of the row starts the next one.
LineEditor::Position LineEditor::After(Position p, int width, int columns) {
    if (columns == 0) return {0, p.col + width};
    if (p.col + width > columns) p = {p.row + 1, 0};
    return {p.row, p.col + width};
}

void LineEditor::SetColumns(int columns) {
    columns_ = columns;
    narrow_ = columns == 1;
}

// Lays the characters of the line out again from its start, at the width as it now is.
void LineEditor::LayOut() {
    for (std::size_t i = 0; i < state_.length; ++i)
        ends_[i + 1] = After(ends_[i], Width(state_.characters[i], narrow_), columns_);
    cursor_ = ends_[state_.length];
}

void LineEditor::Type(const Character& c) {
    state_.characters[state_.length++] = c;
    echo_.Write(Shown(c));
    cursor_ = After(cursor_, Width(c, narrow_), columns_);
    ends_[state_.length] = cursor_;
}

// Erases the last `count` characters. Those on the cursor's row are erased there: rubbed out
// where they stand, the last first, each over the columns it takes, which leaves the row as it
// was, and those rubbed out go to the echo together. Where what remains then ends on a row above
// (but for the end of the row just above, which the cursor's row at its left edge stands for),
// that row is written again from its start with everything after it erased: a terminal may have
// scrolled the first rows of a line taller than the screen off its top, where no move up
// reaches, and the row is then written on the screen's top row instead, which still leaves the
// screen showing the end of the line as it is.
void LineEditor::Erase(std::size_t count) {
    std::size_t length = state_.length;
    const std::size_t rest = length - count;
    state_.length = rest;
    const Position end = ends_[rest];
    const int row = cursor_.row;
    const bool row_above_full = end.row == row - 1 && end.col == columns_;
    if (end.row < row && !row_above_full) {
        std::size_t first = rest;  // the first character on the row where the line now ends
        while (first > 0 && ends_[first].row == end.row)
            --first;
        echo_.ToColumn(0);
        echo_.Up(row - end.row);
        WriteFrom(first, true);
        return;
    }
    // A character that ends in the row's last column leaves the cursor after it, where a step
    // back goes to different places on different terminals: it is erased from its first column
    // to the end of the row.
    if (columns_ > 0 && cursor_.col == columns_) {
        cursor_.col -= Width(state_.characters[--length], narrow_);
        echo_.ToColumn(cursor_.col);
        echo_.EraseToEndOfRow();
    }
    // The rub-out of a character of 1 and of 2 columns: back, blanks, back, as every terminal
    // takes them; each copied whole, its size counted. The first character of the row is rubbed
    // out by the erasure of the row after it instead.
    static constexpr char kRubOuts[3][8] = {"", "\b \b", "\b\b  \b\b"};
    std::array<char, kMaxLength * 6 + 2> rub_outs;
    std::size_t size = 0;
    const std::size_t rubbed = row_above_full ? rest + 1 : rest;
    const bool narrow = narrow_;
    while (length > rubbed) {
        const int width = Width(state_.characters[--length], narrow);
        std::memcpy(rub_outs.data() + size, kRubOuts[width], 8);
        size += 3 * static_cast<std::size_t>(width);
    }
    if (size > 0) {
        echo_.Write({rub_outs.data(), size});
        cursor_ = ends_[length];
    }
    if (length > rest) {
        // Back to the row's left edge, and the row erased: the cursor stands there for the end of
        // the row above.
        if (cursor_.col < columns_) {
            echo_.Write(std::string(static_cast<std::size_t>(cursor_.col), '\b'));
        } else {
            echo_.ToColumn(0);
        }
        echo_.EraseToEndOfRow();
        cursor_ = {row, 0};
    }
}

// Brings back the next `count` characters of the previous line, echoed together.
void LineEditor::Recall(std::size_t count) {
    std::array<char, kMaxLength * 4> text;
    std::size_t size = 0;
    const int columns = columns_;
    const bool narrow = narrow_;
    Position p = cursor_;
    const std::size_t end = state_.length + count;
    for (std::size_t i = state_.length; i < end; ++i) {
        const Character& c = state_.characters[i];
        // All four bytes, those past its size overwritten by the next or left beyond the end.
        const bool replaced = ShownReplaced(c, narrow);
        std::memcpy(text.data() + size, replaced ? kReplacementCharacter : c.bytes.data(), 4);
        size += replaced ? 3 : c.size;
        p = After(p, Width(c, narrow), columns);
        ends_[i + 1] = p;
    }
    state_.length = end;
    cursor_ = p;
    echo_.Write({text.data(), size});
}

void LineEditor::Finish(std::string& line) {
    echo_.LineEnd();
    // The bytes gathered here first and handed over in one go: the line is allocated once at
    // most, not grown as it is appended to. Each character copies all four of its bytes, those
    // past its size to be overwritten by the next or left beyond the end.
    std::array<char, kMaxLength * 4> bytes;
    std::size_t size = 0;
    for (std::size_t i = 0; i < state_.length; ++i) {
        const Character& c = state_.characters[i];
        std::memcpy(bytes.data() + size, c.bytes.data(), c.bytes.size());
        size += c.size;
    }
    line.assign(bytes.data(), size);
    state_.previous_length = state_.length;
}

// The line shown again, at the screen's width as it now is: the terminal may have laid out again
// what it holds when it was resized, and a continue may come with no stop, with nothing written
// on the screen meanwhile. In place, the line is written over itself from the start of its first
// row, with everything below erased, so that it shows once and the keys that follow edit what is
// seen. After a stop the shell has written on the screen (the job's state, the `fg` typed, the
// job's name) and left the cursor at the start of a fresh row below the line: the rows above are
// the shell's now, and the line is written afresh from the cursor's row down.
//
// After a resize, a terminal that lays out its rows again (tmux) has already shown the line at
// the new width, with the cursor after it, and may have pushed its first rows into the history
// above the screen, where nothing can reach them: there the line is left as it is shown, at a
// resize and at a continue alike (which has changed nothing on the screen). One that keeps its
// rows (xterm) has the cursor on the old layout's last row of the line: where the display says
// so, the redraw goes up the old layout's rows to the line's first row, and what was drawn of the
// old layout is erased with the rest below. Where the display says neither, the redraw goes up
// the fewer of the two layouts' rows, which is never above the line's first row: the rows of the
// dialogue above it stay as they are, and at worst the start of the line shows twice. A line
// whose first rows the terminal has scrolled off the screen's top is written from the top row,
// the highest a move up reaches.
void LineEditor::Redraw(RedrawFrom from) {
    const int columns = Columns();
    const int rows_up = cursor_.row;  // the line's rows above the cursor, as it was laid out
    const bool resized = columns != columns_;
    if (resized) {
        SetColumns(columns);
        LayOut();
    }
    if (from == RedrawFrom::kLineStart && display_.rows_rewrapped) return;
    if (state_.length == 0) return;
    const Position end = ends_[state_.length];
    echo_.ToColumn(0);
    if (from == RedrawFrom::kLineStart) {
        const int up = !resized || display_.rows_kept || rows_up < end.row ? rows_up : end.row;
        if (up > 0) echo_.Up(up);
    }
    WriteFrom(0, columns_ > 0 && (resized || rows_up > 0 || end.row > 0));
}

// Writes the line from its character `first` on, from where that character starts, and leaves the
// cursor after it. `erase`: everything after the line is erased first, which the erasure does
// after the first character, never from the first column of its row: where that row is the
// screen's top, some terminals (tmux) take an erasure from there as clearing the screen and
// push what it shows into their history. A first character that fills the row (a wide one on a
// screen two columns wide) is written after the erasure, which would take it too, and so is
// nothing at all: an erasure of the whole line erases from its first column.
void LineEditor::WriteFrom(std::size_t first, bool erase) {
    std::size_t i = first;
    if (erase) {
        if (i < state_.length && ends_[i + 1].col < columns_)
            echo_.Write(Shown(state_.characters[i++]));
        echo_.EraseBelow();
    }
    std::string text;
    for (; i < state_.length; ++i)
        text += Shown(state_.characters[i]);
    echo_.Write(text);
    cursor_ = ends_[state_.length];
}

bool LineEditor::ReadLine(std::string& line) {
    state_.length = 0;
    SetColumns(Columns());
    cursor_ = {};
    while (true) {
        const Key key = keys_.ReadKey();
        switch (key.kind) {
        case Key::Kind::kByte:
            switch (byte_actions_[key.code]) {
            case ByteAction::kIgnore:
                continue;
            case ByteAction::kType:
            case ByteAction::kTypeReplaced:
                if (state_.length < kMaxLength) {
                    Type({{static_cast<char>(key.code)},
                          1,
                          1,
                          byte_actions_[key.code] == ByteAction::kTypeReplaced});
                }
                continue;
            case ByteAction::kErase:
                if (state_.length > 0) Erase(1);
                continue;
            case ByteAction::kEraseLine:
                if (state_.length > 0) Erase(state_.length);
                continue;
            case ByteAction::kRecall:
                if (state_.length < state_.previous_length) Recall(1);
                continue;
            case ByteAction::kRecallLine:
                if (state_.length < state_.previous_length) {
                    Recall(state_.previous_length - state_.length);
                }
                continue;
            case ByteAction::kFinish:
                Finish(line);
                return true;
            }
            continue;
        case Key::Kind::kCharacter:
            if (Character c; state_.length < kMaxLength && TypedCharacter(key.code, c)) Type(c);
            continue;
        case Key::Kind::kExtended:
            continue;
        case Key::Kind::kBreak:
            echo_.Write("^C");
            echo_.LineEnd();
            on_break_();
            return false;
        case Key::Kind::kEndOfInput:
            if (state_.length == 0) return false;
            Finish(line);
            return true;
        case Key::Kind::kRedraw:
            Redraw(RedrawFrom::kLineStart);
            continue;
        case Key::Kind::kRedrawBelow:
            Redraw(RedrawFrom::kCursorRow);
            continue;
        }
    }
}

}  // namespace waypoint::console
