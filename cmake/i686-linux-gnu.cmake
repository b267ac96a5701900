# Cross-compiling for Linux on i686 (32-bit x86), run under qemu-i386.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(QMARK_CROSS_TRIPLET i686-linux-gnu)
set(QMARK_QEMU_PROGRAM qemu-i386)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
