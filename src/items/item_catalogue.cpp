/*
 * Turns the catalogue's JSON into an ItemDataBase, or throws at the first entry that breaks a
 * rule. LoadItemCatalogue reads the whole file and passes its text to ParseItemCatalogue, which
 * wraps each element of "items" in an EntryReader and builds an immutable Items from the checked
 * values. Rules inside one entry live in EntryReader; rules between entries (order, unique names,
 * unique looks) live in the parse loop, which carries the sets they need.
 */
#include "items/item_catalogue.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace items {
namespace {

using Json = nlohmann::json;

// Checked access to one entry. It keeps a reference to the JSON, so the parsed root must outlive
// it; `where_` is the prefix that places each error message.
class EntryReader {
 public:
  EntryReader(const Json& entry, std::string where) : entry_(entry), where_(std::move(where)) {
    if (!entry_.is_object()) Fail("is not an object");
    static const std::set<std::string> kKnown = {"id",     "Name",      "ExplanatoryText", "AbilityNo",
                                                 "Rarity", "Price",     "CoolTime",        "Duration",
                                                 "Icon",   "FrameImage"};
    // Checked before the fields are read, so a misspelled field is reported under the name that
    // was written and not as a missing one.
    for (const auto& [key, value] : entry_.items())
      if (!kKnown.contains(key)) Fail("has an unknown field \"" + key + "\"");
  }

  // Being noreturn, it lets the getters go on after a failed check without a fallback value.
  [[noreturn]] void Fail(const std::string& what) const { throw CatalogueError(where_ + " " + what); }

  const Json& Get(const char* key) const {
    const auto it = entry_.find(key);
    if (it == entry_.end()) Fail(std::string("lacks \"") + key + "\"");
    return *it;
  }
  // A number written with a fraction, such as 300.0, is not an integer to the JSON library and is
  // refused. The range is tested in 64 bits, so the cast to 32 bits cannot change the value while
  // the bounds themselves fit.
  std::int32_t Int(const char* key, std::int64_t low, std::int64_t high) const {
    const Json& v = Get(key);
    if (!v.is_number_integer() || v.get<std::int64_t>() < low || v.get<std::int64_t>() > high)
      Fail(std::string("has \"") + key + "\" = " + v.dump() + "; it must be a whole number from " +
           std::to_string(low) + " to " + std::to_string(high));
    return static_cast<std::int32_t>(v.get<std::int64_t>());
  }
  // Accepts both 2 and 2.0; 0 fails and 3600 passes.
  float PositiveSeconds(const char* key) const {
    const Json& v = Get(key);
    if (!v.is_number() || !(v.get<double>() > 0) || !std::isfinite(v.get<double>()) || v.get<double>() > 3600)
      Fail(std::string("has \"") + key + "\" = " + v.dump() + "; it must be seconds above 0 (at most 3600)");
    return static_cast<float>(v.get<double>());
  }
  std::string Text(const char* key) const {
    const Json& v = Get(key);
    if (!v.is_string() || v.get<std::string>().empty())
      Fail(std::string("has an empty or missing text \"") + key + "\"");
    return v.get<std::string>();
  }
  template <std::size_t N>
  ItemPicture Picture(const char* key, const std::array<std::string_view, N>& shapes) const {
    const Json& v = Get(key);
    const std::string at = std::string("\"") + key + "\"";
    // Both keys present and a size of 2 together rule out further fields.
    if (!v.is_object() || !v.contains("shape") || !v.contains("colours") || v.size() != 2)
      Fail(at + " must be an object with exactly \"shape\" and \"colours\"");
    if (!v["shape"].is_string() ||
        std::find(shapes.begin(), shapes.end(), v["shape"].get<std::string>()) == shapes.end())
      Fail(at + " has the unknown shape " + v["shape"].dump());
    const Json& colours = v["colours"];
    if (!colours.is_array() || colours.size() != 3) Fail(at + " must list three colours");
    ItemPicture picture;
    picture.shape = v["shape"].get<std::string>();
    // The position in "colours" gives the role: primary, secondary, accent.
    picture.primary = Colour(colours[0], at);
    picture.secondary = Colour(colours[1], at);
    picture.accent = Colour(colours[2], at);
    return picture;
  }

