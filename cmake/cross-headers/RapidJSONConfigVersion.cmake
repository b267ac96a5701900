include(/usr/share/cmake/RapidJSON/RapidJSONConfigVersion.cmake)
