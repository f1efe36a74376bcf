// A count of every allocation in the program, for proving that a step or a
// frame allocates nothing. Link the rk_count_allocations object library.
#pragma once

namespace rk {

// The number of operator new calls so far in this process.
long AllocationCount();

} // namespace rk
