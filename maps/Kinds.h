// SPDX-License-Identifier: MIT
#pragma once

// The readers of each kind of map, for an input of either sort (TInput,
// TMemoryInput): each lays what it reads on Map's cells, whose order is
// chosen already (but for numbers, whose count decides it).

#include "maps/DataMap.h"

#include <cstdint>
#include <optional>

namespace maps::reading {

// The class most of each cell's bytes have.
template <class TInputT>
TCells Classified(TInputT& Input, TCells Map);

// The entropy of the bytes around each cell's middle.
template <class TInputT>
TCells Entropy(TInputT& Input, TCells Map);

// How many of a list's addresses fall in each cell's block.
template <class TInputT>
TCells Ipv4(TInputT& Input, TCells Map, bool KeepValues);

// The mean of each cell's values, at Order or the smallest order within
// Largest whose cells hold a value each.
template <class TInputT>
TCells Numbers(TInputT& Input, TCells Map, std::optional<int32_t> Order, int32_t Largest, bool KeepValues);

}  // namespace maps::reading
