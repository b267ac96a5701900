// The CREATE statements of the database's tables: doc/quillmark.sqlite.sql, built into the
// program.
#pragma once

#include <string_view>

extern const std::string_view STORE_SCHEMA;
