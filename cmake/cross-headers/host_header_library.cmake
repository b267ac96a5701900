# A header-only library for a cross build, taken from this machine's /usr/include: its headers
# are the same for every machine, but the rest of /usr/include is this machine's C library and
# must not come before the target's. So the build sees the library's folder alone, through a link
# in a folder of its own, and the answer is that folder.
function(qmark_host_header_folder folder result)
  set(staged ${CMAKE_BINARY_DIR}/host-headers/${folder})
  if(NOT EXISTS ${staged}/${folder})
    file(MAKE_DIRECTORY ${staged})
    file(CREATE_LINK /usr/include/${folder} ${staged}/${folder} SYMBOLIC)
  endif()
  set(${result} ${staged} PARENT_SCOPE)
endfunction()
