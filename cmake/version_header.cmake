# The project's version for the programs: project() in CMakeLists.txt is the one place it is
# written. A target that links quillmark_version includes "quillmark_version.hpp".
set(QUILLMARK_GENERATED_INCLUDE_DIR ${PROJECT_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/quillmark_version.hpp.in
               ${QUILLMARK_GENERATED_INCLUDE_DIR}/quillmark_version.hpp @ONLY)
add_library(quillmark_version INTERFACE)
target_include_directories(quillmark_version INTERFACE ${QUILLMARK_GENERATED_INCLUDE_DIR})
