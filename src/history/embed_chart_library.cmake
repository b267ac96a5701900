# Writes OUTPUT, a C++ file defining CHART_LIBRARY_SCRIPT as the text of SCRIPT (Chart.js).
file(READ ${SCRIPT} text)
set(delimiter "chartjs")
foreach(forbidden ")${delimiter}\"" "</script")
  string(FIND "${text}" "${forbidden}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "${SCRIPT} holds ${forbidden}, which cannot stand inside the page")
  endif()
endforeach()
file(WRITE ${OUTPUT}.new "// Made from ${SCRIPT} when the program is built.\n#include <string_view>\n\n"
  "#include \"history/history_assets.hpp\"\n\n"
  "extern const std::string_view CHART_LIBRARY_SCRIPT = R\"${delimiter}(${text})${delimiter}\";\n")
file(RENAME ${OUTPUT}.new ${OUTPUT})
