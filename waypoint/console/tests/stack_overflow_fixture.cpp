// A program that opens the console as waypoint does (the terminal in raw mode, the signal
// handlers in place), writes "ready", waits for a key, and then overflows its stack. The crash
// handler has to put the terminal back from its own stack, as no room is left on the program's.

#include "platform/console.hpp"

namespace {

// Never equal to a depth: the descent ends only by the overflow, which the compiler cannot see.
volatile int g_bottom = -1;

int Descend(int depth) {
    volatile char frame[4096];
    frame[0] = static_cast<char>(depth);
    if (depth == g_bottom) return frame[0];
    return Descend(depth + 1) + frame[0];
}

}  // namespace

int main() {
    auto& console = waypoint::console::Console::Open();
    console.screen().Write("ready");
    console.screen().LineEnd();
    console.keyboard().Read(waypoint::console::ByteSource::Wait::kAsLongAsItTakes);
    return Descend(0);
}
