/*
 * Builds a fixed scene, the same on each call apart from the viewport size, so that tests can
 * compare pixels against known geometry. MakeLunarScene sets the camera, makes the materials, then
 * creates each mesh and adds the draw items that place it. Draw items hold raw pointers, while the
 * shared owners sit in the scene's own lists, filled by Coloured and Keep. The items therefore
 * stay valid only as long as something, normally the LunarScene itself, keeps those owners. A mesh
 * or material made without these helpers would be freed when the function returns.
 */
#include "lunar_test_scene.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/mesh_merge.h"
#include "engine/render/mesh_shapes.h"

namespace engine::render::testing {
namespace {

std::shared_ptr<Material> Coloured(LunarScene& s, glm::vec3 rgb, glm::vec3 emissive = glm::vec3(0.0f)) {
  auto m = std::make_shared<Material>();
  m->baseColor = glm::vec4(rgb, 1.0f);
  m->emissive = emissive;
  s.materials.push_back(m);
  return m;
}

std::shared_ptr<const Mesh> Keep(LunarScene& s, MeshData data) {
  auto m = Mesh::Create(std::move(data));
  s.meshes.push_back(m);
  return m;
}

}  // namespace

LunarScene MakeLunarScene(glm::ivec2 size) {
  LunarScene s;
  s.view.camera.position = {0.0f, 5.5f, -9.0f};
  // A positive turn about x tips the +z view downwards. From 5.5 up, 16 degrees meets the ground
  // about 19.2 units ahead, near z = 10.2.
  s.view.camera.rotation = glm::quat(glm::radians(glm::vec3(16.0f, 0.0f, 0.0f)));
  s.view.camera.fieldOfView = 60.0f;
  s.view.camera.viewportSize = glm::vec2(size);

  auto regolith = Coloured(s, {0.56f, 0.55f, 0.53f});
  auto dark = Coloured(s, {0.36f, 0.35f, 0.34f});
  auto lane = Coloured(s, {0.75f, 0.78f, 0.82f}, {0.10f, 0.11f, 0.12f});
  auto orange = Coloured(s, {1.0f, 0.42f, 0.08f});
  auto white = Coloured(s, {0.95f, 0.95f, 0.95f});
  auto gold = Coloured(s, {1.0f, 0.78f, 0.2f}, {0.25f, 0.18f, 0.02f});

  // Ground tiles and the wide plain around the track.
  auto tile = Keep(s, MakePlane({11.0f, 15.0f}, 2, 3));
  // Tiles are 15 deep and centred 15 apart, so they meet without gaps: the first spans z -15 to 0,
  // the last 90 to 105.
  for (int i = 0; i < 8; ++i)
    s.items.push_back({tile.get(), regolith.get(),
                       glm::translate(glm::mat4(1), {0, 0, -7.5f + 15.0f * static_cast<float>(i)})});
  auto plain = Keep(s, MakePlane({400.0f, 400.0f}, 4, 4));
  // Lowered by 0.05 so that it does not share a plane with the tiles, where the two would flicker
  // through each other.
  s.items.push_back({plain.get(), dark.get(), glm::translate(glm::mat4(1), {0, -0.05f, 150.0f})});

  auto line = Keep(s, MakeBox({0.12f, 0.02f, 2.2f}));
  for (int i = 0; i < 40; ++i) {
    for (float x : {-1.75f, 1.75f}) {
      // Centred at half its 0.02 height, a strip rests on the ground. Strips 2.2 long every 3
      // units leave gaps of 0.8.
      s.items.push_back(
          {line.get(), lane.get(), glm::translate(glm::mat4(1), {x, 0.01f, static_cast<float>(i) * 3.0f})});
    }
  }

  // A barrier: two posts and a bar, merged into one mesh.
  const MeshData post = MakeBox({0.2f, 1.2f, 0.2f});
  const MeshData bar = MakeBox({2.6f, 0.45f, 0.15f});
  MeshBuilder barrier;
  // The 1.2 tall posts are centred at 0.6, which puts the merged mesh's base at y = 0, so it can
  // be placed at ground height.
  barrier.Add(post, PartTransform({-1.1f, 0.6f, 0}), glm::vec4(0.9f, 0.9f, 0.9f, 1))
      .Add(post, PartTransform({1.1f, 0.6f, 0}), glm::vec4(0.9f, 0.9f, 0.9f, 1))
      .Add(bar, PartTransform({0, 1.0f, 0}));
  auto barrierMesh = Keep(s, barrier.Take());
  for (float z : {18.0f, 34.0f, 52.0f})
    s.items.push_back({barrierMesh.get(), orange.get(), glm::translate(glm::mat4(1), {-3.5f, 0, z})});

  // Coins: thin faceted cylinders stood on edge.
  auto coin = Keep(s, MakeCylinder(0.45f, 0.1f, 14, false));
  for (int i = 0; i < 6; ++i) {
    // Read right to left: spin about z, tip by 90 degrees about x, then move. After the tip the
    // spin has become a turn about the vertical, so each coin faces 30 degrees further round, and
    // coin 3 is side-on to the track.
    const glm::mat4 m =
        glm::translate(glm::mat4(1), {0.0f, 0.8f, 8.0f + 2.5f * static_cast<float>(i)}) *
        glm::rotate(glm::mat4(1), glm::radians(90.0f), glm::vec3(1, 0, 0)) *
        glm::rotate(glm::mat4(1), glm::radians(30.0f * static_cast<float>(i)), glm::vec3(0, 0, 1));
    s.items.push_back({coin.get(), gold.get(), m});
  }

  // Boulders.
  auto rock = Keep(s, MakeSphere(1.0f, 7, 5));
  s.items.push_back(
      {rock.get(), dark.get(),
       glm::translate(glm::mat4(1), {-8.0f, 0.3f, 30.0f}) * glm::scale(glm::mat4(1), {2.0f, 1.2f, 1.6f})});
  s.items.push_back(
      {rock.get(), dark.get(),
       glm::translate(glm::mat4(1), {9.0f, 0.0f, 45.0f}) * glm::scale(glm::mat4(1), {3.0f, 1.8f, 2.5f})});

  // The lit box the tests measure: right of the middle lane, showing its top and its left side.
  s.litBoxCentre = {3.0f, 0.75f, 4.0f};
  s.litBoxSize = {1.5f, 1.5f, 1.5f};
  // Built and placed from the two fields the tests read, so the measured box cannot drift from the
  // drawn one.
  auto box = Keep(s, MakeBox(s.litBoxSize));
  s.items.push_back({box.get(), white.get(), glm::translate(glm::mat4(1), s.litBoxCentre)});
  return s;
}

}  // namespace engine::render::testing
