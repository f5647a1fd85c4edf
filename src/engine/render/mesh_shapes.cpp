/*
 * Generates each shape by appending vertices and triangles to a fresh MeshData. Round surfaces are
 * described as latitude rows that AddRevolution joins into a grid, flat round ends come from
 * AddCap, and the box, the plane and faceted sides are made of quads. All triangles pass through
 * AddTriangle, which reads stored positions to choose the winding, so a triangle's vertices must
 * be added before it. Counts are clamped before the helpers run, because these divide by the
 * segment count without checking it.
 */
#include "engine/render/mesh_shapes.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine::render {
namespace {

// Returns the new vertex's index for use in triangles. White leaves a later tint or material
// colour unchanged.
std::uint32_t AddVertex(MeshData& m, glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
  m.vertices.push_back(Vertex{p, n, uv, glm::vec4(1.0f)});
  return static_cast<std::uint32_t>(m.vertices.size() - 1);
}

// Appends the triangle turned so that it faces `outward`; generators then only need to get positions
// and normals right, not the order of every corner.
void AddTriangle(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, glm::vec3 outward) {
  // Only the sign of the dot product matters, so outward need not be unit length. Corners (0, 0,
  // 0), (1, 0, 0), (0, 0, 1) give a face of (0, -1, 0); with outward +y the last two are swapped.
  const glm::vec3 pa = m.vertices[a].position;
  const glm::vec3 face = glm::cross(m.vertices[b].position - pa, m.vertices[c].position - pa);
  if (glm::dot(face, outward) < 0.0f) std::swap(b, c);
  m.indices.insert(m.indices.end(), {a, b, c});
}

// Quad a-b-c-d given around its perimeter.
void AddQuad(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
             glm::vec3 outward) {
  // Split along the diagonal a-c, which is why the corners must follow the perimeter; each half is
  // oriented on its own.
  AddTriangle(m, a, b, c, outward);
  AddTriangle(m, a, c, d, outward);
}

// One latitude row of a round shape: its height, ring radius and the normal's vertical and radial parts.
struct Row {
  float y;
  float radius;
  float normalY;
  float normalR;
  float v;
};

// Joins rows of `segments + 1` vertices (the seam repeats for its texture coordinate). A row of zero
// radius is a pole: it is joined by triangles, never by degenerate quads.
void AddRevolution(MeshData& m, const std::vector<Row>& rows, int segments) {
  // Row indices are relative to this, so the mesh may already hold other geometry.
  const auto first = static_cast<std::uint32_t>(m.vertices.size());
  const auto stride = static_cast<std::uint32_t>(segments + 1);
  for (const Row& row : rows) {
    for (int i = 0; i <= segments; ++i) {
      // The last column, i == segments, lies where the first does but has u = 1; sharing the first
      // vertex would squeeze the whole texture backwards into the last segment.
      const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
      const glm::vec3 radial(std::cos(a), 0.0f, std::sin(a));
      // The normal comes from the row, not from the position, so a pole with zero radius still
      // gets a valid one. normalY and normalR must not both be zero.
      const glm::vec3 n = glm::normalize(radial * row.normalR + glm::vec3(0.0f, row.normalY, 0.0f));
      AddVertex(m, radial * row.radius + glm::vec3(0.0f, row.y, 0.0f), n,
                glm::vec2(static_cast<float>(i) / static_cast<float>(segments), row.v));
    }
  }
  for (std::size_t r = 0; r + 1 < rows.size(); ++r) {
    const bool topPole = rows[r].radius <= 0.0f;
    const bool bottomPole = rows[r + 1].radius <= 0.0f;
    // Two neighbouring poles enclose no area.
    if (topPole && bottomPole) continue;
    for (int i = 0; i < segments; ++i) {
      // a and b lie on row r, with d and c below them on the next row. With 3 segments the stride
      // is 4, so r = 1, i = 2 gives a = 6, b = 7, c = 11, d = 10.
      const std::uint32_t a = first + static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(i);
      const std::uint32_t b = a + 1;
      const std::uint32_t c = a + stride + 1;
      const std::uint32_t d = a + stride;
      const glm::vec3 out =
          m.vertices[a].normal + m.vertices[b].normal + m.vertices[c].normal + m.vertices[d].normal;
      // At a top pole a and b coincide, and at a bottom pole c and d do, so one of the quad's two
      // triangles would have no area.
      if (topPole) {
        AddTriangle(m, a, c, d, out);
      } else if (bottomPole) {
        AddTriangle(m, a, b, d, out);
      } else {
        AddQuad(m, a, b, c, d, out);
      }
    }
  }
}

// Fan around a centre vertex; facing is 1 for up or -1 for down. The rim gets its own vertices, so
// a cylinder's edge stays hard instead of sharing the side's normals.
void AddCap(MeshData& m, float radius, float y, int segments, float facing) {
  const glm::vec3 n(0.0f, facing, 0.0f);
  const std::uint32_t centre = AddVertex(m, glm::vec3(0.0f, y, 0.0f), n, glm::vec2(0.5f));
  const auto first = static_cast<std::uint32_t>(m.vertices.size());
  for (int i = 0; i < segments; ++i) {
    const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
    const float c = std::cos(a);
    const float s = std::sin(a);
    // v falls as z grows, putting the +z edge at v = 0 as MakePlane does.
    AddVertex(m, glm::vec3(c * radius, y, s * radius), n, glm::vec2(0.5f + 0.5f * c, 0.5f - 0.5f * s));
  }
  for (int i = 0; i < segments; ++i) {
    // The flat mapping has no seam, so the last triangle wraps round to the first rim vertex.
    const auto next = static_cast<std::uint32_t>((i + 1) % segments);
    AddTriangle(m, centre, first + static_cast<std::uint32_t>(i), first + next, n);
  }
}

}  // namespace

