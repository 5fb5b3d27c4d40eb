// The screen's collecting and writing out of text, the same on every platform; the platform only
// waits and writes (native_console.hpp).
#include "platform/screen.hpp"

#include <algorithm>
#include <array>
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
    // The echo of a key is mostly one byte.
    if (text.size() == 1) {
        pending_.push_back(text.front());
    } else {
        pending_ += text;
    }
}

void Screen::LineEnd() { pending_ += kind_ == Kind::kTerminal ? "\r\n" : native::kPlainLineEnd; }

void Screen::Back(int columns) { pending_.append(static_cast<std::size_t>(columns), '\b'); }

void Screen::RubOut(const unsigned char* widths, std::size_t count) {
    // Most characters take one column: a run of them is appended in one go from a stretch of
    // their rub-outs made once, a wide one's on its own.
    static constexpr std::size_t kRun = 64;
    static constexpr auto kNarrowRubOuts = [] {
        std::array<char, kRun * 3> bytes{};
        for (std::size_t i = 0; i < bytes.size(); i += 3) {
            bytes[i] = '\b';
            bytes[i + 1] = ' ';
            bytes[i + 2] = '\b';
        }
        return bytes;
    }();
    const unsigned char* const end = widths + count;
    for (const unsigned char* next = widths; next != end;) {
        if (*next == 2) {
            pending_.append("\b\b  \b\b", 6);
            ++next;
            continue;
        }
        const std::size_t most = std::min(kRun, static_cast<std::size_t>(end - next));
        const unsigned char* const run_end = std::find(next, next + most, 2);
        pending_.append(kNarrowRubOuts.data(), static_cast<std::size_t>(run_end - next) * 3);
        next = run_end;
    }
}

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
        if (written.what == native::Write::kSome) {
            rest.remove_prefix(written.count);
        } else if (written.what != native::Write::kWoken) {
            outcome = written.what == native::Write::kReaderGone ? Outcome::kReaderGone
                                                                 : Outcome::kFailed;
            break;
        }
    }
    pending_.clear();
    return outcome;
}

}  // namespace waypoint::console
