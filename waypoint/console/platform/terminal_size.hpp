#pragma once

namespace waypoint::console {

// The number of columns of the screen's rows, for a line editor that moves the cursor across
// them, or 0 when it cannot.
// The line editor asks it only where the screen takes the cursor's moves (Screen::MovesCursor).
// POSIX (posix/terminal_size.cpp): the terminal's width (TIOCGWINSZ), asked at the first call and
// again after each change of size (SIGWINCH), 80 when the terminal does not tell; 0 without a
// terminal in raw mode.
// Windows (windows/terminal_size.cpp): the width of the console's screen buffer, where its rows
// wrap, asked at every call (a user may change it in the console's properties meanwhile); 0
// without a console in raw mode. The console takes the cursor's moves by calls of its own.
// WebAssembly (web/terminal_size.cpp): the width a web page gives for its terminal widget.
int ScreenColumns();

// Whether the screen is known to lay out its wrapped rows again at the new width when it is
// resized, so that a line wrapped over several rows stands over as many rows as the new width
// makes; false where it keeps them as they were (xterm) or where that is not known.
// POSIX: true inside tmux or GNU screen (TMUX, STY) and in the terminals that say they are VTE
// (VTE_VERSION) or kitty (KITTY_WINDOW_ID). Windows: false. WebAssembly: true (the page's widget
// lays its rows out again).
bool ScreenRewrapsRows();

// Whether the screen is known to keep its rows as they were when it is resized, the cursor where
// it stood on them; false where it lays them out again or where that is not known.
// POSIX: true in xterm (XTERM_VERSION, which xterm sets for what it runs) but for the terminals
// that ScreenRewrapsRows takes as laying them out again, which may run inside it. Windows and
// WebAssembly: false.
bool ScreenKeepsRows();

}  // namespace waypoint::console