MeshData MakeBox(glm::vec3 size) {
  MeshData m;
  const glm::vec3 h = size * 0.5f;
  // Each face: its normal and the two in-plane axes the texture runs along (u right, v down).
  const glm::vec3 faces[6][3] = {
      {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, -1, 0}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
      {{0, 0, 1}, {-1, 0, 0}, {0, -1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, -1, 0}},
  };
  for (const auto& f : faces) {
    const glm::vec3 n = f[0];
    const glm::vec3 u = f[1];
    const glm::vec3 v = f[2];
    auto corner = [&](float su, float sv) {
      // Steps from the centre to a corner in half sizes. For size (2, 4, 6), corner(-1, -1) of the
      // +x face is (1, 2, -3) with texture coordinate (0, 0).
      return AddVertex(m, h * (n + u * su + v * sv), n, glm::vec2(0.5f + 0.5f * su, 0.5f + 0.5f * sv));
    };
    const std::uint32_t a = corner(-1, -1);
    const std::uint32_t b = corner(1, -1);
    const std::uint32_t c = corner(1, 1);
    const std::uint32_t d = corner(-1, 1);
    AddQuad(m, a, b, c, d, n);
  }
  return m;
}

MeshData MakeCylinder(float radius, float height, int segments, bool smooth) {
  segments = std::max(segments, 3);
  MeshData m;
  const float h = height * 0.5f;
  if (smooth) {
    // Two rows with purely horizontal normals form the side; neighbouring segments share vertices,
    // which blends the shading.
    AddRevolution(m, {{h, radius, 0.0f, 1.0f, 0.0f}, {-h, radius, 0.0f, 1.0f, 1.0f}}, segments);
  } else {
    for (int i = 0; i < segments; ++i) {
      const float a0 = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
      const float a1 = glm::two_pi<float>() * static_cast<float>(i + 1) / static_cast<float>(segments);
      const glm::vec3 p0(std::cos(a0) * radius, 0.0f, std::sin(a0) * radius);
      const glm::vec3 p1(std::cos(a1) * radius, 0.0f, std::sin(a1) * radius);
      // The direction halfway between the two edges is the flat face's normal. All four corners
      // carry it, so segments cannot share vertices.
      const glm::vec3 n =
          glm::normalize(glm::vec3(std::cos((a0 + a1) * 0.5f), 0.0f, std::sin((a0 + a1) * 0.5f)));
      const float u0 = static_cast<float>(i) / static_cast<float>(segments);
      const float u1 = static_cast<float>(i + 1) / static_cast<float>(segments);
      const std::uint32_t a = AddVertex(m, p0 + glm::vec3(0, h, 0), n, {u0, 0.0f});
      const std::uint32_t b = AddVertex(m, p1 + glm::vec3(0, h, 0), n, {u1, 0.0f});
      const std::uint32_t c = AddVertex(m, p1 - glm::vec3(0, h, 0), n, {u1, 1.0f});
      const std::uint32_t d = AddVertex(m, p0 - glm::vec3(0, h, 0), n, {u0, 1.0f});
      AddQuad(m, a, b, c, d, n);
    }
  }
  AddCap(m, radius, h, segments, 1.0f);
  AddCap(m, radius, -h, segments, -1.0f);
  return m;
}

