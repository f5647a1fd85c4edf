// Which back end a setting string names.

#include "platform/backend/backend_settings.h"

#include <gtest/gtest.h>

#include "platform/backend/backend_factory.h"

namespace platform::backend {
namespace {

TEST(BackendSettings, KindFollowsTheSettingString) {
  struct Case {
    std::string backend;
    std::string appId;
    std::string dataFolder;
    std::optional<BackendKind> kind;  // none: refused
  };
  // Each refused row spoils one part of an otherwise accepted setting: the back end's spelling or
  // scheme, the application id or the data folder. The id with a line break would start a header
  // line of its own if it were written into an HTTP header.
  const std::vector<Case> cases = {
      {"embedded", kDefaultAppId, "/tmp/data", BackendKind::Embedded},
      {"embedded", kDefaultAppId, "", std::nullopt},
      {"http://127.0.0.1:1337/parse", kDefaultAppId, "", BackendKind::ParseRest},
      {"https://rank.example.test/parse", kDefaultAppId, "", BackendKind::ParseRest},
      {"http://127.0.0.1:1337/parse", "", "", std::nullopt},
      {"http://127.0.0.1:1337/parse", "id\r\nX-Parse-Master-Key: k", "", std::nullopt},
      {"Embedded", kDefaultAppId, "/tmp/data", std::nullopt},
      {"ftp://127.0.0.1/parse", kDefaultAppId, "", std::nullopt},
      {"127.0.0.1:1337/parse", kDefaultAppId, "", std::nullopt},
      {"", kDefaultAppId, "/tmp/data", std::nullopt},
  };
  for (const Case& c : cases) {
    BackendSettings settings;
    settings.backend = c.backend;
    settings.appId = c.appId;
    settings.dataFolder = c.dataFolder;
    const auto kind = KindOf(settings);
    if (c.kind) {
      EXPECT_FALSE(kind.error) << c.backend << ": " << kind.error->message;
      EXPECT_EQ(kind.value, *c.kind) << c.backend;
    } else {
      // Ends the test here on failure, because the next check dereferences the error.
      ASSERT_TRUE(kind.error) << c.backend;
      EXPECT_FALSE(kind.error->message.empty());
      // The factory has to refuse the same settings, so a caller that does not ask KindOf first
      // gets an error too.
      EXPECT_TRUE(MakeBackendClient(settings, {}, {}).error) << c.backend;
    }
  }
}

TEST(BackendSettings, DefaultsAreTheEmbeddedBackEndAndTheDeploymentsIds) {
  const BackendSettings settings;
  EXPECT_EQ(settings.backend, "embedded");
  // The literals are spelled out so that a changed constant fails here; comparing the settings
  // with the constants alone would let both change together.
  EXPECT_STREQ(kDefaultAppId, "regolith-rush");
  EXPECT_STREQ(kDefaultClientKey, "regolith-rush-client");
  EXPECT_EQ(settings.appId, kDefaultAppId);
  EXPECT_EQ(settings.clientKey, kDefaultClientKey);
}

}  // namespace
}  // namespace platform::backend
