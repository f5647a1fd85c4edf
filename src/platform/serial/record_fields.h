#pragma once
// Describes a plain record to the XML and JSON readers and writers of this folder: its class name and
// its public fields in declared order. Three field types exist, the ones the save records use: a 32-bit
// int, a string and a list of ints.
//
//   struct SaveData_Score {
//     int HighScore = 0;
//     static constexpr std::string_view kClassName = "SaveData_Score";
//     static constexpr auto kFields = std::make_tuple(serial::Field("HighScore",
//     &SaveData_Score::HighScore));
//   };

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace platform::serial {

template <class R>
struct IntField {
  std::string_view name;
  std::int32_t R::*member;
};

template <class R>
struct StringField {
  std::string_view name;
  std::string R::*member;
};

template <class R>
struct IntListField {
  std::string_view name;
  std::vector<std::int32_t> R::*member;
};

template <class R>
constexpr IntField<R> Field(std::string_view name, std::int32_t R::*member) {
  return {name, member};
}
template <class R>
constexpr StringField<R> Field(std::string_view name, std::string R::*member) {
  return {name, member};
}
template <class R>
constexpr IntListField<R> Field(std::string_view name, std::vector<std::int32_t> R::*member) {
  return {name, member};
}

// A record type this folder can read and write.
template <class R>
concept DescribedRecord = requires {
  { R::kClassName } -> std::convertible_to<std::string_view>;
  std::tuple_size<std::remove_cvref_t<decltype(R::kFields)>>::value;
};

}  // namespace platform::serial
