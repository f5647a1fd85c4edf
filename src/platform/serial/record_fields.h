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
#include <type_traits>
#include <utility>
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

// Hands every field of `record` to `writer` in declared order: writer.Int / String / IntList(name, value).
template <DescribedRecord R, class Writer>
void WriteFields(const R& record, Writer& writer) {
  std::apply(
      [&](const auto&... field) {
        (
            [&] {
              using F = std::remove_cvref_t<decltype(field)>;
              if constexpr (std::is_same_v<F, IntField<R>>) writer.Int(field.name, record.*field.member);
              if constexpr (std::is_same_v<F, StringField<R>>) writer.String(field.name, record.*field.member);
              if constexpr (std::is_same_v<F, IntListField<R>>) writer.IntList(field.name, record.*field.member);
            }(),
            ...);
      },
      R::kFields);
}

// A record whose fields are what `reader` has for them (reader.Int / String / IntList(name) give an
// optional); a field the reader lacks keeps its default.
template <DescribedRecord R, class Reader>
[[nodiscard]] R ReadFields(const Reader& reader) {
  R record{};
  std::apply(
      [&](const auto&... field) {
        (
            [&] {
              using F = std::remove_cvref_t<decltype(field)>;
              if constexpr (std::is_same_v<F, IntField<R>>) {
                if (auto v = reader.Int(field.name)) record.*field.member = *v;
              }
              if constexpr (std::is_same_v<F, StringField<R>>) {
                if (auto v = reader.String(field.name)) record.*field.member = std::move(*v);
              }
              if constexpr (std::is_same_v<F, IntListField<R>>) {
                if (auto v = reader.IntList(field.name)) record.*field.member = std::move(*v);
              }
            }(),
            ...);
      },
      R::kFields);
  return record;
}

}  // namespace platform::serial
