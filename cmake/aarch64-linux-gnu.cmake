# Cross-compiling for Linux on aarch64 (64-bit ARM), run under qemu-aarch64.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(QMARK_CROSS_TRIPLET aarch64-linux-gnu)
set(QMARK_QEMU_PROGRAM qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
