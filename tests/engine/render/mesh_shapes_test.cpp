// The shape generators make meshes a renderer can cull: closed where they should be, every triangle
// facing outwards, normals of unit length that agree with the triangles they belong to.

#include "engine/render/mesh_shapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/gtc/constants.hpp>
#include <map>
#include <string>
#include <tuple>

#include "engine/render/mesh_merge.h"

namespace engine::render {
namespace {

// Triangles by welded corner: seams and hard edges repeat positions, topology must not care.
std::vector<std::array<int, 3>> WeldedTriangles(const MeshData& m) {
  std::map<std::tuple<long, long, long>, int> ids;
  std::vector<int> weld(m.vertices.size());
  for (std::size_t i = 0; i < m.vertices.size(); ++i) {
    // Rounds to a grid of 1e-4 units so that copies of a corner that differ by float noise share a
    // key: 0.50001 and 0.49999 both become 5000. Corners closer together than the grid may merge,
    // so shapes under test need larger features.
    const glm::vec3 p = m.vertices[i].position * 1e4f;
    const auto key = std::make_tuple(std::lround(p.x), std::lround(p.y), std::lround(p.z));
    // emplace leaves an existing entry alone and returns it, so a repeated position gets the id of
    // its first appearance; new positions are numbered from 0.
    weld[i] = ids.emplace(key, static_cast<int>(ids.size())).first->second;
  }
  std::vector<std::array<int, 3>> tris;
  // Written as t + 2 < size because size - 2 would wrap round for an empty index list.
  for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    tris.push_back({weld[m.indices[t]], weld[m.indices[t + 1]], weld[m.indices[t + 2]]});
  }
  return tris;
}

// Both counts at zero mean a closed, consistently wound surface: each edge is walked once in each
// direction.
struct Topology {
  int repeatedDirectedEdges = 0;  // the same edge walked the same way twice: inconsistent winding
  int boundaryEdges = 0;          // walked once, never back: a hole (or the rim of an open surface)
};

// Counts each triangle's three edges by direction, then looks for the reverse of each. Triangles
// (0,1,2) and (2,1,3) walk their shared edge as 1 to 2 and 2 to 1, so it is neither repeated nor
// open, and the other four edges count as boundary. Unwelded indices would make every seam look
// like a hole.
Topology Analyse(const MeshData& m) {
  std::map<std::pair<int, int>, int> directed;
  for (const auto& t : WeldedTriangles(m)) {
    for (int k = 0; k < 3; ++k)
      ++directed[{t[static_cast<std::size_t>(k)], t[static_cast<std::size_t>((k + 1) % 3)]}];
  }
  Topology topo;
  for (const auto& [edge, count] : directed) {
    if (count > 1) ++topo.repeatedDirectedEdges;
    // find is used because operator[] would insert the missing edge into the map while the loop
    // walks it.
    if (directed.find({edge.second, edge.first}) == directed.end()) ++topo.boundaryEdges;
  }
  return topo;
}

// Sums the signed tetrahedra between the origin and each triangle. Faces turned away from the
// origin add and faces turned towards it subtract, so for a closed mesh the total is the enclosed
// volume wherever the origin lies. For an open mesh the sum depends on the origin and means
// nothing, so callers use it on closed meshes only. Doubles keep the cancelling terms accurate.
double SignedVolume(const MeshData& m) {
  double v = 0.0;
  for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const glm::dvec3 a = m.vertices[m.indices[t]].position;
    const glm::dvec3 b = m.vertices[m.indices[t + 1]].position;
    const glm::dvec3 c = m.vertices[m.indices[t + 2]].position;
    v += glm::dot(a, glm::cross(b, c)) / 6.0;
  }
  return v;
}

struct ShapeCase {
  std::string name;
  // A function rather than a finished mesh, so the generator runs inside the test and not while
  // the test program registers its cases.
  std::function<MeshData()> make;
  bool closed;
  double volume;  // of the ideal shape; closed shapes only
};

// GoogleTest prints parameters through this operator; without it a failure would not show the
// shape's name.
std::ostream& operator<<(std::ostream& os, const ShapeCase& c) {
  return os << c.name;
}

class ShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeTest, IsClosedWhenSolidAndConsistentlyWound) {
  const MeshData m = GetParam().make();
  ASSERT_GT(m.TriangleCount(), 0u);
  const Topology topo = Analyse(m);
  EXPECT_EQ(topo.repeatedDirectedEdges, 0);
  if (GetParam().closed) {
    EXPECT_EQ(topo.boundaryEdges, 0);
  } else {
    // An open surface must have a rim, so zero here would mean the case is marked wrongly or the
    // mesh closes on itself.
    EXPECT_GT(topo.boundaryEdges, 0);
  }
}

TEST_P(ShapeTest, TrianglesFaceOutwards) {
  const MeshData m = GetParam().make();
  if (GetParam().closed) {
    // Outward winding gives the enclosed volume a positive sign; a low-poly shape holds a bit less.
    const double v = SignedVolume(m);
    // A 12-sided prism in a unit circle has a base of 3 against pi, about 95 percent, well above
    // the bound. The tiny excess allowed below covers rounding in shapes whose volume is exact,
    // such as the box.
    EXPECT_GT(v, 0.80 * GetParam().volume);
    EXPECT_LT(v, 1.0001 * GetParam().volume);
  }
  for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const Vertex& a = m.vertices[m.indices[t]];
    const Vertex& b = m.vertices[m.indices[t + 1]];
    const Vertex& c = m.vertices[m.indices[t + 2]];
    const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    // The cross product is twice the triangle's area in length. This must stop the test before
    // normalize, which would divide by zero on a collapsed triangle.
    ASSERT_GT(glm::length(face), 1e-7f) << "degenerate triangle " << t / 3;
    for (const Vertex* v : {&a, &b, &c}) {
      // The threshold is loose because smooth normals follow the curve, not the flat face: on a
      // three-sided prism a radial corner normal is 60 degrees off its side, a dot product of 0.5.
      EXPECT_GT(glm::dot(glm::normalize(face), v->normal), 0.2f)
          << "triangle " << t / 3 << " disagrees with its normals";
    }
  }
}

TEST_P(ShapeTest, NormalsHaveUnitLength) {
  const MeshData m = GetParam().make();
  for (const Vertex& v : m.vertices) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
}

TEST_P(ShapeTest, IsCentredOnTheOrigin) {
  // The mean of the distinct corners: odd segment counts are not mirror-symmetric, but still centred.
  const MeshData m = GetParam().make();
  std::map<std::tuple<long, long, long>, glm::dvec3> distinct;
  for (const Vertex& v : m.vertices) {
    const glm::vec3 p = v.position * 1e4f;
    // emplace keeps one entry per position. Counting the repeated vertices of a seam would pull
    // the mean towards it.
    distinct.emplace(std::make_tuple(std::lround(p.x), std::lround(p.y), std::lround(p.z)),
                     glm::dvec3(v.position));
  }
  glm::dvec3 mean(0.0);
  for (const auto& [key, p] : distinct) mean += p / static_cast<double>(distinct.size());
  // Three corners at 120 degrees on a unit circle average to zero, although their extent along one
  // axis is -0.5 to 1. That is why x and z use the mean, while y can use the bounds.
  EXPECT_NEAR(mean.x, 0.0, 1e-5);
  EXPECT_NEAR(mean.z, 0.0, 1e-5);
  const Bounds b = m.ComputeBounds();
  EXPECT_NEAR(b.min.y + b.max.y, 0.0f, 1e-5f);
}

const double kPi = glm::pi<double>();

INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeTest,
    ::testing::Values(ShapeCase{"Box",
                                [] {
                                  return MakeBox({2.0f, 1.0f, 3.0f});
                                },
                                true, 6.0},
                      ShapeCase{"Cube", [] { return MakeBox(); }, true, 1.0},
                      ShapeCase{"SmoothCylinder", [] { return MakeCylinder(0.5f, 2.0f, 24, true); }, true,
                                kPi * 0.25 * 2.0},
                      ShapeCase{"FacetedCylinder", [] { return MakeCylinder(1.0f, 0.2f, 12, false); }, true,
                                kPi * 0.2},
                      ShapeCase{"TriangularPrism", [] { return MakeCylinder(1.0f, 1.0f, 3, true); }, true,
                                3.0 * std::sqrt(3.0) / 4.0},
                      ShapeCase{"Sphere", [] { return MakeSphere(1.0f, 16, 10); }, true, 4.0 / 3.0 * kPi},
                      // Three segments and two rings: a triangular double pyramid.
                      ShapeCase{"CoarseSphere", [] { return MakeSphere(0.5f, 3, 2); }, true,
                                2.0 / 3.0 * (3.0 * std::sqrt(3.0) / 16.0) * 0.5},
                      ShapeCase{"Capsule", [] { return MakeCapsule(0.5f, 2.0f, 16, 8); }, true,
                                kPi * 0.25 * 1.0 + 4.0 / 3.0 * kPi * 0.125},
                      ShapeCase{"CapsuleOddRings", [] { return MakeCapsule(0.5f, 3.0f, 10, 5); }, true,
                                kPi * 0.25 * 2.0 + 4.0 / 3.0 * kPi * 0.125},
                      ShapeCase{"CapsuleThatIsASphere", [] { return MakeCapsule(0.5f, 0.4f, 12, 8); }, true,
                                4.0 / 3.0 * kPi * 0.125},
                      ShapeCase{"Plane",
                                [] {
                                  return MakePlane({4.0f, 10.0f}, 3, 5);
                                },
                                false, 0.0},
                      ShapeCase{"Disc", [] { return MakeDisc(1.5f, 20); }, false, 0.0}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

// ShapeTest compares open shapes only with their own normals, so a plane whose triangles and
// normals both pointed down would pass there. This pins the direction to +y.
TEST(FlatShapes, FaceUp) {
  for (const MeshData& m : {MakePlane({2.0f, 2.0f}, 2, 2), MakeDisc(1.0f, 8)}) {
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
      const glm::vec3 a = m.vertices[m.indices[t]].position;
      const glm::vec3 face =
          glm::cross(m.vertices[m.indices[t + 1]].position - a, m.vertices[m.indices[t + 2]].position - a);
      EXPECT_GT(face.y, 0.0f);
    }
  }
}

TEST(FlatShapes, PlaneTextureRunsFromTheFarEdge) {
  const MeshData m = MakePlane({2.0f, 2.0f});
  for (const Vertex& v : m.vertices) {
    // The plane spans -1 to 1, so x = -1 maps to u = 0 and x = 1 to u = 1.
    EXPECT_FLOAT_EQ(v.uv.x, v.position.x * 0.5f + 0.5f);
    EXPECT_FLOAT_EQ(v.uv.y, 0.5f - v.position.z * 0.5f);  // v = 0 at +z, the top of the image far away
  }
}

// ---- merging ----

struct MergeCase {
  std::string name;
  glm::mat4 transform;
};

std::ostream& operator<<(std::ostream& os, const MergeCase& c) {
  return os << c.name;
}

class MergeTest : public ::testing::TestWithParam<MergeCase> {};

