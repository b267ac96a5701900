# Debian's CLI11 (libcli11-dev) for a cross build: the same headers, without the rest of /usr/include.
include(${CMAKE_CURRENT_LIST_DIR}/host_header_library.cmake)
if(NOT TARGET CLI11::CLI11)
  qmark_host_header_folder(CLI cli11_include)
  add_library(CLI11::CLI11 INTERFACE IMPORTED)
  set_target_properties(CLI11::CLI11 PROPERTIES
    INTERFACE_COMPILE_FEATURES cxx_std_11 INTERFACE_INCLUDE_DIRECTORIES ${cli11_include})
endif()
