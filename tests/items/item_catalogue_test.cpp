/*
 * Checks the catalogue reader from two sides. The shipped items.json is loaded through
 * LoadItemCatalogue and held to broad rules about its contents, while ParseItemCatalogue gets
 * small JSON texts built in memory. Those texts start from one valid single-item template, which
 * With() changes in one field, so a rejection can be traced to that change. Rejections are
 * expected as CatalogueError, with a message that names both the source and the fault.
 */
#include "items/item_catalogue.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/paths.h"

namespace {

using items::CatalogueError;
using items::ParseItemCatalogue;

// Built during static initialisation, before main runs, so AssetsFolder() has to work without any
// set-up done by a test.
const std::string kCataloguePath = engine::Paths::AssetsFolder() + "/items.json";

TEST(ShippedCatalogue, CoversEveryAbilityAndRarityWithPlayableValues) {
  const items::ItemDataBase catalogue = items::LoadItemCatalogue(kCataloguePath);
  const auto& list = catalogue.GetItemLists();
  EXPECT_GE(list.size(), 12u);
  // Sets drop repeats, so the two comparisons after the loops fail both when a value is missing
  // from the catalogue and when one lies outside the expected range.
  std::set<int> abilities, rarities;
  for (const items::ItemRef& item : list) {
    abilities.insert(item->GetAbilityNo());
    rarities.insert(item->GetRarity());
    EXPECT_FALSE(item->GetExplanatoryText().empty()) << item->GetName();
    // A rarer item costs more than a commoner one of the same ability.
    for (const items::ItemRef& other : list) {
      // Both loops walk the whole list, so two items of one ability meet in both orders, and the
      // strict rarity test lets just one order through. Items of equal rarity are not compared and
      // may have any prices.
      if (other->GetAbilityNo() == item->GetAbilityNo() && other->GetRarity() < item->GetRarity()) {
        EXPECT_GT(item->GetPrice(), other->GetPrice()) << item->GetName() << " vs " << other->GetName();
      }
    }
  }
  EXPECT_EQ(abilities, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(rarities, (std::set<int>{0, 1, 2, 3, 4}));
}

TEST(ShippedCatalogue, EntriesAreSharedDefinitionsInIdOrder) {
  const items::ItemDataBase catalogue = items::LoadItemCatalogue(kCataloguePath);
  EXPECT_EQ(catalogue.GetItemLists().front()->GetName(), "Lunar Magnet") << "id 0 must never move";
  const items::ItemRef first = catalogue.GetItemLists()[0];
  // Compares addresses, not contents: reading entry 0 twice must give the same object.
  EXPECT_EQ(first.get(), catalogue.GetItemLists()[0].get());
  EXPECT_EQ(first->GetIcon().shape, "magnet");
  EXPECT_EQ(first->GetIcon().primary, (items::Rgb{0xD8, 0x34, 0x3F}));
}

// A valid one-item catalogue with one field replaced, for the damage table below.
std::string With(const char* key, const nlohmann::json& value) {
  // The icon's last colour is written in lower-case hex and the frame's in upper case, so a
  // successful parse of this template covers both spellings.
  nlohmann::json item = {
      {"id", 0},
      {"Name", "A"},
      {"ExplanatoryText", "B"},
      {"AbilityNo", 1},
      {"Rarity", 0},
      {"Price", 10},
      {"CoolTime", 1.0},
      {"Duration", 2.0},
      {"Icon", {{"shape", "magnet"}, {"colours", {"#000000", "#FFFFFF", "#ff8800"}}}},
      {"FrameImage", {{"shape", "circle"}, {"colours", {"#000000", "#FFFFFF", "#FF8800"}}}}};
  // A discarded value means "remove the key". A JSON null would be stored as a value and would
  // test a wrong type instead of a missing field. A key the template lacks, such as "Colour", is
  // added.
  if (value.is_discarded())
    item.erase(key);
  else
    item[key] = value;
  return nlohmann::json{{"items", {item}}}.dump();
}

TEST(CatalogueFile, AcceptsAValidEntry) {
  // Zero is the lowest price that passes; the table below has -1 as an error.
  EXPECT_EQ(ParseItemCatalogue(With("Price", 0), "test").GetItemLists().size(), 1u);
}

TEST(CatalogueFile, DamageIsAClearErrorNamingTheEntryAndField) {
  const nlohmann::json missing = nlohmann::json::value_t::discarded;
  const nlohmann::json oneItem = nlohmann::json::parse(With("Name", "A"));
  nlohmann::json duplicate = oneItem;
  duplicate["items"].push_back(duplicate["items"][0]);
  // With id 0 repeated, the entry could be refused for its id; with id 1 the repeated name is left
  // as the fault to report.
  duplicate["items"][1]["id"] = 1;
  nlohmann::json lookalike = oneItem;
  lookalike["items"].push_back(lookalike["items"][0]);
  lookalike["items"][1]["id"] = 1;
  // A different name gets past the repeated-name rule, so the two entries clash only in having the
  // same icon and frame.
  lookalike["items"][1]["Name"] = "Other";
  const std::pair<std::string, const char*> cases[] = {
      {"{", "not valid JSON"},
      {R"({"items":[]})", "at least one item"},
      {With("AbilityNo", 0), "AbilityNo"},
      {With("AbilityNo", 8), "AbilityNo"},
      {With("Rarity", 5), "Rarity"},
      {With("Rarity", -1), "Rarity"},
      {With("Price", -1), "Price"},
      {With("Price", 1.5), "Price"},
      {With("CoolTime", 0), "CoolTime"},
      {With("Duration", -2), "Duration"},
      {With("Duration", "long"), "Duration"},
      {With("Name", ""), "Name"},
      {With("Name", missing), "Name"},
      {With("id", 3), "id"},
      {With("Colour", "red"), "unknown field"},
      {With("Icon", {{"shape", "teapot"}, {"colours", {"#000000", "#000000", "#000000"}}}), "unknown shape"},
      {With("FrameImage", {{"shape", "magnet"}, {"colours", {"#000000", "#000000", "#000000"}}}),
       "unknown shape"},
      {With("Icon", {{"shape", "magnet"}, {"colours", {"#000000", "#000000"}}}), "three colours"},
      {With("Icon", {{"shape", "magnet"}, {"colours", {"#00000", "#000000", "#000000"}}}), "#RRGGBB"},
      {duplicate.dump(), "repeats the name"},
      {lookalike.dump(), "looks exactly like"},
  };
  for (const auto& [text, named] : cases) {
    try {
      (void)ParseItemCatalogue(text, "items.json");
      // A non-fatal failure, so the remaining cases still run. An exception of another type is not
      // caught here and fails the test.
      ADD_FAILURE() << "accepted: " << text;
    } catch (const CatalogueError& error) {
      EXPECT_NE(std::string(error.what()).find(named), std::string::npos) << error.what();
      EXPECT_NE(std::string(error.what()).find("items.json"), std::string::npos) << error.what();
    }
  }
  EXPECT_THROW((void)items::LoadItemCatalogue("/nonexistent/items.json"), CatalogueError);
}

}  // namespace
