// The keyboard's buffering and end of input, the same on every platform; the platform only
// waits and reads (native_console.hpp).
#include "platform/keyboard.hpp"

#include "platform/native_console.hpp"
#include "platform/signals.hpp"

namespace waypoint::console {

namespace {

// Acts on what has arrived: an ending signal ends the program here, a stop is over (raw mode is
// back); true if the break has been asked for.
bool Interrupted() {
    ActOnSignals();
    return BreakRequested();
}

// What comes before any byte: the break, or, but for a brief read, a redraw; 0 for neither.
int Pending(KeyboardBytes::Wait wait) {
    if (Interrupted()) return ByteSource::kInterrupted;
    return wait == KeyboardBytes::Wait::kBriefly ? 0 : native::TakeRedraw();
}

}  // namespace

KeyboardBytes::KeyboardBytes(NativeHandle input, Screen& screen, Kind kind)
    : input_(input), screen_(screen), kind_(kind) {}

int KeyboardBytes::ReadByte() { return Read(Wait::kAsLongAsItTakes); }

int KeyboardBytes::ReadByteBriefly() { return Read(Wait::kBriefly); }

// The signals are acted on once for all the bytes at hand, not for each: a signal that arrives
// meanwhile is acted on at the next read, as one that arrives just after them.
ByteSource::Span KeyboardBytes::AtHand() {
    if (next_ == end_ || redraw_ != 0 || Interrupted()) return {};
    redraw_ = native::TakeRedraw();
    if (redraw_ != 0) return {};
    return {buffer_ + next_, end_ - next_};
}

void KeyboardBytes::Take(std::size_t count) { next_ += count; }

int KeyboardBytes::Read(Wait wait) {
    if (redraw_ != 0 && wait != Wait::kBriefly) {
        const int redraw = redraw_;
        redraw_ = 0;
        if (Interrupted()) return kInterrupted;
        return redraw;
    }
    if (const int pending = Pending(wait); pending != 0) return pending;
    if (next_ < end_) return buffer_[next_++];
    if (ended_) return kEnd;
    screen_.Flush();
    while (true) {
        if (const int pending = Pending(wait); pending != 0) return pending;
        // A terminal sends the bytes of one key in one go, so a brief read waits only a short
        // while for them. Standard input is a file or a pipe, whose bytes come when they come:
        // every read waits for them, so that an escape sequence is whatever the bytes after its
        // Esc make it and the same bytes give the same run however they are timed.
        const bool limited = wait == Wait::kBriefly && kind_ == Kind::kTerminal;
        const native::ReadResult read = native::ReadSome(input_, buffer_, sizeof buffer_,
                                                         limited ? kBriefWaitMilliseconds : -1);
        switch (read.what) {
        case native::Read::kBytes:
            next_ = 1;
            end_ = read.count;
            return buffer_[0];
        case native::Read::kNothingYet:
            return kNothingYet;
        case native::Read::kWoken:
            continue;
        case native::Read::kBreak:
            return kInterrupted;
        case native::Read::kEnd:
            return Ended();
        }
    }
}

// The end of input, or a read error. A signal sent before it still counts.
int KeyboardBytes::Ended() {
    if (Interrupted()) return kInterrupted;
    // A terminal in raw mode gives nothing (0 or EIO) only once it has hung up; its hang-up
    // signal may still be on the way, so it is taken as come. A console that can no longer be
    // read has gone away.
    if (kind_ == Kind::kTerminal) EndAsHungUp();
    ended_ = true;
    return kEnd;
}

}  // namespace waypoint::console
