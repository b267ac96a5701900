# The modules under src/ and the modules each may use, read from src/modules.txt, the one place
# that order is written (.ci/check-includes.sh reads the same rows for the includes).
#
# qmark_link_modules(TABLE), called once every module's folder is added: links every library a
# module's folder builds with the libraries of the modules on its row, and defines
# QMARK_MODULE_<MODULE> for the sources of its libraries and programs, which its private headers
# ask for. It stops the
# configuration when the table names a module not on a row above it, when a folder under src/
# has no row, or when a module's CMakeLists.txt links a library of another module itself.

function(qmark_link_modules table)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${table})
  get_filename_component(src ${table} DIRECTORY)
  file(RELATIVE_PATH table_name ${PROJECT_SOURCE_DIR} ${table})

  # The rows: a module, then the modules it uses, all of them on rows above.
  set(modules)
  file(STRINGS ${table} lines)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "#.*" "" line "${line}")
    string(STRIP "${line}" line)
    if(line STREQUAL "")
      continue()
    endif()
    string(REGEX REPLACE "[ \t]+" ";" uses "${line}")
    list(POP_FRONT uses module)
    if(module IN_LIST modules)
      message(FATAL_ERROR "${table_name}: ${module} has two rows")
    endif()
    foreach(used IN LISTS uses)
      if(NOT used IN_LIST modules)
        message(FATAL_ERROR "${table_name}: ${module} uses ${used}, which has no row above it")
      endif()
    endforeach()
    list(APPEND modules ${module})
    set(uses_of_${module} ${uses})
  endforeach()

  file(GLOB folders LIST_DIRECTORIES true RELATIVE ${src} ${src}/*)
  foreach(folder IN LISTS folders)
    if(IS_DIRECTORY ${src}/${folder} AND NOT folder IN_LIST modules)
      message(FATAL_ERROR "src/${folder}/ is a module without a row in ${table_name}: "
        "give it one, below the modules it uses")
    endif()
  endforeach()

  # The libraries of each module built: some are left out where their own libraries are missing.
  get_property(added DIRECTORY PROPERTY SUBDIRECTORIES)
  foreach(module IN LISTS modules)
    set(libraries_of_${module})
    if(NOT ${src}/${module} IN_LIST added)
      continue()
    endif()
    get_property(targets DIRECTORY ${src}/${module} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "STATIC_LIBRARY")
        list(APPEND libraries_of_${module} ${target})
        set(module_of_${target} ${module})
      endif()
      if(type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$")
        string(TOUPPER ${module} guard)
        target_compile_definitions(${target} PRIVATE QMARK_MODULE_${guard})
      endif()
    endforeach()
  endforeach()

  foreach(module IN LISTS modules)
    foreach(library IN LISTS libraries_of_${module})
      get_target_property(links ${library} LINK_LIBRARIES)
      foreach(link IN LISTS links)
        if(DEFINED module_of_${link} AND NOT module_of_${link} STREQUAL module)
          message(FATAL_ERROR "src/${module}/CMakeLists.txt links ${library} with ${link} of module "
            "${module_of_${link}}: the modules' libraries are linked from ${table_name} alone")
        endif()
      endforeach()
      foreach(used IN LISTS uses_of_${module})
        target_link_libraries(${library} PUBLIC ${libraries_of_${used}})
      endforeach()
    endforeach()
  endforeach()
endfunction()
