#include "editor/line_editor.hpp"

#include <string_view>

#include "editor/character_width.hpp"
#include "editor/utf8.hpp"

namespace waypoint::console {

namespace {

// Whether a key types a character. A character that takes no column of its own (a combining
// mark) could not be erased on the screen by moving the cursor back, so it is not taken.
bool Printable(int key) {
    if (key >= kKeyCharacter) {
        const auto c = static_cast<char32_t>(key - kKeyCharacter);
        return c >= 0xa0 && ColumnWidth(c) > 0;  // not a C1 control, not a combining mark
    }
    return (key >= 32 && key <= 126) || (key >= 128 && key <= 255);
}

}  // namespace

LineEditor::LineEditor(KeySource& keys, EchoSink& echo, void (*on_break)())
    : keys_(keys), echo_(echo), on_break_(on_break) {}

void LineEditor::Append(const Character& c) {
    state_.characters[state_.length++] = c;
    echo_.Write(std::string_view(c.bytes.data(), c.size));
}

void LineEditor::EraseLast() {
    --state_.length;
    echo_.Write(state_.characters[state_.length].width == 2 ? "\b\b  \b\b" : "\b \b");
}

void LineEditor::Recall() { Append(state_.characters[state_.length]); }

void LineEditor::Finish(std::string& line) {
    echo_.LineEnd();
    line.clear();
    for (std::size_t i = 0; i < state_.length; ++i) {
        const Character& c = state_.characters[i];
        line.append(c.bytes.data(), c.size);
    }
    state_.previous_length = state_.length;
}

// While the program was stopped, the shell has written on the screen (and on `fg` leaves the
// cursor at the start of a fresh row), or nothing has: writing the line again from the start of
// the row shows it either way, so the keys that follow edit what is seen.
void LineEditor::Redraw() {
    if (state_.length == 0) return;
    std::string text = "\r";
    for (std::size_t i = 0; i < state_.length; ++i) {
        const Character& c = state_.characters[i];
        text.append(c.bytes.data(), c.size);
    }
    echo_.Write(text);
}

bool LineEditor::ReadLine(std::string& line) {
    state_.length = 0;
    while (true) {
        const int key = keys_.ReadKey();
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
            Redraw();
            break;
        case kKeyDelete:
        case kKeyBackspace:
        case Control('S'):
            if (state_.length > 0) EraseLast();
            break;
        case kKeyEscape:
        case Control('A'):
            while (state_.length > 0)
                EraseLast();
            break;
        case Control('D'):
            if (state_.length < state_.previous_length) Recall();
            break;
        case Control('F'):
            while (state_.length < state_.previous_length)
                Recall();
            break;
        default:
            if (Printable(key) && state_.length < kMaxLength) {
                Character c{};
                c.width = 1;
                if (key >= kKeyCharacter) {
                    const auto character = static_cast<char32_t>(key - kKeyCharacter);
                    c.size = static_cast<unsigned char>(utf8::Encode(character, c.bytes.data()));
                    c.width = static_cast<unsigned char>(ColumnWidth(character));
                } else {
                    c.bytes[0] = static_cast<char>(key);
                    c.size = 1;
                }
                Append(c);
            }
            break;
        }
    }
}

}  // namespace waypoint::console
