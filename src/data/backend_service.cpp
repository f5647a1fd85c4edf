/*
 * Ties the online client's life to the engine. The constructor reads the settings, loads the
 * identity stored for that back end and builds the client. A failure in the configuration or in
 * the building fills problem_, and a client over UnavailableStore takes the place of the real one,
 * so client_ is set either way. An input-phase hook then polls it, and identity changes the client
 * reports go back to the stored settings.
 */
#include "data/backend_service.h"

#include <nlohmann/json.hpp>

#include "data/backend_config.h"
#include "engine/core/config.h"
#include "engine/core/paths.h"
#include "engine/core/settings.h"
#include "platform/backend/backend_factory.h"

namespace data {
namespace {

using platform::backend::BackendError;
using platform::backend::BackendIdentity;
using platform::backend::BackendObject;
using platform::backend::BackendQuery;
using platform::backend::BackendStore;
using platform::backend::Outcome;

// Stands in for a back end the configuration does not describe: every request fails with the reason.
class UnavailableStore final : public BackendStore {
 public:
  explicit UnavailableStore(std::string reason) : reason_(std::move(reason)) {}
  Outcome<std::string> Save(const BackendObject&) override { return {{}, Error()}; }
  Outcome<int> Count(const BackendQuery&) override { return {0, Error()}; }
  Outcome<std::vector<BackendObject>> Find(const BackendQuery&) override { return {{}, Error()}; }
  void SetIdentityListener(IdentityListener) override {}

 private:
  [[nodiscard]] BackendError Error() const {
    return {platform::backend::error_code::kConnectionFailed, "the online back end is off: " + reason_};
  }
  std::string reason_;
};

BackendIdentity LoadIdentity(const std::string& key) {
  const std::string text = engine::Settings::GetString(key, "");
  if (text.empty()) return {};
  // With exceptions turned off, malformed JSON gives a discarded value that is not an object, so
  // field returns empty strings and the check below treats the identity as damaged.
  const nlohmann::json stored = nlohmann::json::parse(text, nullptr, false);
  auto field = [&](const char* name) {
    const auto it = stored.is_object() ? stored.find(name) : stored.end();
    return it != stored.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  BackendIdentity identity{field("anonymousId"), field("sessionToken"), field("userId")};
  // Only the anonymous id is required; a missing session token or user id is kept as an empty
  // string.
  if (identity.anonymousId.empty()) {
    // Not a word of what it held: it is a credential.
    engine::Log::Warning("The stored backend identity is damaged; this device gets a new one");
    return {};
  }
  return identity;
}

void StoreIdentity(const std::string& key, const BackendIdentity& identity) {
  const nlohmann::json stored = {{"anonymousId", identity.anonymousId},
                                 {"sessionToken", identity.sessionToken},
                                 {"userId", identity.userId}};
  engine::Settings::SetString(key, stored.dump());
}

}  // namespace

BackendService::BackendService(engine::Engine& engine) : engine_(engine) {
  platform::backend::BackendSettings settings;
  try {
    if (!engine::Config::Loaded())
      engine::Config::Load(engine::Paths::AssetsFolder() + "/config.json",
                           engine::Paths::DataFolder() + "/config.json");
    settings = ReadBackendSettings();
    // Reached only after a full read, so backend_ stays empty when the configuration throws.
    backend_ = settings.backend;
  } catch (const engine::ConfigError& e) {
    problem_ = e.what();
  }
  if (problem_.empty()) {
    const std::string key = IdentityKey(backend_);
    // The callback outlives this constructor, so it holds its own copy of key. Guarded keeps a
    // failed write from throwing into the client.
    auto made = platform::backend::MakeBackendClient(
        settings, LoadIdentity(key), [key](const BackendIdentity& changed) {
          Guarded("Storing the backend identity", [&] { StoreIdentity(key, changed); });
        });
    if (made.error)
      problem_ = made.error->message;
    else
      client_ = std::move(made.value);
  }
  if (!client_) {
    engine::Log::Error("The online ranking and feedback are off: " + problem_);
    std::vector<std::unique_ptr<BackendStore>> stores;
    stores.push_back(std::make_unique<UnavailableStore>(problem_));
    client_ = std::make_unique<platform::backend::BackendClient>(std::move(stores));
  }
  // The hook dereferences client_ without a check, so it is added only after the fallback above
  // has filled it.
  pollHook_ = engine_.AddPhaseHook(engine::Phase::Input, [this] {
    // Headless, frames outrun the back end's thread: completions come in the next frame, never later.
    if (engine_.clock().framesAreTime) client_->WaitForStarted();
    client_->Poll();
  });
}

BackendService::~BackendService() {
  // The hook goes first: it reaches client_ through this and must not run once the client is gone.
  engine_.RemovePhaseHook(pollHook_);
  client_.reset();  // cancels what is in flight; no completion runs any more
}

std::string BackendService::IdentityKey(std::string_view backend) {
  return "_backend_identity_@" + std::string(backend);
}

}  // namespace data
