#pragma once
// CPU time of the whole process (every thread), for benchmarks that report it beside the
// wall time of their own loops.

#include <ctime>

namespace kel::bench {

// In milliseconds.
inline double ProcessCpuMs() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

} // namespace kel::bench
