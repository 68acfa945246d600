#pragma once
// Counts the memory a piece of work asks for. The program that links CountingAllocator.cpp
// has its global operator new and delete replaced by ones that count while counting is on
// (on every thread), so the test of the solver's runs and the memory benchmark read the
// same figures.

#include <utility>

namespace kel::test {

struct AllocationCount {
    long Allocations = 0;
    long Bytes = 0;
};

void StartCountingAllocations();
AllocationCount StopCountingAllocations();

// What f asks for while it runs.
template <class F>
AllocationCount CountAllocations(F&& f) {
    StartCountingAllocations();
    std::forward<F>(f)();
    return StopCountingAllocations();
}

} // namespace kel::test
