#pragma once
// MeshRenderer: draws a mesh with a material at its object's world transform, every frame while the
// component is enabled and its object is shown (it registers with the RenderSystem on OnEnable and
// leaves on OnDisable). Mesh and material are shared; change them at any time.

#include <memory>

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine::render {

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material)
      : mesh(std::move(mesh)), material(std::move(material)) {}

  std::shared_ptr<const Mesh> mesh;    // nothing is drawn while null
  std::shared_ptr<Material> material;  // nothing is drawn while null

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderSystem;
  int slot_ = -1;  // index in the render system's list while registered
};

}  // namespace engine::render
