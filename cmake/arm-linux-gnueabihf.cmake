# Cross build for 32-bit ARM Linux, hard-float (g++-arm-linux-gnueabihf), tests run under
# qemu-arm-static:
#
#   cmake --preset arm32      (or: -DCMAKE_TOOLCHAIN_FILE=cmake/arm-linux-gnueabihf.cmake)

set(STARWAKE_CROSS_TRIPLE arm-linux-gnueabihf)
set(STARWAKE_CROSS_QEMU qemu-arm-static qemu-arm)
set(CMAKE_SYSTEM_PROCESSOR arm)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
