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

// Whether a key types a character, and which. A character that takes no column of its own (a
// combining mark) could not be erased on the screen by moving the cursor back, and a C1 control
// could make the terminal act, so neither is taken.
bool LineEditor::Take(int key, Character& c) const {
    c = {};
    c.width = 1;
    if (key >= kKeyCharacter) {
        const auto character = static_cast<char32_t>(key - kKeyCharacter);
        if (character < 0xa0) return false;
        const int width = ColumnWidth(character);
        if (width == 0) return false;
        c.size = static_cast<unsigned char>(utf8::Encode(character, c.bytes.data()));
        c.width = static_cast<unsigned char>(width);
        // A character that one terminal draws in one column and another in two would leave the
        // cursor where the editor does not expect it, and an erasure would then miss what is on
        // the screen: on a terminal it is shown as U+FFFD, which every terminal draws in one.
        if (display_.characters == CharacterSet::kUtf8 && WidthIsUncertain(character)) {
            c.replaced = true;
            c.width = 1;
        }
        return true;
    }
    if (key < 32 || key == 127 || key > 255) return false;
    if (key >= 0x80) {
        if (display_.characters == CharacterSet::kEightBit && key < 0xa0) return false;
        c.replaced = display_.characters == CharacterSet::kUtf8;
    }
    c.bytes[0] = static_cast<char>(key);
    c.size = 1;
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

// Where the cursor stands after a character of `width` columns written at `p`: a character that
// does not fit in the rest of the row starts the next one.
LineEditor::Position LineEditor::After(Position p, int width) const {
    if (columns_ == 0) return {0, p.col + width};
    if (p.col + width > columns_) p = {p.row + 1, 0};
    return {p.row, p.col + width};
}

// Lays the characters of the line out again from its start, at the width as it now is.
void LineEditor::LayOut() {
    for (std::size_t i = 0; i < state_.length; ++i)
        ends_[i + 1] = After(ends_[i], state_.characters[i].width);
    cursor_ = ends_[state_.length];
}

// Moves the cursor up and back within the line to `target`, which is not after the last column.
void LineEditor::MoveTo(Position target) {
    if (target == cursor_) return;
    if (target.row == cursor_.row && target.col < cursor_.col && cursor_.col < columns_) {
        echo_.Back(cursor_.col - target.col);
    } else {
        // To the column first, which is reached from anywhere in the row, even from after its
        // last column, where a step back would go to different places on different terminals.
        echo_.ToColumn(target.col);
        if (cursor_.row > target.row) echo_.Up(cursor_.row - target.row);
    }
    cursor_ = target;
}

void LineEditor::Append(const Character& c) {
    state_.characters[state_.length++] = c;
    echo_.Write(Shown(c));
    cursor_ = After(cursor_, c.width);
    ends_[state_.length] = cursor_;
}

void LineEditor::EraseLast() {
    const std::size_t last = --state_.length;
    const unsigned char width = state_.characters[last].width;
    const Position before = ends_[last];  // the end of the line that remains
    Position start = After(before, width);
    start.col -= width;
    if (columns_ == 0 ||
        (start == before && start.row == cursor_.row && start.col + width < columns_)) {
        // Within the row and short of its last column: back, blanks, back, as every terminal
        // takes them.
        echo_.RubOut(&width, 1);
        cursor_ = start;
        return;
    }
    // Across rows or at the row's end: to the character's first column, and the rest of that
    // row erased (nothing of the line lies beyond the character).
    MoveTo(start);
    echo_.EraseToEndOfRow();
    // A wide character that did not fit at the end of the row above left its last column empty:
    // the next character goes there. After a character that filled the row, the next one starts
    // this row, where the cursor already is.
    if (before.col < columns_) MoveTo(before);
}

bool LineEditor::AppendPrintable() {
    std::array<char, kMaxLength> text;
    const std::size_t n = keys_.ReadPrintable(text.data(), kMaxLength - state_.length);
    if (n == 0) return false;
    // Each of one column: it goes on to the next row only from after a row's last column.
    Position p = cursor_;
    std::size_t length = state_.length;
    for (std::size_t i = 0; i < n; ++i)
        state_.characters[length + i] = {{text[i], 0, 0, 0}, 1, 1, false};
    if (columns_ == 0) {
        // All in the one row: no wrap to look for at each character.
        for (std::size_t i = 0; i < n; ++i) {
            ++p.col;
            ends_[++length] = p;
        }
    } else {
        for (std::size_t i = 0; i < n; ++i) {
            if (p.col == columns_) p = {p.row + 1, 0};
            ++p.col;
            ends_[++length] = p;
        }
    }
    state_.length = length;
    cursor_ = p;
    echo_.Write({text.data(), n});
    return true;
}

// Erases the whole line as EraseLast would, one character at a time, with the characters that
// are rubbed out within a row handed to the sink in one go.
void LineEditor::EraseAll() {
    std::array<unsigned char, kMaxLength> widths;
    std::size_t count = 0;
    if (columns_ == 0) {
        // All in the one row, each character rubbed out where it stands, from the last.
        while (state_.length > 0)
            widths[count++] = state_.characters[--state_.length].width;
        if (count == 0) return;
        cursor_ = ends_[0];
        echo_.RubOut(widths.data(), count);
        return;
    }
    while (state_.length > 0) {
        const std::size_t last = state_.length - 1;
        const unsigned char width = state_.characters[last].width;
        const Position before = ends_[last];
        if (before.row == cursor_.row && before.col + width < columns_) {
            widths[count++] = width;
            state_.length = last;
            cursor_ = before;
            continue;
        }
        if (count > 0) echo_.RubOut(widths.data(), count);
        count = 0;
        EraseLast();
    }
    if (count > 0) echo_.RubOut(widths.data(), count);
}

void LineEditor::Recall() { Append(state_.characters[state_.length]); }

// The rest of the previous line, echoed in one go. Where every byte is a character, a byte from
// 0x80 up goes on its own, as it was typed: joined with its neighbours, a sink that reads UTF-8
// would take them for a character the line does not hold.
void LineEditor::RecallRest() {
    while (state_.length < state_.previous_length) {
        RecallRun();
        if (state_.length < state_.previous_length) Recall();
    }
}

// The previous line's characters up to its end, or up to a byte that goes on its own, echoed in
// one write.
void LineEditor::RecallRun() {
    const bool bytes_alone = display_.characters == CharacterSet::kBytes;
    std::array<char, kMaxLength * 4> text;
    std::size_t size = 0;
    Position p = cursor_;
    while (state_.length < state_.previous_length) {
        const Character& c = state_.characters[state_.length];
        if (bytes_alone && c.size == 1 && (c.bytes[0] & 0x80) != 0) break;
        if (c.replaced) {
            std::memcpy(text.data() + size, kReplacementCharacter, 3);
            size += 3;
        } else {
            // All four bytes, those past its size overwritten by the next or left beyond the end.
            std::memcpy(text.data() + size, c.bytes.data(), c.bytes.size());
            size += c.size;
        }
        // Without a width the line stays in its row, and After's wrap need not be looked for.
        if (columns_ == 0) {
            p.col += c.width;
        } else {
            p = After(p, c.width);
        }
        ends_[++state_.length] = p;
    }
    cursor_ = p;
    if (size > 0) echo_.Write({text.data(), size});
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
        // A run of printable ASCII at hand, most of what is typed or pasted, in one go; past the
        // limit, dropped in one go.
        if (state_.length < kMaxLength) {
            if (AppendPrintable()) continue;
        } else if (keys_.ReadPrintable(nullptr, ~std::size_t{0}) > 0) {
            continue;
        }
        const int key = keys_.ReadKey();
        // Printable ASCII, most of what is typed, is none of the keys below: a character as it is.
        if (key >= 0x20 && key < 0x7f) {
            if (state_.length < kMaxLength) Append({{static_cast<char>(key)}, 1, 1, false});
            continue;
        }
        switch (key) {
        case kKeyReturn:
            Finish(line);
            return true;
        case kKeyEndOfInput:
            if (state_.length == 0) return false;
            Finish(line);
            return true;
        case kKeyBreak:
            echo_.Write("^C");
            echo_.LineEnd();
            on_break_();
            return false;
        case kKeyRedraw:
            Redraw(RedrawFrom::kLineStart);
            break;
        case kKeyRedrawBelow:
            Redraw(RedrawFrom::kCursorRow);
            break;
        case kKeyDelete:
        case kKeyBackspace:
        case Control('S'):
            if (state_.length > 0) EraseLast();
            break;
        case kKeyEscape:
        case Control('A'):
            EraseAll();
            break;
        case Control('D'):
            if (state_.length < state_.previous_length) Recall();
            break;
        case Control('F'):
            RecallRest();
            break;
        default:
            if (Character c; state_.length < kMaxLength && Take(key, c)) Append(c);
            break;
        }
    }
}

}  // namespace waypoint::console
