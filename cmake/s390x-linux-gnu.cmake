# Cross-compiling for Linux on s390x (big-endian, 64-bit), run under qemu-s390x.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(QMARK_CROSS_TRIPLET s390x-linux-gnu)
set(QMARK_QEMU_PROGRAM qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
