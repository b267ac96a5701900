# The packages CPack makes from the install rules: on Linux a Debian package and a .tar.gz, on
# Windows a .zip of the MinGW build. `cmake --workflow --preset package` and
# `cmake --workflow --preset windows` make them in build/package and build/windows.
set(CPACK_PACKAGE_NAME quillmark)
set(CPACK_PACKAGE_VENDOR "the Quillmark authors")
set(CPACK_PACKAGE_CONTACT "the Quillmark authors <dev@quillmark.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# The long description in lines short enough for a package list.
set(CPACK_PACKAGE_DESCRIPTION
    "qmark N reads the saved game SAVEN.GAM of a turn-based fantasy strategy game\n"
    "and writes SAVEN.DMP beside it: a plain-text report of the game's wizards,\n"
    "magic items, cities and units, every coded value in the game's own words.\n"
    "The saved game is only read.")
if(TARGET quillmark)
  list(APPEND CPACK_PACKAGE_DESCRIPTION
       "\nquillmark gives shells and scripts the same report and more, reading saved\n"
       "games by any path or from standard input.")
endif()
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_STRIP_FILES ON)

# Archives are named quillmark-VERSION-SYSTEM: win64 for Windows (CPack's own name), Linux and
# the machine elsewhere.
if(WIN32)
  set(CPACK_GENERATOR ZIP)
else()
  set(CPACK_GENERATOR DEB TGZ)
  set(CPACK_SYSTEM_NAME ${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR})
endif()

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# A statically linked program needs no library; the libraries of a dynamically linked one are
# found by dpkg-shlibdeps, which can only look at programs built for this machine.
set(QMARK_PROGRAMS_ALL_STATIC ON)
foreach(program ${QMARK_PROGRAMS})
  get_target_property(options ${program} LINK_OPTIONS)
  if(NOT "-static" IN_LIST options)
    set(QMARK_PROGRAMS_ALL_STATIC OFF)
  endif()
endforeach()
if(NOT QMARK_PROGRAMS_ALL_STATIC AND NOT CMAKE_CROSSCOMPILING)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
# The Debian package is for the build's machine: dpkg's own architecture, or Debian's name for
# the machine a cross build is for.
set(QMARK_DEBIAN_ARCHITECTURE_OF_x86_64 amd64)
set(QMARK_DEBIAN_ARCHITECTURE_OF_aarch64 arm64)
set(QMARK_DEBIAN_ARCHITECTURE_OF_armv7l armhf)
set(QMARK_DEBIAN_ARCHITECTURE_OF_i686 i386)
set(QMARK_DEBIAN_ARCHITECTURE_OF_riscv64 riscv64)
set(QMARK_DEBIAN_ARCHITECTURE_OF_s390x s390x)
if(CMAKE_CROSSCOMPILING AND DEFINED QMARK_DEBIAN_ARCHITECTURE_OF_${CMAKE_SYSTEM_PROCESSOR})
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${QMARK_DEBIAN_ARCHITECTURE_OF_${CMAKE_SYSTEM_PROCESSOR}})
endif()

# The Debian package alone has its licence as doc/quillmark/copyright and its manual pages
# compressed, as Debian's policy asks: cmake/debian_package_files.cmake changes the staged files.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debian_package_files.cmake)
set(CPACK_QMARK_DOCDIR ${CMAKE_INSTALL_DOCDIR})
set(CPACK_QMARK_MANDIR ${CMAKE_INSTALL_MANDIR})
include(CPack)
