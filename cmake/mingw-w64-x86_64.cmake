# Cross-compiling for 64-bit Windows with MinGW-w64 (posix threads) from a Debian host.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QMARK_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QMARK_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QMARK_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${QMARK_MINGW_TRIPLET}-windres)

# MinGW-w64's own libraries, and SQLite and Nettle built for Windows by .ci/windows-libraries.sh
# (Debian packages neither for MinGW-w64): quillmark sqlite and serve are built when they are there.
get_filename_component(qmark_source_dir ${CMAKE_CURRENT_LIST_DIR} DIRECTORY)
set(QMARK_WINDOWS_LIBRARIES ${qmark_source_dir}/build/windows-libraries
    CACHE PATH "The prefix that .ci/windows-libraries.sh builds SQLite and Nettle into")
set(CMAKE_FIND_ROOT_PATH /usr/${QMARK_MINGW_TRIPLET} ${QMARK_WINDOWS_LIBRARIES})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The header-only libraries come from this machine's /usr/include, as their folders alone.
set(CLI11_DIR ${CMAKE_CURRENT_LIST_DIR}/cross-headers)
set(RapidJSON_DIR ${CMAKE_CURRENT_LIST_DIR}/cross-headers)
set(Boost_DIR ${CMAKE_CURRENT_LIST_DIR}/cross-headers)

# Programs built here that run during the build (the sample-save writer) or under ctest run
# through wine, quiet: WINEDEBUG=-all drops wine's own err: and fixme: lines, and also the hint of
# Debian's wine wrapper that "wine32 is missing", which a 64-bit program does not need. Wine's
# offers to download its .NET and HTML engines are turned down.
find_program(QMARK_WINE NAMES wine wine64)
if(QMARK_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR
      ${CMAKE_COMMAND} -E env WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml= ${QMARK_WINE})
endif()
