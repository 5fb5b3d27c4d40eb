// The screen's collecting and writing out of text, the same on every platform; the platform only
// waits and writes (native_console.hpp).
#include "platform/screen.hpp"

#include "platform/native_console.hpp"
#include "platform/signals.hpp"

namespace waypoint::console {

Screen::Screen(NativeHandle output, Kind kind) : output_(output), kind_(kind) {}

void Screen::Clear() {
    if (kind_ != Kind::kTerminal) return;
    Flush();
    native::ClearScreen(output_, pending_);
}

void Screen::Write(std::string_view text) { pending_ += text; }

void Screen::LineEnd() { pending_ += kind_ == Kind::kTerminal ? "\r\n" : native::kPlainLineEnd; }

void Screen::Flush() { WriteOut(); }

Screen::Outcome Screen::WriteOut() {
    Outcome outcome = Outcome::kWritten;
    std::string_view rest = pending_;
    while (!rest.empty()) {
        ActOnSignals();
        const native::WriteResult written =
            native::WriteSome(output_, kind_ == Kind::kTerminal, rest);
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
