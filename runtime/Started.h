// SPDX-License-Identifier: MIT
#pragma once

// Work on a thread of its own where one can be had; where none can (a limit
// on processes, or on memory for a stack), it runs on the thread that asks
// for its result, when it asks.

#include <future>
#include <system_error>
#include <type_traits>
#include <utility>

namespace runtime {

template <class TWork>
std::future<std::invoke_result_t<std::decay_t<TWork>>> Started(TWork&& Work)
{
    try {
        return std::async(std::launch::async, std::forward<TWork>(Work));
    } catch (const std::system_error&) {
        return std::async(std::launch::deferred, std::forward<TWork>(Work));
    }
}

}  // namespace runtime
