# The manual pages, doc/NAME.1.in, with the project's version set into their headers in the build
# tree: QMARK_MANUAL_PAGES lists the pages ready to install. A page still kept as doc/NAME.1 is
# taken as it is.
set(QMARK_MANUAL_PAGES)
foreach(page qmark quillmark)
  set(source ${PROJECT_SOURCE_DIR}/doc/${page}.1)
  if(EXISTS ${source}.in)
    configure_file(${source}.in ${PROJECT_BINARY_DIR}/doc/${page}.1 @ONLY)
    list(APPEND QMARK_MANUAL_PAGES ${PROJECT_BINARY_DIR}/doc/${page}.1)
  elseif(EXISTS ${source})
    list(APPEND QMARK_MANUAL_PAGES ${source})
  endif()
endforeach()
