#pragma once

#include "editor/key_reader.hpp"
#include "platform/native_handle.hpp"
#include "platform/screen.hpp"

namespace waypoint::console {

// The bytes of the dialogue's keyboard: the terminal, the console's key events turned into the
// bytes a terminal sends (Windows), or standard input without either, as the platform reads them
// (native_console.hpp); they are kept here until the key reader takes them. Before it waits it
// writes out the screen's pending output. While it waits, the break ends the wait as
// kInterrupted and an ending signal or control event ends the program; after a stop or a resize,
// the next read that is not brief gives kRedraw or kRedrawBelow (see TakeRedraw in signals.hpp).
// The signals are looked at once for all the bytes a read gives, not for each: one that arrives
// while they are being read is acted on at the next read, as one that arrives just after them.
class KeyboardBytes final : public ByteSource {
public:
    enum class Kind {
        kTerminal,  // the terminal or console: a read that gives nothing means it has hung up
        kPlain      // standard input: the end of the file ends the input
    };

    // `input`: the terminal's descriptor, or standard input's (POSIX); the console's input
    // buffer, or null for standard input (Windows).
    KeyboardBytes(NativeHandle input, Screen& screen, Kind kind);

    Run Read(Wait wait) override;

private:
    Run Ended();

    // How long a brief read of the terminal waits for the rest of an escape sequence. A brief
    // read of standard input waits as long as any other read: it never gives kNothingYet.
    static constexpr int kBriefWaitMilliseconds = 100;

    NativeHandle input_;
    Screen& screen_;
    Kind kind_;
    unsigned char buffer_[256];
    bool ended_ = false;
};

}  // namespace waypoint::console
