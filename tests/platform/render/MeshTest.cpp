/*
 * Builds primitive meshes and height fields without an engine or a graphics context, and checks
 * their geometry, the JSON form of the shapes and the errors for bad input. The primitive and
 * error tests are tables, so a new shape or failure is covered by adding a row. The height field
 * tests share one fixed set of parameters, a ground of 40 by 30 with 16 cells a side and heights
 * up to 8, and their expected numbers are tied to those values.
 */
#include <gtest/gtest.h>

#include "platform/render/HeightField.h"
#include "platform/render/MeshShape.h"

namespace ws {
namespace {

struct ShapeCase {
  // Becomes part of the test's name, so it must be unique in the table and hold only letters,
  // digits or underscores.
  const char* name;
  MeshShape shape;
  Vec3 extent;  // expected bounds size
};

class PrimitiveTest : public ::testing::TestWithParam<ShapeCase> {};

// Faces must wind clockwise seen from outside (their cross product points out): the renderer
// culls the other side, so a wrongly wound face would vanish.
TEST_P(PrimitiveTest, FacesPointOutwardAndBoundsMatchTheParameters) {
  MeshData m = GetParam().shape.build();
  ASSERT_GT(m.triangleCount(), 0);
  const auto& v = m.vertices();
  bool flat = GetParam().shape.kind == MeshKind::Plane;
  // Vertices are not shared between faces: each run of three is one triangle.
  for (size_t i = 0; i < v.size(); i += 3) {
    Vec3 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
    Vec3 n = glm::cross(b - a, c - a);
    // The closed shapes are convex and centred on the origin, so the direction from there to a
    // triangle's middle points out. The plane passes through the origin, which makes that
    // direction useless, so up is used instead.
    Vec3 outward = flat ? Vec3(0, 1, 0) : (a + b + c) / 3.0f;
    EXPECT_GT(glm::dot(n, outward), 0) << "triangle " << i / 3;
    EXPECT_NEAR(glm::length(v[i].normal), 1, 1e-4);
    // The stored normal must match the face's own, which means flat shading. A normal averaged
    // over neighbouring sides of the 8-sided cone would fail here.
    EXPECT_GT(glm::dot(v[i].normal, glm::normalize(n)), 0.999f);
  }
  Vec3 size = m.boundsMax() - m.boundsMin();
  EXPECT_NEAR(size.x, GetParam().extent.x, 1e-3);
  EXPECT_NEAR(size.y, GetParam().extent.y, 1e-3);
  EXPECT_NEAR(size.z, GetParam().extent.z, 2e-2);  // odd segment counts fall short of the diameter in z
  EXPECT_LT(glm::length(m.boundsCenter()), 2e-2);
}

// Heights are full heights along y. For the capsule that includes both round ends: radius 0.5 and
// height 3 give bounds 3 tall, not 4.
INSTANTIATE_TEST_SUITE_P(Shapes, PrimitiveTest,
                         ::testing::Values(ShapeCase{"box", MeshShape::box({1, 2, 3}), {1, 2, 3}},
                                           ShapeCase{"sphere", MeshShape::sphere(0.5f, 12, 8), {1, 1, 1}},
                                           ShapeCase{"cylinder", MeshShape::cylinder(0.5f, 2, 12), {1, 2, 1}},
                                           ShapeCase{"cone", MeshShape::cone(1, 3, 8), {2, 3, 2}},
                                           ShapeCase{"capsule", MeshShape::capsule(0.5f, 3, 12, 8), {1, 3, 1}},
                                           ShapeCase{"plane", MeshShape::plane({10, 4}), {10, 0, 4}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MeshShapeTest, EqualParametersShareAKeyAndDifferentOnesDoNot) {
  EXPECT_EQ(MeshShape::box({1, 1, 1}).key(), MeshShape::box({1, 1, 1}).key());
  EXPECT_NE(MeshShape::box({1, 1, 1}).key(), MeshShape::box({1, 1, 2}).key());
  // Both shapes have the same radius and height, so only the kind can keep their keys apart.
  EXPECT_NE(MeshShape::cylinder(1, 1).key(), MeshShape::cone(1, 1).key());
}

TEST(MeshShapeTest, ReadsWhatItWrites) {
  LoadContext ctx;
  ctx.file = "shapes.json";
  for (const MeshShape& s : {MeshShape::box({1, 2, 3}), MeshShape::sphere(2, 6, 4), MeshShape::capsule(0.5f, 2, 8, 6),
                             MeshShape::plane({3, 4}), MeshShape::cone(1, 2, 5)})
    EXPECT_EQ(MeshShape::fromJson(s.toJson(), ctx, "/mesh"), s) << s.toJson().dump();
}

struct BadShape {
  const char* json;
  const char* where;  // the pointer the error must name
};

class BadShapeTest : public ::testing::TestWithParam<BadShape> {};

TEST_P(BadShapeTest, NamesTheFileAndTheField) {
  LoadContext ctx;
  ctx.file = "Models/Deer.json";
  // Accepting the bad shape reaches FAIL(), and an exception of another type is not caught here,
  // so it fails the test as well.
  try {
    MeshShape::fromJson(Json::parse(GetParam().json), ctx, "/mesh");
    FAIL() << "accepted " << GetParam().json;
  } catch (const ContentError& e) {
    EXPECT_EQ(e.file(), "Models/Deer.json");
    EXPECT_EQ(e.where(), GetParam().where) << e.what();
  }
}

// A missing field is reported at the path it should have had, a field foreign to the kind at its
// own path, and a value that is not an object at the shape itself. The capsule row fails on height
// because two ends of radius 1 already take 2 units, more than the height of 1.
INSTANTIATE_TEST_SUITE_P(Errors, BadShapeTest,
                         ::testing::Values(BadShape{R"({"size": [1, 1, 1]})", "/mesh/kind"},
                                           BadShape{R"({"kind": "torus"})", "/mesh/kind"},
                                           BadShape{R"({"kind": "box"})", "/mesh/size"},
                                           BadShape{R"({"kind": "box", "size": [1, 0, 1]})", "/mesh/size"},
                                           BadShape{R"({"kind": "sphere", "radius": -1})", "/mesh/radius"},
                                           BadShape{R"({"kind": "cylinder", "radius": 1})", "/mesh/height"},
                                           BadShape{R"({"kind": "cone", "radius": 1, "height": 1, "segments": 2})",
                                                    "/mesh/segments"},
                                           BadShape{R"({"kind": "box", "size": [1, 1, 1], "radius": 2})", "/mesh/radius"},
                                           BadShape{R"({"kind": "capsule", "radius": 1, "height": 1})", "/mesh/height"},
                                           BadShape{R"("box")", "/mesh"}));

class HeightFieldTest : public ::testing::Test {
 protected:
  // Must stay declared before field, which is built from it: members are initialised in
  // declaration order.
  HeightFieldParams params = [] {
    HeightFieldParams p;
    p.size = {40, 30};
    p.resolution = 16;
    p.height = 8;
    p.seed = 7;
    p.noiseScale = 0.08f;
    return p;
  }();
  HeightField field{params};
};

// heightAt must agree with the drawn surface (and so with the physics and navigation meshes made
// from the same triangles), or animals float and bullets miss the ground.
TEST_F(HeightFieldTest, HeightAtLiesOnTheTriangles) {
  std::vector<Vec3> verts;
  std::vector<int> idx;
  field.collectTriangles(verts, idx, Vec3(0));
  ASSERT_EQ(idx.size() % 3, 0u);
  ASSERT_EQ(idx.size() / 3, 16u * 16u * 2u);
  int checked = 0;
  for (size_t t = 0; t < idx.size(); t += 3) {
    Vec3 a = verts[idx[t]], b = verts[idx[t + 1]], c = verts[idx[t + 2]];
    EXPECT_GT(glm::cross(b - a, c - a).y, 0) << "triangle " << t / 3 << " faces down";
    // Each set of weights sums to 1 and so picks a point inside the triangle: its middle, one
    // nearer a and one nearer c. Blending all four corners of a cell would agree at the corners
    // and still miss here. 512 triangles with 3 points each give 1536 checks.
    for (Vec3 w : {Vec3(1, 1, 1) / 3.0f, Vec3(0.6f, 0.3f, 0.1f), Vec3(0.1f, 0.2f, 0.7f)}) {
      Vec3 p = a * w.x + b * w.y + c * w.z;
      EXPECT_NEAR(field.heightAt(p.x, p.z), p.y, 1e-3) << "at " << p.x << ", " << p.z;
      ++checked;
    }
  }
  EXPECT_GT(checked, 1000);
}

TEST_F(HeightFieldTest, HeightsStayInRangeAndOutsidePointsTakeTheEdge) {
  float lo = 1e9f, hi = -1e9f;
  // 16 cells have 17 grid points a side, hence the inclusive bounds.
  for (int j = 0; j <= 16; ++j)
    for (int i = 0; i <= 16; ++i) {
      lo = std::min(lo, field.gridHeight(i, j));
      hi = std::max(hi, field.gridHeight(i, j));
    }
  EXPECT_GE(lo, 0);
  EXPECT_LE(hi, 8);
  EXPECT_GT(hi - lo, 0.5f) << "the ground should not be flat";
  // Outside points are clamped on each axis: (-10, 0) becomes (0, 0), and (99, 99) becomes the far
  // corner (40, 30), which is grid point (16, 16).
  EXPECT_FLOAT_EQ(field.heightAt(-10, 0), field.heightAt(0, 0));
  EXPECT_FLOAT_EQ(field.heightAt(99, 99), field.gridHeight(16, 16));
}

TEST_F(HeightFieldTest, TheSeedDecidesTheGround) {
  HeightField same(params);
  HeightFieldParams other = params;
  other.seed = 8;
  HeightField different(other);
  EXPECT_FLOAT_EQ(same.heightAt(13.3f, 7.1f), field.heightAt(13.3f, 7.1f));
  float diff = 0;
  // The points run from (0, 0) to (33.3, 18.9), inside the ground, so clamping plays no part.
  // Differences are summed because two seeds may happen to agree at a single point.
  for (int i = 0; i < 10; ++i) diff += std::abs(different.heightAt(i * 3.7f, i * 2.1f) - field.heightAt(i * 3.7f, i * 2.1f));
  EXPECT_GT(diff, 0.5f);
}

TEST_F(HeightFieldTest, SteepFacesTakeTheSlopeColour) {
  params.height = 200;  // cliffs everywhere
  // With low and high the same green, height cannot affect the colour. Red comes only from the
  // slope colour, so the mean red measures how much of the ground counts as steep.
  params.lowColor = params.highColor = {0, 1, 0, 1};
  params.slopeColor = {1, 0, 0, 1};
  MeshData steep = HeightField(params).buildMesh();
  params.height = 0.01f;  // flat
  MeshData flat = HeightField(params).buildMesh();
  auto redShare = [](const MeshData& m) {
    float red = 0;
    for (const MeshVertex& v : m.vertices()) red += v.color.r;
    return red / static_cast<float>(m.vertices().size());
  };
  EXPECT_GT(redShare(steep), 0.5f);
  EXPECT_LT(redShare(flat), 0.01f);
}

}  // namespace
}  // namespace ws
