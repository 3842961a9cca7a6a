#pragma once
// Counts heap allocations made by the calling code while an AllocationCount lives.
// Link the test executable with the kvalloccount library: it wraps the C allocator and
// replaces the global operator new, so both kinds of allocation are seen.

class AllocationCount {
public:
    AllocationCount();   // starts counting from 0
    long Stop();         // stops and answers the count
};
