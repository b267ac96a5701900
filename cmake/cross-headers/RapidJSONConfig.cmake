# Debian's RapidJSON (rapidjson-dev) for a cross build: the same headers, without the rest of
# /usr/include.
include(${CMAKE_CURRENT_LIST_DIR}/host_header_library.cmake)
qmark_host_header_folder(rapidjson RAPIDJSON_INCLUDE_DIRS)
