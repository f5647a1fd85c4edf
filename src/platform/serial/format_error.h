#pragma once
// The one error the readers of this folder throw: the input is not in the form they read. Its text says
// what was wrong and where, for the log line of the caller that catches it.

#include <stdexcept>
#include <string>

namespace platform::serial {

class FormatError : public std::runtime_error {
 public:
  explicit FormatError(const std::string& what);
};

}  // namespace platform::serial
