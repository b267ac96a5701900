# Cross-compiling for Linux on another processor with Debian's g++ cross compilers, the programs
# run under qemu-user. Included by a toolchain file that sets QMARK_CROSS_TRIPLET (the compilers'
# prefix) and QMARK_QEMU_PROGRAM (the qemu-user program for that processor).
set(CMAKE_SYSTEM_NAME Linux)

set(CMAKE_C_COMPILER ${QMARK_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${QMARK_CROSS_TRIPLET}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${QMARK_CROSS_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The header-only libraries come from this machine's /usr/include, as their folders alone.
set(CLI11_DIR ${CMAKE_CURRENT_LIST_DIR}/cross-headers)
set(RapidJSON_DIR ${CMAKE_CURRENT_LIST_DIR}/cross-headers)

# Every program is linked statically, so qemu runs it without the target's shared libraries.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Programs built here that run during the build (the sample-save writer), under ctest, or started
# by the end-to-end tests run through qemu-user.
find_program(QMARK_QEMU ${QMARK_QEMU_PROGRAM})
if(QMARK_QEMU)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${QMARK_QEMU})
endif()
