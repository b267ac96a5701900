# What `cmake --install` and the packages put where. On Linux the usual tree under the prefix:
#   bin/                               qmark, quillmark
#   share/man/man1/                    qmark.1, quillmark.1
#   share/doc/quillmark/               README.md, CHANGELOG.md, LICENSE, quillmark.schema.json,
#                                      quillmark-layout.schema.json, quillmark.sqlite.sql
#   share/bash-completion/completions/ quillmark
# On Windows one flat folder: the .exe files beside their manual pages as text (qmark.txt,
# quillmark.txt), README.md, CHANGELOG.md and LICENSE.txt.
include(GNUInstallDirs)

set(QMARK_PROGRAMS qmark)
# quillmark joins the install once its target is part of the build.
if(TARGET quillmark)
  list(APPEND QMARK_PROGRAMS quillmark)
endif()

if(WIN32)
  install(TARGETS ${QMARK_PROGRAMS} RUNTIME DESTINATION .)
  install(FILES ${QMARK_MANUAL_TEXTS} DESTINATION .)
  install(FILES README.md CHANGELOG.md DESTINATION .)
  install(FILES LICENSE DESTINATION . RENAME LICENSE.txt)
  return()
endif()

install(TARGETS ${QMARK_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${QMARK_MANUAL_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES README.md CHANGELOG.md LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The JSON Schemas of quillmark json's documents and of quillmark layout --json, for whoever reads them.
if(TARGET quillmark AND EXISTS ${PROJECT_SOURCE_DIR}/doc/quillmark.schema.json)
  install(FILES doc/quillmark.schema.json DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()
if(TARGET quillmark AND EXISTS ${PROJECT_SOURCE_DIR}/doc/quillmark-layout.schema.json)
  install(FILES doc/quillmark-layout.schema.json DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()
# And of the events quillmark events --json writes.
if(TARGET quillmark)
  install(FILES doc/quillmark-events.schema.json DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()
# And the schema of quillmark sqlite's databases, where the program has that command.
if(TARGET qmark_store)
  install(FILES doc/quillmark.sqlite.sql DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()
if(TARGET quillmark)
  install(FILES completion/quillmark.bash DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
          RENAME quillmark)
endif()
