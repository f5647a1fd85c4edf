#pragma once
// A record with one field of every kind the readers and writers support.

#include <string>
#include <tuple>
#include <vector>

#include "platform/serial/record_fields.h"

struct Sample {
  int Number = 0;
  std::string Text;
  std::vector<int> List;
  std::vector<int> Empty;
  bool operator==(const Sample&) const = default;

  static constexpr std::string_view kClassName = "Sample";
  static constexpr auto kFields = std::make_tuple(
      platform::serial::Field("Number", &Sample::Number), platform::serial::Field("Text", &Sample::Text),
      platform::serial::Field("List", &Sample::List), platform::serial::Field("Empty", &Sample::Empty));
};
