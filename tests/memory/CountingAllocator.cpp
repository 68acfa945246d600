/*
 * Replaces the global operator new and delete with malloc and free, and adds up requests and
 * requested bytes in atomics while a switch is on; freed memory is not subtracted.
 */
#include "CountingAllocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> Counting{false};
std::atomic<long> Allocations{0};
std::atomic<long> Bytes{0};

void* Allocate(std::size_t size) {
    if (Counting) {
        ++Allocations;
        Bytes += static_cast<long>(size);
    }
    // malloc(0) may return null, which would be taken for exhaustion and throw, so an empty
    // request asks for one byte.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace kel::test {

void StartCountingAllocations() {
    Allocations = 0;
    Bytes = 0;
    Counting = true;
}

AllocationCount StopCountingAllocations() {
    Counting = false;
    return {Allocations, Bytes};
}

} // namespace kel::test
