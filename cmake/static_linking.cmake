# Static linking of the programs on Linux, on by default: a run then spends no time binding the C++
# library's symbols, which otherwise costs about as much as the whole dump of a full game, and the
# binaries run on any Linux of the same architecture. The sanitizers, in the sanitizer, the
# ThreadSanitizer and the fuzzing builds (QMARK_SANITIZED), need the shared run-time libraries, so
# there the option is off.
include(CMakeDependentOption)
cmake_dependent_option(QMARK_STATIC_LINK "Link the programs statically (Linux)" ON
  "CMAKE_SYSTEM_NAME STREQUAL Linux;NOT QMARK_SANITIZED" OFF)

# qmark_link_statically(TARGET): links the program TARGET statically when QMARK_STATIC_LINK is on.
function(qmark_link_statically target)
  if(QMARK_STATIC_LINK)
    target_link_options(${target} PRIVATE -static)
  endif()
endfunction()
