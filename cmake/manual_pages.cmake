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

# Windows has no man(1): its .zip holds each page as plain text, NAME.txt, set by groff (Debian:
# groff-base) as man would show it, without its bold and underlining. QMARK_MANUAL_TEXTS lists them.
set(QMARK_MANUAL_TEXTS)
if(WIN32)
  find_program(QMARK_GROFF groff REQUIRED)
  foreach(page ${QMARK_MANUAL_PAGES})
    get_filename_component(name ${page} NAME_WE)
    set(text ${PROJECT_BINARY_DIR}/doc/${name}.txt)
    add_custom_command(OUTPUT ${text}
      COMMAND ${QMARK_GROFF} -man -Tutf8 -P-cbou -rLL=78n ${page} > ${text}
      DEPENDS ${page}
      COMMENT "Setting the manual page ${name}(1) as plain text")
    list(APPEND QMARK_MANUAL_TEXTS ${text})
  endforeach()
  add_custom_target(manual_texts ALL DEPENDS ${QMARK_MANUAL_TEXTS})
endif()
