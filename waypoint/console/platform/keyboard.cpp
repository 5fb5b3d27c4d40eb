// The keyboard's buffering and end of input, the same on every platform; the platform only
// waits and reads (native_console.hpp).
#include "platform/keyboard.hpp"

#include "platform/native_console.hpp"
#include "platform/signals.hpp"

namespace waypoint::console {

namespace {

using What = ByteSource::Run::What;

// Acts on what has arrived: an ending signal ends the program here, a stop is over (raw mode is
// back); true if the break has been asked for.
bool Interrupted() {
    ActOnSignals();
    return BreakRequested();
}

// What comes before any byte: the break, or, but for a brief read, a redraw; kBytes for neither.
What Pending(ByteSource::Wait wait) {
    if (Interrupted()) return What::kInterrupted;
    if (wait == ByteSource::Wait::kBriefly) return What::kBytes;
    switch (TakeRedraw()) {
    case Redraw::kNone:
        break;
    case Redraw::kInPlace:
        return What::kRedraw;
    case Redraw::kBelow:
        return What::kRedrawBelow;
    }
    return What::kBytes;
}

}  // namespace

KeyboardBytes::KeyboardBytes(NativeHandle input, Screen& screen, Kind kind)
    : input_(input), screen_(screen), kind_(kind) {}

ByteSource::Run KeyboardBytes::Read(Wait wait) {
    if (const What pending = Pending(wait); pending != What::kBytes) return {pending};
    if (ended_) return {What::kEnd};
    screen_.Flush();
    while (true) {
        if (const What pending = Pending(wait); pending != What::kBytes) return {pending};
        // A terminal sends the bytes of one key in one go, so a brief read waits only a short
        // while for them. Standard input is a file or a pipe, whose bytes come when they come:
        // every read waits for them, so that an escape sequence is whatever the bytes after its
        // Esc make it and the same bytes give the same run however they are timed.
        const bool limited = wait == Wait::kBriefly && kind_ == Kind::kTerminal;
        const native::ReadResult read = native::ReadSome(input_, buffer_, sizeof buffer_,
                                                         limited ? kBriefWaitMilliseconds : -1);
        switch (read.what) {
        case native::ReadOutcome::kBytes:
            return {What::kBytes, buffer_, read.count};
        case native::ReadOutcome::kNothingYet:
            return {What::kNothingYet};
        case native::ReadOutcome::kWoken:
            continue;
        case native::ReadOutcome::kBreak:
            return {What::kInterrupted};
        case native::ReadOutcome::kEnd:
            return Ended();
        }
    }
}

// The end of input, or a read error. A signal sent before it still counts.
ByteSource::Run KeyboardBytes::Ended() {
    if (Interrupted()) return {What::kInterrupted};
    // A terminal in raw mode gives nothing (0 or EIO) only once it has hung up; its hang-up
    // signal may still be on the way, so it is taken as come. A console that can no longer be
    // read has gone away.
    if (kind_ == Kind::kTerminal) EndAsHungUp();
    ended_ = true;
    return {What::kEnd};
}

}  // namespace waypoint::console
