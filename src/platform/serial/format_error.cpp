/*
 * Hands the message to std::runtime_error, whose what() gives it back.
 */
#include "platform/serial/format_error.h"

namespace platform::serial {

FormatError::FormatError(const std::string& what) : std::runtime_error(what) {}

}  // namespace platform::serial
