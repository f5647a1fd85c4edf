#include "platform/backend/backend_factory.h"

#include "platform/backend/parse_store.h"
#include "platform/backend/sqlite_store.h"

namespace platform::backend {
namespace {
constexpr int kParseWorkers = 3;
}  // namespace

Outcome<std::unique_ptr<BackendClient>> MakeBackendClient(const BackendSettings& settings,
                                                          BackendIdentity identity,
                                                          IdentityChanged identityChanged) {
  auto kind = KindOf(settings);
  if (kind.error) return {nullptr, kind.error};
  std::vector<std::unique_ptr<BackendStore>> stores;
  if (kind.value == BackendKind::Embedded) {
    // One worker: the disk answers quickly, and one connection keeps the file's writes in order.
    stores.push_back(std::make_unique<SqliteStore>(settings.dataFolder, std::move(identity)));
  } else {
    // Three workers, so a save, a count and a find run side by side and a slow server costs one time-out.
    const ParseSettings parse{
        settings.backend, settings.appId, settings.clientKey,
        HttpSettings{settings.connectTimeoutMs, settings.totalTimeoutMs, 4 * 1024 * 1024, settings.caFile}};
    auto shared = std::make_shared<SharedIdentity>(std::move(identity));
    auto features = std::make_shared<ParseServerFeatures>();
    for (int i = 0; i < kParseWorkers; ++i)
      stores.push_back(std::make_unique<ParseStore>(parse, shared, features));
  }
  return {std::make_unique<BackendClient>(std::move(stores), std::move(identityChanged)), std::nullopt};
}

}  // namespace platform::backend
