// Windows form of keyboard.cpp. From the console, the bytes come from its key events
// (console_keys_windows.hpp), one key at a time: a brief read finds only the rest of the key
// being read, so a lone Esc is always told from an extended key. Without a console they are
// read from standard input, which stays in text mode: a CR LF line end arrives as one LF.
#include "platform/keyboard.hpp"

#include <io.h>

#include <cstdio>
#include <string>

#include "platform/console_keys_windows.hpp"
#include "platform/signals.hpp"
#include "platform/windows_console.hpp"

namespace waypoint::console {

KeyboardBytes::KeyboardBytes(NativeHandle input, Screen& screen, AtEnd at_end)
    : input_(input), screen_(screen), at_end_(at_end) {}

int KeyboardBytes::ReadByte(bool brief) {
    ActOnSignals();
    if (BreakRequested()) return kInterrupted;
    if (next_ < end_) return buffer_[next_++];
    if (ended_) return kEnd;

    const HANDLE handle = input_;
    if (handle == nullptr) {
        // A file or a pipe has the bytes of an escape sequence there at once, if at all.
        screen_.Flush();
        const int n = _read(_fileno(stdin), buffer_, sizeof buffer_);
        if (n <= 0) return Ended();
        next_ = 1;
        end_ = static_cast<std::size_t>(n);
        return buffer_[0];
    }

    if (brief) return kNothingYet;
    screen_.Flush();
    while (true) {
        const HANDLE waits[2] = {handle, ControlEventSignal()};
        const DWORD woken = WaitForMultipleObjects(2, waits, FALSE, INFINITE);
        ActOnSignals();
        if (BreakRequested()) return kInterrupted;
        if (woken != WAIT_OBJECT_0) return Ended();
        INPUT_RECORD record{};
        DWORD count = 0;
        if (ReadConsoleInputA(handle, &record, 1, &count) == 0) return Ended();
        if (count == 0 || record.EventType != KEY_EVENT) continue;
        std::string bytes;
        if (AppendKeyBytes(record.Event.KeyEvent, bytes)) return kInterrupted;
        if (bytes.empty()) continue;
        if (bytes.size() > sizeof buffer_) bytes.resize(sizeof buffer_);
        bytes.copy(reinterpret_cast<char*>(buffer_), bytes.size());
        next_ = 1;
        end_ = bytes.size();
        return buffer_[0];
    }
}

// The end of input, or a read error. A break that came before it still counts; a console that
// can no longer be read has gone away.
int KeyboardBytes::Ended() {
    ActOnSignals();
    if (BreakRequested()) return kInterrupted;
    if (at_end_ == AtEnd::kHangUp) EndAsHungUp();
    ended_ = true;
    return kEnd;
}

}  // namespace waypoint::console
