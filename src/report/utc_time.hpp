// When a file was written, as the outputs show it.
#pragma once

#include <cstdint>
#include <string>

// A time in nanoseconds since 1970-01-01 00:00 UTC as "2026-12-24T21:03:12Z" (the seconds
// begun: a fraction of a second is dropped).
std::string utc_time_text(std::int64_t since_1970_ns);
