// The game links neither SDL, SDL_mixer nor libcurl: each comes in with the first thing that needs it
// (a window or an audio device, an online back end's URL), so a headless run on the embedded back end
// maps none of them nor the dozens of libraries behind them. Each test runs in a process of its own
// under CTest.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/sdl_mixer_backend.h"
#include "engine/core/log.h"
#include "platform/backend/http_transport.h"

namespace {

bool Loaded(const char* soname) {
  void* handle = dlopen(soname, RTLD_LAZY | RTLD_NOLOAD);
  if (handle != nullptr) dlclose(handle);
  return handle != nullptr;
}

constexpr const char* kSdl = "libSDL2-2.0.so.0";

TEST(LibrariesLoadedWhenNeeded, SdlAndTheMixerComeInWithTheAudioDevice) {
  ASSERT_FALSE(Loaded(kSdl)) << "loaded before any device was wanted";
  ASSERT_FALSE(Loaded("libSDL2_mixer-2.0.so.0")) << "loaded before any device was wanted";
  engine::Log::SetEcho(false);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const auto device = engine::SdlMixerBackend::Open();
  ASSERT_NE(device, nullptr) << "SDL_mixer did not open the dummy driver";
  EXPECT_EQ(device->name(), "SDL_mixer");
  EXPECT_GT(device->channelCount(), 0);
  EXPECT_TRUE(Loaded(kSdl));
  EXPECT_TRUE(Loaded("libSDL2_mixer-2.0.so.0"));
  EXPECT_FALSE(Loaded("libcurl.so.4"));
}

TEST(LibrariesLoadedWhenNeeded, LibcurlComesInWithTheFirstUrl) {
  ASSERT_FALSE(Loaded("libcurl.so.4")) << "loaded before any URL was made";
  const auto url = platform::backend::BuildUrl("http://127.0.0.1:1/parse/", {"classes", "a b"}, {{"k", "v w"}});
  ASSERT_FALSE(url.error) << url.error->message;
  EXPECT_EQ(url.value, "http://127.0.0.1:1/parse/classes/a%20b?k=v+w");
  EXPECT_TRUE(Loaded("libcurl.so.4"));
  EXPECT_FALSE(Loaded("libSDL2_mixer-2.0.so.0"));
  EXPECT_FALSE(Loaded(kSdl));
}

}  // namespace
