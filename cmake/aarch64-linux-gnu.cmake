# Cross build for 64-bit ARM Linux (g++-aarch64-linux-gnu), tests run under qemu-aarch64-static:
#
#   cmake --preset arm64      (or: -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake)

set(STARWAKE_CROSS_TRIPLE aarch64-linux-gnu)
set(STARWAKE_CROSS_QEMU qemu-aarch64-static qemu-aarch64)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
