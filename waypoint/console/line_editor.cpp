#include "line_editor.hpp"

#include <string_view>

namespace waypoint::console {

LineEditor::LineEditor(KeySource& keys, EchoSink& echo, void (*on_break)())
    : keys_(keys), echo_(echo), on_break_(on_break) {}

void LineEditor::Append(char c) {
    buffer_[length_++] = c;
    echo_.Write(std::string_view(&c, 1));
}

void LineEditor::EraseLast() {
    --length_;
    echo_.Write("\b \b");
}

void LineEditor::Recall() { Append(buffer_[length_]); }

// While the program was stopped, the shell has written on the screen (and on `fg` leaves the
// cursor at the start of a fresh row), or nothing has: writing the line again from the start of
// the row shows it either way, so the keys that follow edit what is seen.
void LineEditor::Redraw() {
    if (length_ == 0) return;
    echo_.Write("\r");
    echo_.Write(std::string_view(buffer_.data(), length_));
}

bool LineEditor::ReadLine(std::string& line) {
    length_ = 0;
    while (true) {
        const int key = keys_.ReadKey();
        switch (key) {
        case kKeyReturn:
        case kKeyLineFeed:
            echo_.LineEnd();
            line.assign(buffer_.data(), length_);
            previous_length_ = length_;
            return true;
        case kKeyEndOfInput:
            if (length_ == 0) return false;
            echo_.LineEnd();
            line.assign(buffer_.data(), length_);
            previous_length_ = length_;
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
            if (length_ > 0) EraseLast();
            break;
        case kKeyEscape:
        case Control('A'):
            while (length_ > 0)
                EraseLast();
            break;
        case Control('D'):
            if (length_ < previous_length_) Recall();
            break;
        case Control('F'):
            while (length_ < previous_length_)
                Recall();
            break;
        default:
            if (key >= 32 && key <= 255 && length_ < kMaxLength) Append(static_cast<char>(key));
            break;
        }
    }
}

}  // namespace waypoint::console
