# Debian's Boost headers (libboost-dev) for a cross build: Beast and Asio are header-only, so the
# same headers serve, without the rest of /usr/include.
include(${CMAKE_CURRENT_LIST_DIR}/host_header_library.cmake)
if(NOT TARGET Boost::headers)
  qmark_host_header_folder(boost boost_include)
  add_library(Boost::headers INTERFACE IMPORTED)
  set_target_properties(Boost::headers PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${boost_include})
endif()
set(Boost_INCLUDE_DIRS ${boost_include})
