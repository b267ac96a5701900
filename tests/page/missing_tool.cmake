# A test that cannot run because a tool it needs is missing fails, saying which.
message(FATAL_ERROR "${MESSAGE}")
