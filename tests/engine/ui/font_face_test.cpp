// A face is mapped from its file: what is not a readable font gives null, a real face reads and draws.
#include "engine/ui/font_face.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/core/log.h"
#include "engine/ui/font_library.h"

namespace engine::ui {
namespace {

// Loads faces through FontFace::Load and checks both outcomes: null for paths that hold no usable
// font, and a shared, drawable face for a real one. The bad inputs are built in a scratch
// directory, while the good one comes from the default FontPaths, so the second test depends on
// the fonts of the machine it runs on.
TEST(FontFace, WhatIsNotAReadableFontGivesNull) {
  Log::SetEcho(false);
  // The process id in the name keeps test processes running at once out of each other's directory.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("font-face-test-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "empty.ttf").close();
  std::ofstream(dir / "text.ttf") << "not a font at all, just some words in a file";
  for (const std::filesystem::path& path : {dir / "missing.ttf", dir / "empty.ttf", dir / "text.ttf", dir})
    EXPECT_EQ(FontFace::Load(path.string()), nullptr) << path;
  std::filesystem::remove_all(dir);
}

TEST(FontFace, AMappedFaceMeasuresAndDrawsAGlyph) {
  const std::string path = FontPaths{}.regular;
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "no " << path;
  const std::shared_ptr<const FontFace> face = FontFace::Load(path);
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(FontFace::Load(path), face) << "read once and shared";
  EXPECT_GT(face->ascent(), 0);
  EXPECT_LT(face->descent(), 0);
  // Glyph 0 is a font's missing-glyph slot, so 0 here would mean R was not found.
  const int glyph = face->GlyphIndex(U'R');
  ASSERT_NE(glyph, 0);
  EXPECT_GT(face->AdvanceUnits(glyph), 0);
  const GlyphBitmap bitmap = face->Rasterize(glyph, 32.0F);
  EXPECT_GT(bitmap.width, 0);
  EXPECT_GT(bitmap.height, 0);
  EXPECT_TRUE(std::any_of(bitmap.coverage.begin(), bitmap.coverage.end(), [](std::uint8_t c) { return c > 200; }));
}

}  // namespace
}  // namespace engine::ui
