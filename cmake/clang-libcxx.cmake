# Building on this machine with clang and LLVM's C++ library, libc++, in place of libstdc++.
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_CXX_FLAGS_INIT -stdlib=libc++)
set(CMAKE_EXE_LINKER_FLAGS_INIT -stdlib=libc++)
# The shared libc++ brings its ABI library in itself; the static one, which qmark links, needs
# it named after it at the end of the link.
set(CMAKE_CXX_STANDARD_LIBRARIES_INIT "-lc++ -lc++abi")

# Debian's GoogleTest is built against libstdc++ and does not link here: it is built from its
# sources with libc++.
set(QMARK_GTEST_FROM_SOURCE ON CACHE BOOL "")
