#pragma once
// Stands in for a disk that fills up: while it lives, no file of this process may grow
// past the limit (a write beyond it fails, with "File too large", as a write to a full
// disk fails with "No space left on device").
#include <sys/resource.h>

#include <csignal>

namespace kel::test {

class DiskSpaceLimit {
public:
    explicit DiskSpaceLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &Saved);
        OldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = Saved;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~DiskSpaceLimit() {
        ::setrlimit(RLIMIT_FSIZE, &Saved);
        std::signal(SIGXFSZ, OldHandler);
    }
    DiskSpaceLimit(const DiskSpaceLimit&) = delete;
    DiskSpaceLimit& operator=(const DiskSpaceLimit&) = delete;

private:
    rlimit Saved{};
    void (*OldHandler)(int) = nullptr;
};

} // namespace kel::test