MeshData MakeSphere(float radius, int segments, int rings) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  std::vector<Row> rows;
  for (int j = 0; j <= rings; ++j) {
    const float phi = glm::pi<float>() * static_cast<float>(j) / static_cast<float>(rings);
    // The sine of a float pi is not exactly zero, so the end rows are pinned to 0 to make them
    // true poles.
    const float r = (j == 0 || j == rings) ? 0.0f : std::sin(phi);
    rows.push_back({radius * std::cos(phi), radius * r, std::cos(phi), r,
                    static_cast<float>(j) / static_cast<float>(rings)});
  }
  MeshData m;
  AddRevolution(m, rows, segments);
  return m;
}

MeshData MakeCapsule(float radius, float height, int segments, int rings) {
  segments = std::max(segments, 3);
  // An even count puts a row exactly on the equator, where the capsule is split: 5 becomes 6.
  rings = std::max(2, rings + (rings % 2));
  // Distance from the origin to each hemisphere's centre. Radius 0.5 and height 2 give 0.5; a
  // height below the diameter gives 0, a plain sphere.
  const float shift = std::max(0.0f, height * 0.5f - radius);
  const float total = 2.0f * (radius + shift);
  std::vector<Row> rows;
  auto add = [&](int j, float offset) {
    const float phi = glm::pi<float>() * static_cast<float>(j) / static_cast<float>(rings);
    const float r = (j == 0 || j == rings) ? 0.0f : std::sin(phi);
    const float y = radius * std::cos(phi) + offset;
    // v follows height rather than angle, so the texture is not squeezed in the straight part.
    // With the defaults the two equator rows, at y = 0.5 and -0.5, get v = 0.25 and 0.75. The
    // check avoids dividing by a zero total.
    rows.push_back({y, radius * r, std::cos(phi), r, total > 0.0f ? 0.5f - y / total : 0.0f});
  };
  // The default 8 rings give rows 0 to 4 here and 4 to 8 below, ten in all. With no shift the
  // second loop starts one later, as a repeated equator would make a band of no height.
  for (int j = 0; j <= rings / 2; ++j) add(j, shift);
  // The equator row again, moved down: the band between the two is the straight part.
  for (int j = rings / 2 + (shift > 0.0f ? 0 : 1); j <= rings; ++j) add(j, -shift);
  MeshData m;
  AddRevolution(m, rows, segments);
  return m;
}

MeshData MakePlane(glm::vec2 size, int cellsX, int cellsZ) {
  cellsX = std::max(cellsX, 1);
  cellsZ = std::max(cellsZ, 1);
  MeshData m;
  const glm::vec3 n(0.0f, 1.0f, 0.0f);
  for (int k = 0; k <= cellsZ; ++k) {
    for (int i = 0; i <= cellsX; ++i) {
      const float u = static_cast<float>(i) / static_cast<float>(cellsX);
      const float w = static_cast<float>(k) / static_cast<float>(cellsZ);
      // Neighbouring cells share grid vertices, which works because the normal is the same
      // everywhere.
      AddVertex(m, glm::vec3((u - 0.5f) * size.x, 0.0f, (w - 0.5f) * size.y), n, glm::vec2(u, 1.0f - w));
    }
  }
  const auto stride = static_cast<std::uint32_t>(cellsX + 1);
  for (int k = 0; k < cellsZ; ++k) {
    for (int i = 0; i < cellsX; ++i) {
      // With 2 cells along x the stride is 3, so the first quad is 0, 1, 4, 3.
      const std::uint32_t a = static_cast<std::uint32_t>(k) * stride + static_cast<std::uint32_t>(i);
      AddQuad(m, a, a + 1, a + stride + 1, a + stride, n);
    }
  }
  return m;
}

MeshData MakeDisc(float radius, int segments) {
  MeshData m;
  // A single upward cap at y = 0: 24 segments make 25 vertices and 24 triangles.
  AddCap(m, radius, 0.0f, std::max(segments, 3), 1.0f);
  return m;
}

}  // namespace engine::render
