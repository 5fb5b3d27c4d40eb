// WebAssembly form of terminal_size.hpp: the width of the page's terminal widget, as the page
// gives it in Module.starwakeTerminal.columns, asked at every call (the page may fit the widget
// to its panel); 80 when it gives none, as on a terminal that does not tell. Without the page's
// terminal (node on the command line) there is no screen to move across.
#include "platform/terminal_size.hpp"

#include <emscripten.h>

namespace waypoint::console {

namespace {

// clang-format off
EM_JS(int, PageTerminalColumns, (), {
    var terminal = Module["starwakeTerminal"];
    if (typeof terminal !== "object" || terminal === null) return 0;
    var columns = terminal["columns"];
    return typeof columns === "number" && columns >= 1 && columns <= 10000 ? Math.floor(columns)
                                                                             : 80;
});
// clang-format on

}  // namespace

int ScreenColumns() { return PageTerminalColumns(); }

bool ScreenRewrapsRows() { return true; }
bool ScreenKeepsRows() { return false; }

}  // namespace waypoint::console
