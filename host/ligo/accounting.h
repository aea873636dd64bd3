#pragma once

#include <cstdint>

namespace host {

/// What the host counts while it is alive.
enum class Resource { Block, SharedBuffer, AtomReference, ErrorReference, Container, EngineObject };

void Count(Resource resource, int64_t change) noexcept;
int64_t Alive(Resource resource) noexcept;

/// Makes the nth allocation or the nth fallible call from now on fail, once. The first is number 1.
void FailAllocation(int64_t n) noexcept;
void FailCall(int64_t n) noexcept;

/// Answers whether a fault was still waiting for its turn.
bool DisarmFaults() noexcept;

/// Each procedure that allocates for its caller, or can fail otherwise, asks once whether it is its turn.
bool AllocationFails() noexcept;
bool CallFails() noexcept;

}  // namespace host
