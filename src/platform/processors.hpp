// How many processors the program may run on.
#pragma once

// The processors this process may run on (its affinity mask where the system has one), at
// least 1.
unsigned processors_available();
