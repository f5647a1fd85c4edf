// Finding the profile store: the one lookup every controller uses.

#include "data/find_profile_store.h"

#include "data/profile_fixture.h"

namespace {

using test_support::ProfileTest;

class FindProfileStoreTest : public ProfileTest {};

TEST_F(FindProfileStoreTest, FindsTheStoreOfTheTaggedObjectWithoutAWord) {
  data::DataManeger& store = Start();
  engine::Log::ClearCaptured();
  // Compares addresses: the lookup must return this very store, not an equal one.
  EXPECT_EQ(data::FindProfileStore("KingButton"), &store);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
}

TEST_F(FindProfileStoreTest, WithoutAStoreTheCallerIsNamedWithWhatItDoesWithoutOne) {
  // No store is started in this engine, so the lookup has nothing to find.
  engine::Engine bare;
  EXPECT_EQ(data::FindProfileStore("FirstLobby", "Go stays unusable"), nullptr);
  EXPECT_TRUE(engine::Log::Contains("FirstLobby: no profile store tagged \"DataManeger\"; Go stays unusable"));
  engine::Log::ClearCaptured();
  EXPECT_EQ(data::FindProfileStore("KingButton"), nullptr);
  ASSERT_EQ(engine::Log::Captured().size(), 1U);
  // Without a second argument the line ends after the tag, with no dangling semicolon. The exact
  // comparison catches that, where Contains would not.
  EXPECT_EQ(engine::Log::Captured()[0].text, "KingButton: no profile store tagged \"DataManeger\"");
}

}  // namespace
