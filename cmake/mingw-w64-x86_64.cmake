# Cross build for 64-bit Windows with Debian's mingw-w64 compiler (g++-mingw-w64-x86-64).
#
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
#
# The programs and the tests are linked statically, so each .exe runs on its own with no DLLs
# beside it. When Wine is installed, CTest runs the test programs (and they run the programs
# under test) through it, in a Wine prefix of the build folder's own (BUILD/wine).

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(STARWAKE_MINGW_PREFIX x86_64-w64-mingw32)
# The posix thread model gives the full standard library (std::thread, std::mutex, ...).
find_program(CMAKE_C_COMPILER NAMES ${STARWAKE_MINGW_PREFIX}-gcc-posix ${STARWAKE_MINGW_PREFIX}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${STARWAKE_MINGW_PREFIX}-g++-posix ${STARWAKE_MINGW_PREFIX}-g++ REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${STARWAKE_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${STARWAKE_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Self-contained executables: no libgcc, libstdc++ or winpthread DLLs to ship.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Wine runs the Windows test programs on Linux. Debian's wine64 package has the loader in
# /usr/lib/wine; the wine package adds the wrapper in /usr/bin.
# An emulator given on the command line, even an empty one, is kept as given.
find_program(STARWAKE_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(STARWAKE_WINE AND NOT DEFINED CACHE{CMAKE_CROSSCOMPILING_EMULATOR})
  # Every run under Wine (the sample savegame's generator in the build, the tests) uses a Wine
  # prefix inside the build folder, never the builder's ~/.wine. Wine makes the prefix at its
  # first run; it then makes no menu entries or file associations in the home folder
  # (winemenubuilder off) and installs neither Mono nor Gecko, whose installers would ask for a
  # click where a display is set (mscoree and mshtml off). WINEDEBUG=-all keeps Wine's own
  # diagnostics out of what the tests capture.
  set(STARWAKE_WINE_SETTINGS WINEDEBUG=-all "WINEDLLOVERRIDES=winemenubuilder.exe,mscoree,mshtml=")
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_COMMAND} -E env "WINEPREFIX=${CMAKE_BINARY_DIR}/wine"
      ${STARWAKE_WINE_SETTINGS} ${STARWAKE_WINE})
endif()

# Test discovery lists each GoogleTest program's tests by running it; under Wine that is done
# when CTest runs, not as part of every build.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
