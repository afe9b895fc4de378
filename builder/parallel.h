#pragma once
// Independent pieces of work spread over one thread per core.

#include <cstddef>
#include <functional>

// Calls work(i) for every i below count, each exactly once, and returns when
// all are done. work must not throw.
void forEachOnAllCores(std::size_t count, const std::function<void(std::size_t)>& work);
