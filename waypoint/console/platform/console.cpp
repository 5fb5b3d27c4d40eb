// The console's choice, the same on every platform: the terminal or console in raw mode when
// there is one, standard input and output otherwise.
#include "platform/console.hpp"

#include "platform/native_console.hpp"
#include "platform/signals.hpp"

namespace waypoint::console {

Console& Console::Open() {
    static Console* opened = nullptr;
    if (opened != nullptr) return *opened;
    native::EnsureStandardStreams();
    // The handlers come first, so that the terminal is put back whatever arrives once it is set.
    InstallSignalHandlers();
    const std::optional<native::Streams> terminal = native::OpenTerminal();
    static Console console(terminal ? *terminal : native::OpenStandardStreams(),
                           terminal.has_value());
    opened = &console;
    return console;
}

void Console::BeforeRunErrorReport() {
    screen_.WriteOut();
    native::RestoreTerminal();
}

}  // namespace waypoint::console
