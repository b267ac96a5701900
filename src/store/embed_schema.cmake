# Writes OUTPUT, a C++ file defining STORE_SCHEMA as the text of SCHEMA.
file(READ ${SCHEMA} text)
string(FIND "${text}" ")schema\"" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "${SCHEMA} holds )schema\", which ends the string it is written into")
endif()
file(WRITE ${OUTPUT}.new "// Made from ${SCHEMA} when the program is built.\n#include <string_view>\n\n"
  "#include \"store/store_schema.hpp\"\n\n"
  "extern const std::string_view STORE_SCHEMA = R\"schema(${text})schema\";\n")
file(RENAME ${OUTPUT}.new ${OUTPUT})
