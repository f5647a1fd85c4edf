/*
 * Opens shared libraries by name and binds functions out of them: a failure at either step must
 * give a null pointer and an error text naming what was missing, and opening one name twice must
 * give one library object.
 */
#include "engine/core/shared_library.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace engine {
namespace {

TEST(SharedLibrary, AMissingLibraryIsNullAndTheLoaderSaysWhy) {
  std::string error;
  EXPECT_EQ(SharedLibrary::Open("librr-not-installed.so.7", error), nullptr);
  EXPECT_NE(error.find("librr-not-installed.so.7"), std::string::npos) << error;
}

TEST(SharedLibrary, BindsWhatTheLibraryHasAndNamesWhatItLacks) {
  std::string error;
  const SharedLibrary* libc = SharedLibrary::Open("libc.so.6", error);
  ASSERT_NE(libc, nullptr) << error;
  EXPECT_EQ(SharedLibrary::Open("libc.so.6", error), libc) << "the same name opens the same library";

  decltype(&std::strlen) length = nullptr;
  ASSERT_TRUE(libc->Bind("strlen", length, error)) << error;
  EXPECT_EQ(length("regolith"), 8U);

  // Starts as a real function, so the null below can only come from the failed Bind.
  decltype(&std::strlen) absent = &std::strlen;
  EXPECT_FALSE(libc->Bind("rr_no_such_function", absent, error));
  EXPECT_EQ(absent, nullptr);
  EXPECT_NE(error.find("rr_no_such_function"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
