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

LineEditor::LineEditor(KeySource& keys, EchoSink& echo, void (*on_break)(), LineDisplay display)
    : keys_(keys), echo_(echo), on_break_(on_break), display_(display) {}

// Whether a key types a character, and which: a byte, or a character of a UTF-8 keyboard. A
// character that takes no column of its own (a combining mark) could not be erased on the screen
// by moving the cursor back, and a C1 control could make the terminal act, so neither is taken.
bool LineEditor::TypedByte(char32_t byte, Character& c) const {
    if (byte < 32 || byte == kDelete) return false;
    c = {{static_cast<char>(byte)}, 1, 1, false};
    if (byte >= 0x80) {
        if (display_.characters == CharacterSet::kEightBit && byte < 0xa0) return false;
        c.replaced = display_.characters == CharacterSet::kUtf8;
    }
    return true;
}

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

std::string_view LineEditor::Shown(const Character& c) {
    if (c.replaced) return kReplacementCharacter;
    return {c.bytes.data(), c.size};
}

int LineEditor::Columns() const {
    if (display_.columns == nullptr) return 0;
    const int columns = display_.columns();
    if (columns <= 0) return 0;
    return columns < 2 ? 2 : columns;  // room for a wide character
}

// Where the cursor stands after a character of `width` columns written at `p` in rows `columns`
// wide: a character that does not fit in the rest of the row starts the next one.
LineEditor::Position LineEditor::After(Position p, int width, int columns) {
    if (columns == 0) return {0, p.col + width};
    if (p.col + width > columns) p = {p.row + 1, 0};
    return {p.row, p.col + width};
}

// Lays the characters of the line out again from its start, at the width as it now is.
void LineEditor::LayOut() {
    for (std::size_t i = 0; i < state_.length; ++i)
        ends_[i + 1] = After(ends_[i], state_.characters[i].width, columns_);
    cursor_ = ends_[state_.length];
}

// Moves the cursor up and back within the line to `target`, which is not after the last column.
void LineEditor::MoveTo(Position target) {
    if (target == cursor_) return;
    if (target.row == cursor_.row && target.col < cursor_.col && cursor_.col < columns_) {
        echo_.Write(std::string(static_cast<std::size_t>(cursor_.col - target.col), '\b'));
    } else {
        // To the column first, which is reached from anywhere in the row, even from after its
        // last column, where a step back would go to different places on different terminals.
        echo_.ToColumn(target.col);
        if (cursor_.row > target.row) echo_.Up(cursor_.row - target.row);
    }
    cursor_ = target;
}

void LineEditor::Type(const Character& c) {
    state_.characters[state_.length++] = c;
    echo_.Write(Shown(c));
    cursor_ = After(cursor_, c.width, columns_);
    ends_[state_.length] = cursor_;
}

// Erases the last `count` characters, the last first, each over the columns it takes. Those
// rubbed out within a row go to the echo together.
void LineEditor::Erase(std::size_t count) {
    // The rub-out of a character of 1 and of 2 columns: back, blanks, back, as every terminal
    // takes them; each copied whole, its size counted.
    static constexpr char kRubOuts[3][8] = {"", "\b \b", "\b\b  \b\b"};
    std::array<char, kMaxLength * 6 + 2> rub_outs;
    std::size_t size = 0;
    const int columns = columns_;
    std::size_t length = state_.length;
    for (const std::size_t rest = length - count; length > rest;) {
        --length;
        const int width = state_.characters[length].width;
        const Position before = ends_[length];  // the end of the line that remains
        // Within the cursor's row, where the character starts (it did not go on to the next
        // row), and short of the row's last column: rubbed out where it stands, which leaves the
        // row the cursor is on as it was.
        if (columns == 0 || (before.row == cursor_.row && before.col + width < columns)) {
            std::memcpy(rub_outs.data() + size, kRubOuts[width], 8);
            size += 3 * static_cast<std::size_t>(width);
            continue;
        }
        // The rub-outs so far have left the cursor where the character after this one began.
        if (size > 0) {
            echo_.Write({rub_outs.data(), size});
            cursor_ = ends_[length + 1];
            size = 0;
        }
        // Across rows or at the row's end: to the character's first column, and the rest of that
        // row erased (nothing of the line lies beyond the character).
        Position start = After(before, width, columns);
        start.col -= width;
        MoveTo(start);
        echo_.EraseToEndOfRow();
        // A wide character that did not fit at the end of the row above left its last column
        // empty: the next character goes there. After a character that filled the row, the next
        // one starts this row, where the cursor already is.
        if (before.col < columns) MoveTo(before);
    }
    state_.length = length;
    if (size > 0) {
        echo_.Write({rub_outs.data(), size});
        cursor_ = ends_[length];
    }
}

