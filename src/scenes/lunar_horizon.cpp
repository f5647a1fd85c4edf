/*
 * Puts up the backdrop as three separate objects and returns references to them. What differs
 * between screens comes in through the view; the field of view and the ground's place are fixed
 * here.
 */
#include "scenes/lunar_horizon.h"

#include <memory>

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"

namespace scenes {

namespace r = engine::render;

LunarHorizon BuildLunarHorizon(engine::Engine& e, const HorizonView& view) {
  engine::GameObject& camera = e.CreateObject("Main Camera");
  camera.SetTag("MainCamera");
  camera.transform().SetPosition(view.cameraPosition);
  camera.transform().SetLocalEulerAngles(view.cameraAngles);
  camera.AddComponent<r::Camera>().fieldOfView = 55.0f;
  engine::GameObject& sun = e.CreateObject("Sun");
  sun.transform().SetLocalEulerAngles(view.sunAngles);
  sun.AddComponent<r::Light>();
  auto regolith = std::make_shared<r::Material>();
  regolith->baseColor = view.groundColour;
  engine::GameObject& ground = e.CreateObject("Ground");
  // With the default depth of 120, a centre at z 40 spans z -20 to 100, so the plain also runs
  // under the default camera at z -7.
  ground.transform().SetPosition({0.0f, 0.0f, 40.0f});
  ground.AddComponent<r::MeshRenderer>(
      r::Mesh::Create(r::MakePlane(view.groundSize, view.groundCells.x, view.groundCells.y)), regolith);
  return {camera, sun, ground};
}

}  // namespace scenes
