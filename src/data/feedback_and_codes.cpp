/*
 * Sends feedback text to the backend, taking its price in gems when the save succeeds, and keeps
 * DoneCode, the list of codes already used.
 */
#include <algorithm>
#include <memory>

#include "data/backend_service.h"
#include "data/data_manager.h"
#include "engine/core/log.h"

namespace data {
namespace {
constexpr int kFeedbackPrice = 2;  // gems, taken only once the text has arrived
}  // namespace

void DataManeger::SendFeedBack(std::string comment, FeedbackListener& l) {
  auto record = std::make_shared<platform::backend::BackendObject>("FeedBack");
  record->Set("Text", std::move(comment));
  record->Set("Name", username);
  // Safe references, because either object may be gone when the answer comes: without the store
  // nothing happens; without the lobby the gems are still taken and only the screen calls are
  // skipped.
  Backend().Save(record, [self = engine::Ref<DataManeger>(this), lobby = engine::Ref<FeedbackListener>(l)](
                             const std::optional<platform::backend::BackendError>& error) {
    DataManeger* store = self.get();
    if (!store) return;
    Guarded("Feedback sending", [&] {
      if (error) {
        engine::Log::Warning("保存に失敗: " + error->message);
        if (FeedbackListener* listener = lobby.get()) {
          listener->FaildNet();
          listener->HideDimed();
        }
        return;
      }
      engine::Log::Info("保存に成功");
      store->AddGem(-kFeedbackPrice);
      if (FeedbackListener* listener = lobby.get()) {
        listener->HideDimed();
        listener->BottomMessage("Succeeded in sending");
      }
    });
  });
}

bool DataManeger::isCodeDone(int i) const {
  return std::find(DoneCode.begin(), DoneCode.end(), i) != DoneCode.end();
}

// Does not look for i first, so a caller that wants each code listed once asks isCodeDone before.
void DataManeger::AddDoneCode(int i) {
  DoneCode.push_back(i);
  SaveSettingsData();
}

}  // namespace data