TEST_P(MergeTest, PartsStayClosedOutwardAndLit) {
  const MeshData box = MakeBox({1.0f, 2.0f, 0.5f});
  const MeshData sphere = MakeSphere(0.5f, 8, 6);
  // Only the box takes the transform under test. The sphere sits at x = 5, beyond the reach of the
  // stretched box (about 4.03 from its centre), so no corners of the two parts weld together and
  // upset the edge counts.
  const std::vector<MeshPart> parts = {{&box, GetParam().transform, glm::vec4(1, 0, 0, 1)},
                                       {&sphere, PartTransform({5, 0, 0}), glm::vec4(0, 1, 0, 0.5f)}};
  const MeshData merged = MergeMeshes(parts);
  ASSERT_EQ(merged.vertices.size(), box.vertices.size() + sphere.vertices.size());
  const Topology topo = Analyse(merged);
  EXPECT_EQ(topo.repeatedDirectedEdges, 0);
  EXPECT_EQ(topo.boundaryEdges, 0);
  // Catches a mirrored part whose triangles were not reversed: the box would count as -1, and the
  // sphere adds at most about 0.52.
  EXPECT_GT(SignedVolume(merged), 0.0);
  for (std::size_t t = 0; t + 2 < merged.indices.size(); t += 3) {
    const Vertex& a = merged.vertices[merged.indices[t]];
    const glm::vec3 face =
        glm::normalize(glm::cross(merged.vertices[merged.indices[t + 1]].position - a.position,
                                  merged.vertices[merged.indices[t + 2]].position - a.position));
    EXPECT_GT(glm::dot(face, a.normal), 0.2f);
    EXPECT_NEAR(glm::length(a.normal), 1.0f, 1e-4f);
  }
  // Each part keeps its own tint.
  EXPECT_EQ(merged.vertices.front().color, glm::vec4(1, 0, 0, 1));
  // Vertices follow the order of the parts, so the last one belongs to the sphere.
  EXPECT_EQ(merged.vertices.back().color, glm::vec4(0, 1, 0, 0.5f));
}

TEST_P(MergeTest, BoxFaceNormalsStayExactlyPerpendicular) {
  // Flat faces make the check exact: every vertex normal equals its face's normal after any transform.
  const MeshData box = MakeBox();
  const MeshPart part{&box, GetParam().transform, glm::vec4(1.0f)};
  const MeshData m = MergeMeshes(std::span<const MeshPart>(&part, 1));
  for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const Vertex& a = m.vertices[m.indices[t]];
    const glm::vec3 face = glm::normalize(glm::cross(m.vertices[m.indices[t + 1]].position - a.position,
                                                     m.vertices[m.indices[t + 2]].position - a.position));
    // Expecting +1 also fixes the sign: if a mirror turned the winding but not the normals, or the
    // reverse, this would be -1.
    EXPECT_NEAR(glm::dot(face, a.normal), 1.0f, 1e-4f);
  }
}

// One negative scale gives a negative determinant and needs the triangles reversed. Two give (-1)
// * (-2) * 1 = 2, where reversing would turn the mesh inside out, so checking a single axis for a
// minus sign is not enough. glm::quat takes w first, so (1, 0, 0, 0) is no rotation.
INSTANTIATE_TEST_SUITE_P(
    Transforms, MergeTest,
    ::testing::Values(
        MergeCase{"Identity", glm::mat4(1.0f)}, MergeCase{"Moved", PartTransform({1, 2, 3})},
        MergeCase{"RotatedAndStretched",
                  PartTransform({0, 1, 0}, glm::angleAxis(0.7f, glm::normalize(glm::vec3(1, 2, 0))),
                                {1.0f, 4.0f, 0.3f})},
        MergeCase{"Mirrored", PartTransform({0, 0, 0}, glm::quat(1, 0, 0, 0), {-1.0f, 1.0f, 1.0f})},
        MergeCase{"MirroredTwiceIsARotation",
                  PartTransform({0, 0, 0}, glm::quat(1, 0, 0, 0), {-1.0f, -2.0f, 1.0f})}),
    [](const ::testing::TestParamInfo<MergeCase>& info) { return info.param.name; });

TEST(MeshBuilder, AccumulatesPartsInOrder) {
  MeshBuilder b;
  b.Add(MakeBox(), PartTransform({0, 0, 0}), glm::vec4(0.5f))
      .Add(MakeDisc(1.0f, 6), PartTransform({0, 3, 0}));
  const MeshData m = b.Take();
  // The box has 4 vertices for each of 6 faces, since hard edges need separate normals; the disc
  // has a centre and 6 rim vertices.
  EXPECT_EQ(m.vertices.size(), 24u + 7u);
  EXPECT_EQ(m.TriangleCount(), 12u + 6u);
  EXPECT_FLOAT_EQ(m.ComputeBounds().max.y, 3.0f);
  EXPECT_EQ(m.vertices.front().color, glm::vec4(0.5f));
}

}  // namespace
}  // namespace engine::render
