// The screen's collecting and writing out of text, the same on every platform; the platform only
// waits and writes (native_console.hpp).
#include "platform/screen.hpp"

#include <cstdio>
#include <cstdlib>

#include "platform/control_sequences.hpp"
#include "platform/native_console.hpp"
#include "platform/signals.hpp"

namespace waypoint::console {

namespace {

// Standard output has refused the dialogue: its results are lost, and the run ends saying so,
// with the terminal put back first, rather than as if it had gone well.
[[noreturn]] void EndAsOutputLost() {
    native::RestoreTerminal();
    std::fputs("waypoint: could not write the dialogue to standard output\n", stderr);
    std::exit(1);
}

}  // namespace

Screen::Screen(NativeHandle output, Kind kind)
    : output_(output),
      kind_(kind),
      controls_(kind == Kind::kTerminal ? native::ControlFormOf() : native::ControlForm::kNone) {
    // Room for a screenful of dialogue, so that collecting it does not grow the buffer step by
    // step.
    pending_.reserve(kInitialRoom);
}

void Screen::Clear() { Make(native::Control::kClearScreen, 0); }

void Screen::Write(std::string_view text) {
    if (question_marks_) {
        for (const char c : text)
            pending_.push_back(static_cast<unsigned char>(c) >= 0x80 ? '?' : c);
        return;
    }
    // The echo of a key is mostly one byte.
    if (text.size() == 1) {
        pending_.push_back(text.front());
    } else {
        pending_ += text;
    }
}

void Screen::LineEnd() { pending_ += kind_ == Kind::kTerminal ? "\r\n" : native::kPlainLineEnd; }

void Screen::ToColumn(int column) {
    // A carriage return takes the cursor to the left edge wherever control sequences are not
    // taken, plain output too.
    if (column == 0 && controls_ == native::ControlForm::kNone) {
        pending_ += '\r';
        return;
    }
    Make(native::Control::kToColumn, column);
}

void Screen::Up(int rows) { Make(native::Control::kUp, rows); }

void Screen::EraseToEndOfRow() { Make(native::Control::kEraseToEndOfRow, 0); }

void Screen::EraseBelow() { Make(native::Control::kEraseBelow, 0); }

void Screen::Make(native::Control control, int count) {
    switch (controls_) {
    case native::ControlForm::kNone:
        break;
    case native::ControlForm::kSequences:
        AppendControlSequence(control, count, pending_);
        break;
    case native::ControlForm::kCalls:
        Flush();
        native::CallControl(output_, control, count);
        break;
    }
}

void Screen::Flush() {
    // A terminal that takes nothing more has hung up, which ends the run with its own status; a
    // reader of standard output that has gone wants nothing more, and the run goes on.
    if (WriteOut() == Outcome::kFailed && kind_ == Kind::kPlain) EndAsOutputLost();
}

Screen::Outcome Screen::WriteOut() {
    Outcome outcome = Outcome::kWritten;
    std::string_view rest = pending_;
    while (!rest.empty()) {
        ActOnSignals();
        const native::WriteResult written = native::WriteSome(output_, rest);
        if (written.what == native::WriteOutcome::kSome) {
            rest.remove_prefix(written.count);
        } else if (written.what != native::WriteOutcome::kWoken) {
            outcome = written.what == native::WriteOutcome::kReaderGone ? Outcome::kReaderGone
                                                                        : Outcome::kFailed;
            break;
        }
    }
    pending_.clear();
    return outcome;
}

}  // namespace waypoint::console
