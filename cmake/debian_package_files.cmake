# Run by CPack on the staged files of each package before it is made. The Debian package keeps its
# licence as doc/quillmark/copyright and its manual pages compressed with gzip -9n, as Debian's
# policy asks; the other packages keep the files as installed.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
set(staged ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
file(RENAME ${staged}/${CPACK_QMARK_DOCDIR}/LICENSE ${staged}/${CPACK_QMARK_DOCDIR}/copyright)
file(GLOB pages ${staged}/${CPACK_QMARK_MANDIR}/man1/*.1)
foreach(page ${pages})
  execute_process(COMMAND gzip -9n ${page} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
