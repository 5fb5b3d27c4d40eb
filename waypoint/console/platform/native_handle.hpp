#pragma once

namespace waypoint::console {

// What the screen and the keyboard of the dialogue are read and written through, as the platform
// names it: a file descriptor on POSIX systems (the terminal, or standard input and output); on
// Windows a console handle (HANDLE), or a null handle for standard input and output without a
// console. Only the platform side of the console makes one (native_console.hpp).
#ifdef _WIN32
using NativeHandle = void*;
#else
using NativeHandle = int;
#endif

}  // namespace waypoint::console
