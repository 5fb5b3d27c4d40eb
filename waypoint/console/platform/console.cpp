// The console's choice, the same on every platform: the terminal or console in raw mode when
// there is one, standard input and output otherwise.
#include "platform/console.hpp"

#include "platform/native_console.hpp"
#include "platform/signals.hpp"

namespace waypoint::console {

Console& Console::Open() {
    // Made once, by the first call: later calls return the same console.
    static Console console = [] {
        native::EnsureStandardStreams();
        // The handlers come first, so that the terminal is put back whatever arrives once it is
        // set.
        InstallSignalHandlers();
        const std::optional<native::Streams> terminal = native::OpenTerminal();
        return Console(terminal ? *terminal : native::OpenStandardStreams(), terminal.has_value());
    }();
    return console;
}

void Console::BeforeRunErrorReport() {
    screen_.WriteOut();
    native::RestoreTerminal();
}

}  // namespace waypoint::console
