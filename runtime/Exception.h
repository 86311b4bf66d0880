// SPDX-License-Identifier: MIT
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace runtime {

// A failure that carries the message shown to the user.
class Exception : public std::exception {
public:
    explicit Exception(std::string Message) : Message_(std::move(Message)) {}
    const char* what() const noexcept override { return Message_.c_str(); }
    // The whole message, also where the text it quotes holds a NUL byte.
    const std::string& Message() const noexcept { return Message_; }

private:
    std::string Message_;
};

// Memory, or another resource of the system, that could not be had.
class EOutOfResources : public Exception {
public:
    using Exception::Exception;
};

}  // namespace runtime
