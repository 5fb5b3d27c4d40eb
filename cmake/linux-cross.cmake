# Shared part of the cross builds for Linux on another processor with Debian's cross compilers
# (g++-TRIPLE). The toolchain file that includes this one sets STARWAKE_CROSS_TRIPLE (the
# compiler prefix, e.g. aarch64-linux-gnu), CMAKE_SYSTEM_PROCESSOR and STARWAKE_CROSS_QEMU (the
# qemu-user program for that processor, package qemu-user-static).
#
# The tests run under qemu-user: CTest starts each test program through it, and the tests start
# the programs under test through it as well (see STARWAKE_TEST_EMULATOR in the top-level
# CMakeLists.txt), so nothing depends on binfmt_misc being set up on the build machine.

set(CMAKE_SYSTEM_NAME Linux)

find_program(CMAKE_C_COMPILER NAMES ${STARWAKE_CROSS_TRIPLE}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${STARWAKE_CROSS_TRIPLE}-g++ REQUIRED)

# Debian's cross packages keep the target's headers and libraries in /usr/TRIPLE.
set(STARWAKE_CROSS_SYSROOT /usr/${STARWAKE_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH ${STARWAKE_CROSS_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# -L gives qemu the target's dynamic loader and libraries for the (dynamically linked) tests.
# An emulator given on the command line, even an empty one (-DCMAKE_CROSSCOMPILING_EMULATOR=, a
# build that runs nothing of the target's), is kept as given.
find_program(STARWAKE_QEMU NAMES ${STARWAKE_CROSS_QEMU} NO_CMAKE_FIND_ROOT_PATH)
if(STARWAKE_QEMU AND NOT DEFINED CACHE{CMAKE_CROSSCOMPILING_EMULATOR})
  set(CMAKE_CROSSCOMPILING_EMULATOR ${STARWAKE_QEMU} -L ${STARWAKE_CROSS_SYSROOT})
endif()

# Test discovery lists each GoogleTest program's tests by running it; under the emulator that is
# done when CTest runs, not as part of every build.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
