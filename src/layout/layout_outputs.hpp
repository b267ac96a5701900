// The saved game's layout written out for people and for other tools: as text, as JSON
// ("quillmark-layout/1") and as a Kaitai Struct description (.ksy).
#pragma once

#include <string>

std::string layout_text();
// With `vocabularies` false, the tables alone (for a page's script, which needs no codes' words).
std::string layout_json(bool vocabularies = true);
std::string layout_ksy();
