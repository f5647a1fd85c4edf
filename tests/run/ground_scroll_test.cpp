// The ground tiles as the game scene lays them out (eight tiles 15 apart, put back at 105), scrolled
// for ten minutes of 1/60 s frames at the run's rising speed.

#include "run/ground_scroll.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/engine.h"
#include "run/speed_and_score.h"

namespace {

constexpr int kTiles = 8;
constexpr float kTileStep = 15.0f;
constexpr float kFrame = 1.0f / 60.0f;

TEST(GroundScroll, TilesStayOneStepApartForTenMinutesAtRisingSpeed) {
  engine::Engine e;
  std::vector<engine::Ref<engine::GameObject>> tiles;
  for (int i = 0; i < kTiles; ++i) {
    engine::GameObject& tile = e.CreateObject("Ground");
    tile.transform().SetPosition(glm::vec3(0.0f, 0.0f, kTileStep * static_cast<float>(i)));
    tiles.emplace_back(tile);
  }
  const glm::vec3 spawnPoint(0.0f, 0.0f, kTileStep * (kTiles - 1));
  float widest = 0.0f, time = 0.0f;
  int wraps = 0;
  std::vector<float> z(kTiles);
  for (int frame = 0; frame < 10 * 60 * 60; ++frame) {
    time += kFrame;
    const float before = tiles[0]->transform().position().z;
    run::ScrollGround(tiles, run::RunSpeed(0.0f, time, 6.0f) * kFrame, spawnPoint);
    wraps += tiles[0]->transform().position().z > before ? 1 : 0;
    for (int i = 0; i < kTiles; ++i) z[static_cast<size_t>(i)] = tiles[static_cast<size_t>(i)]->transform().position().z;
    std::sort(z.begin(), z.end());
    for (int i = 1; i < kTiles; ++i) widest = std::max(widest, z[static_cast<size_t>(i)] - z[static_cast<size_t>(i - 1)]);
  }
  EXPECT_GT(wraps, 100);  // the wrap itself was exercised, many times over
  EXPECT_NEAR(widest, kTileStep, 0.01f) << "the widest gap between neighbouring tiles";
}

}  // namespace