// Brings back the next `count` characters of the previous line, echoed together.
void LineEditor::Recall(std::size_t count) {
    std::array<char, kMaxLength * 4> text;
    std::size_t size = 0;
    const int columns = columns_;
    Position p = cursor_;
    const std::size_t end = state_.length + count;
    for (std::size_t i = state_.length; i < end; ++i) {
        const Character& c = state_.characters[i];
        // All four bytes, those past its size overwritten by the next or left beyond the end.
        std::memcpy(text.data() + size, c.replaced ? kReplacementCharacter : c.bytes.data(), 4);
        size += c.replaced ? 3 : c.size;
        p = After(p, c.width, columns);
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
// resize and at a continue alike (which has changed nothing on the screen). One that does not
// (xterm) has the cursor on the old layout's last row of the line. Where the display does not say
// it is the first kind, the redraw goes up the fewer of the two layouts' rows, which is never
// above the line's first row: the rows of the dialogue above it stay as they are, and at worst
// the start of the line shows twice.
//
// The erasure below comes after the line's first character, never from the first column of the
// first row: where that row is the screen's top, some terminals (tmux) take an erasure from there
// as clearing the screen and push what it shows into their history.
void LineEditor::Redraw(RedrawFrom from) {
    const int columns = Columns();
    const int rows_up = cursor_.row;  // the line's rows above the cursor, as it was laid out
    const bool resized = columns != columns_;
    if (resized) {
        columns_ = columns;
        LayOut();
    }
    if (from == RedrawFrom::kLineStart && display_.rows_rewrapped) return;
    if (state_.length == 0) return;
    const Position end = ends_[state_.length];
    echo_.ToColumn(0);
    if (from == RedrawFrom::kLineStart) {
        const int up = resized && end.row < rows_up ? end.row : rows_up;
        if (up > 0) echo_.Up(up);
    }
    const bool erase = columns_ > 0 && (resized || rows_up > 0 || end.row > 0);
    // The first character, unless it fills the row (a wide one on a screen two columns wide),
    // where an erasure after it would take it too.
    const std::size_t first = erase && ends_[1].col < columns_ ? 1 : 0;
    if (first > 0) echo_.Write(Shown(state_.characters[0]));
    if (erase) echo_.EraseBelow();
    std::string text;
    for (std::size_t i = first; i < state_.length; ++i)
        text += Shown(state_.characters[i]);
    echo_.Write(text);
    cursor_ = end;
}

bool LineEditor::ReadLine(std::string& line) {
    state_.length = 0;
    columns_ = Columns();
    cursor_ = {};
    while (true) {
        const Key key = keys_.ReadKey();
        switch (key.kind) {
        case Key::Kind::kByte:
            switch (key.code) {
            case kReturn:
                Finish(line);
                return true;
            case kDelete:
            case kBackspace:
            case Control('S'):
                if (state_.length > 0) Erase(1);
                continue;
            case kEscape:
            case Control('A'):
                if (state_.length > 0) Erase(state_.length);
                continue;
            case Control('D'):
                if (state_.length < state_.previous_length) Recall(1);
                continue;
            case Control('F'):
                if (state_.length < state_.previous_length) {
                    Recall(state_.previous_length - state_.length);
                }
                continue;
            }
            if (Character c; state_.length < kMaxLength && TypedByte(key.code, c)) Type(c);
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