 private:
  Rgb Colour(const Json& v, const std::string& at) const {
    // A value that is not a string becomes an empty text and so fails the length test below.
    const std::string text = v.is_string() ? v.get<std::string>() : std::string();
    const bool ok = text.size() == 7 && text[0] == '#' &&
                    std::all_of(text.begin() + 1, text.end(),
                                [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
    if (!ok) Fail(at + " has the colour " + v.dump() + "; colours are written #RRGGBB");
    // Pair i starts at 1 + 2 * i, after the '#': "#FF8000" gives FF, 80, 00, that is 255, 128, 0.
    // The digits were checked above, so stoi does not throw.
    const auto byte = [&](int i) {
      return static_cast<std::uint8_t>(std::stoi(text.substr(1 + 2 * i, 2), nullptr, 16));
    };
    return {byte(0), byte(1), byte(2)};
  }

  const Json& entry_;
  std::string where_;
};

}  // namespace

ItemDataBase ParseItemCatalogue(std::string_view text, const std::string& sourceName) {
  Json root;
  try {
    // The library's exception is translated so that callers meet CatalogueError for bad syntax as
    // well.
    root = Json::parse(text.begin(), text.end());
  } catch (const Json::exception& error) {
    throw CatalogueError("The item catalogue " + sourceName + " is not valid JSON: " + error.what());
  }
  // The order matters: contains() must come before the [] look-ups, because [] on a non-const
  // object inserts a null for a missing key.
  if (!root.is_object() || !root.contains("items") || !root["items"].is_array() || root["items"].empty())
    throw CatalogueError("The item catalogue " + sourceName +
                         " must be an object whose \"items\" lists at least one item");

  std::vector<ItemRef> list;
  std::set<std::string> names;
  std::set<std::pair<std::string, std::string>> looks;
  const Json& entries = root["items"];
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const EntryReader entry(entries[i], "The item catalogue " + sourceName + ": item " + std::to_string(i));
    // If the entry at position 2 is deleted, the one with id 3 moves to position 2 and is refused
    // here.
    if (entry.Int("id", 0, std::numeric_limits<std::int32_t>::max()) != static_cast<std::int32_t>(i))
      entry.Fail("has \"id\" " + entry.Get("id").dump() + "; items are listed in id order, so it must be " +
                 std::to_string(i) + " (new items go at the end; saved ids depend on the order)");
    const std::string name = entry.Text("Name");
    if (!names.insert(name).second) entry.Fail("repeats the name \"" + name + "\"");
    ItemPicture icon = entry.Picture("Icon", kIconShapes);
    ItemPicture frame = entry.Picture("FrameImage", kFrameShapes);
    const Json& iconJson = entry.Get("Icon");
    const Json& frameJson = entry.Get("FrameImage");
    // dump() writes object keys in sorted order, so swapping "shape" and "colours" in the file
    // does not hide a repeated look.
    if (!looks.emplace(iconJson.dump(), frameJson.dump()).second)
      entry.Fail("looks exactly like an earlier item (same icon and frame)");
    // C++ leaves the order of these argument calls open, so with several bad fields which one gets
    // reported is not fixed.
    list.push_back(std::make_shared<const Items>(
        entry.Int("AbilityNo", 1, 7), std::move(icon), std::move(frame), entry.Int("Rarity", 0, 4), name,
        entry.Text("ExplanatoryText"), entry.Int("Price", 0, std::numeric_limits<std::int32_t>::max()),
        entry.PositiveSeconds("CoolTime"), entry.PositiveSeconds("Duration")));
  }
  return ItemDataBase(std::move(list));
}

ItemDataBase LoadItemCatalogue(const std::string& path) {
  // Binary mode hands the bytes to the parser without newline translation.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw CatalogueError("Cannot open the item catalogue " + path);
  std::stringstream text;
  // An empty file leaves the text empty, which the parser then refuses as invalid JSON.
  text << in.rdbuf();
  return ParseItemCatalogue(text.str(), path);
}

}  // namespace items
