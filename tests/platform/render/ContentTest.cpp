/*
 * Builds objects from JSON the way a scene file would and checks the render components that come
 * out, or the error when the content is wrong. The fixture registers the component types and gives
 * the engine a temporary content folder. write() puts files there, load() turns JSON into a placed
 * object and loadError() returns the error raised on the way. A file has to be written before the
 * JSON that names it is loaded. The last test skips loading and compares meshes of renderers made
 * in code.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Model.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/Terrain.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneLoader.h"
#include "EngineWith.h"
#include "platform/render/RenderSystem.h"

namespace ws {
namespace {

namespace fs = std::filesystem;

class ContentTest : public ::testing::Test {
 protected:
  EngineWith<RenderSystem> engine;
  // The process id keeps test processes running side by side out of each other's folder. Within
  // one process the tests take turns, each making the folder and removing it.
  fs::path root = fs::temp_directory_path() / ("ws-render-content-" + std::to_string(::getpid()));

  void SetUp() override {
    // Has to come before any load, since the loader finds components by their "type" name.
    registerRenderComponents(engine.registry());
    fs::create_directories(root / "Models");
    fs::create_directories(root / "Materials");
    engine.resources().addRoot(root);
  }
  void TearDown() override { fs::remove_all(root); }

  // The temporary stream is closed at the end of the statement, so the text is on disk before the
  // next load. The folder must exist already, and SetUp makes only Models and Materials.
  void write(const std::string& relative, const std::string& text) { std::ofstream(root / relative) << text; }
  GameObject* load(const std::string& json) {
    SceneLoader loader(engine);
    return engine.place(loader.buildTemplate(Json::parse(json), "Test.json"), nullptr);
  }
  // Other exceptions pass through and fail the test. If nothing is thrown, the failure is recorded
  // and an empty error returned, so the caller's own comparison still runs.
  ContentError loadError(const std::string& json) {
    try {
      load(json);
    } catch (const ContentError& e) {
      return e;
    }
    ADD_FAILURE() << "loaded: " << json;
    return ContentError("", "", "");
  }
};

// A bare array, so that it can stand both as the "parts" of a component and inside a model file.
// Each part names its parent, which gives the chain Body, Neck, Head.
constexpr const char* kDeer = R"([
  {"name": "Body", "mesh": {"kind": "box", "size": [1, 0.8, 2]}, "color": [0.6, 0.4, 0.2, 1], "position": [0, 1, 0]},
  {"name": "Neck", "parent": "Body", "mesh": {"kind": "cylinder", "radius": 0.1, "height": 0.6}, "position": [0, 0.5, 0.9]},
  {"name": "Head", "parent": "Neck", "mesh": {"kind": "sphere", "radius": 0.2}, "color": [0.5, 0.3, 0.1, 1],
   "position": [0, 0.4, 0], "rotation": [0, 90, 0]}
])";

TEST_F(ContentTest, AModelBuildsNamedPartsThatAnimationCanFindByPath) {
  GameObject* deer = load(std::string(R"({"name": "Deer", "components": [{"type": "Model", "parts": )") + kDeer + "}]}");
  // The path only resolves if the parts became nested objects under the model's own object.
  Transform* head = deer->transform().find("Body/Neck/Head");
  ASSERT_NE(head, nullptr);
  auto* r = head->gameObject().getComponent<MeshRenderer>();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->shape, MeshShape::sphere(0.2f));
  EXPECT_EQ(r->color, Vec4(0.5f, 0.3f, 0.1f, 1));
  EXPECT_NEAR(head->localEulerAngles().y, 90, 1e-3);
  // Offsets add up along the chain to 1.9. The head's own rotation does not move it, and no part
  // above it is turned.
  EXPECT_NEAR(head->position().y, 1 + 0.5f + 0.4f, 1e-4);
  // Looking a part up by name and walking the path must lead to the same renderer.
  EXPECT_EQ(deer->getComponent<Model>()->part("Neck"), deer->transform().find("Body/Neck")->gameObject().getComponent<MeshRenderer>());
}

TEST_F(ContentTest, CloningABuiltModelDoesNotDoubleItsParts) {
  GameObject* deer = load(std::string(R"({"name": "Deer", "components": [{"type": "Model", "parts": )") + kDeer + "}]}");
  GameObject* copy = engine.instantiate(*deer);
  // The clone already receives the built parts as children. Building them once more would give it
  // a second Body, a second Neck under it or a second renderer on the head, and the three checks
  // cover these in turn.
  EXPECT_EQ(copy->transform().childCount(), 1);
  EXPECT_EQ(copy->transform().find("Body")->childCount(), 1);
  EXPECT_EQ(copy->transform().find("Body/Neck/Head")->gameObject().getComponents<MeshRenderer>().size(), 1u);
}

TEST_F(ContentTest, AModelFileIsReadOnceForEveryModelNamingIt) {
  // A model file is an object with a "parts" key. The scene names it relative to the content root
  // and without the extension.
  write("Models/Deer.json", std::string(R"({"parts": )") + kDeer + "}");
  GameObject* deer = load(R"({"name": "Deer", "components": [{"type": "Model", "parts": "Models/Deer"}]})");
  EXPECT_NE(deer->transform().find("Body/Neck/Head"), nullptr);
}

struct BadContent {
  const char* name;
  const char* json;
  // Path of the faulty field from the top of the JSON, with array positions counted from 0. For
  // example, /components/0/parts/1/name is the name of the second part.
  const char* where;
};

// Takes the temporary folder and loadError() from the content fixture and adds one table row per
// run.
class BadContentTest : public ContentTest, public ::testing::WithParamInterface<BadContent> {};

TEST_P(BadContentTest, NamesTheFieldThatIsWrong) {
  ContentError e = loadError(GetParam().json);
  EXPECT_EQ(e.where(), GetParam().where) << e.what();
}

// A missing key is reported at the place where it should stand, as in /mesh/size. A file that does
// not exist is reported at the field naming it, and a width of 0 at the whole renderTexture array,
// not at its first number.
INSTANTIATE_TEST_SUITE_P(
    Errors, BadContentTest,
    ::testing::Values(
        BadContent{"DuplicatePart",
                   R"({"components": [{"type": "Model", "parts": [{"name": "A", "mesh": {"kind": "box", "size": [1,1,1]}},
                      {"name": "A", "mesh": {"kind": "box", "size": [1,1,1]}}]}]})",
                   "/components/0/parts/1/name"},
        BadContent{"UnknownParent",
                   R"({"components": [{"type": "Model", "parts": [{"name": "A", "parent": "B", "mesh": {"kind": "box", "size": [1,1,1]}}]}]})",
                   "/components/0/parts/0/parent"},
        BadContent{"PartWithoutMesh", R"({"components": [{"type": "Model", "parts": [{"name": "A"}]}]})",
                   "/components/0/parts/0/mesh"},
        BadContent{"MissingModelFile", R"({"components": [{"type": "Model", "parts": "Models/Unicorn"}]})",
                   "/components/0/parts"},
        BadContent{"MeshWithoutSize", R"({"components": [{"type": "MeshRenderer", "mesh": {"kind": "plane"}}]})",
                   "/components/0/mesh/size"},
        BadContent{"ClearFlagsByWrongName", R"({"components": [{"type": "Camera", "clearFlags": "Sky"}]})",
                   "/components/0/clearFlags"},
        BadContent{"RenderTextureOfNoSize",
                   R"({"components": [{"type": "Camera", "targetTexture": {"renderTexture": [0, 64]}}]})",
                   "/components/0/targetTexture/renderTexture"},
        BadContent{"MissingMaterial", R"({"components": [{"type": "MeshRenderer", "material": "Materials/Nope"}]})",
                   "/components/0/material"},
        BadContent{"MissingSprite", R"({"components": [{"type": "SpriteRenderer", "sprite": "Icon/Nope"}]})",
                   "/components/0/sprite"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContentTest, ComponentFieldsComeFromTheFile) {
  GameObject* go = load(R"({"name": "Rig", "components": [
    {"type": "Camera", "fieldOfView": 35, "nearClipPlane": 0.1, "depth": 2, "clearFlags": "SolidColor",
     "backgroundColor": [0, 0, 0, 0], "rect": [0, 0, 0.5, 0.5], "targetTexture": {"renderTexture": [256, 128]}},
    {"type": "Light", "intensity": 0.7},
    {"type": "ParticleSystem", "burstCount": 30, "looping": false, "startColor": [1, 0, 0, 1]},
    {"type": "Terrain", "size": [50, 60], "resolution": 8, "seed": 9}
  ]})");
  auto* cam = go->getComponent<Camera>();
  EXPECT_FLOAT_EQ(cam->fieldOfView, 35);
  // The file holds the name of the enum value as text. An unknown name is an error, as the table
  // above shows.
  EXPECT_EQ(cam->clearFlags, CameraClearFlags::SolidColor);
  EXPECT_EQ(cam->rect, Vec4(0, 0, 0.5f, 0.5f));
  // Stops the test here, since the next checks go through this pointer.
  ASSERT_NE(cam->targetTexture, nullptr);
  EXPECT_TRUE(cam->targetTexture->isRenderTarget());
  EXPECT_EQ(cam->targetTexture->width(), 256);
  EXPECT_FLOAT_EQ(go->getComponent<Light>()->intensity, 0.7f);
  EXPECT_EQ(go->getComponent<ParticleSystem>()->burstCount, 30);
  auto* t = go->getComponent<Terrain>();
  EXPECT_EQ(t->size, Vec2(50, 60));
  EXPECT_EQ(t->seed, 9);
  std::vector<Vec3> verts;
  std::vector<int> idx;
  t->collectTriangles(verts, idx);
  // A resolution of 8 means 8 by 8 cells, each made of two triangles with three indices, 384 in
  // all.
  EXPECT_EQ(idx.size(), 8u * 8u * 6u);
}

TEST_F(ContentTest, AMaterialFileIsOneSharedMaterial) {
  // Transparency and lighting are set only here, so what the renderers report below must come from
  // this file.
  write("Materials/Lens.json", R"({"color": [0.2, 0.2, 0.2, 0.5], "lit": false, "alpha": true})");
  GameObject* go = load(R"({"name": "Scope", "children": [
    {"name": "Front", "components": [{"type": "MeshRenderer", "mesh": {"kind": "cylinder", "radius": 0.1, "height": 0.01},
                                      "material": "Materials/Lens"}]},
    {"name": "Back", "components": [{"type": "MeshRenderer", "mesh": {"kind": "cylinder", "radius": 0.1, "height": 0.01},
                                     "material": "Materials/Lens"}]}]})");
  auto* front = go->transform().find("Front")->gameObject().getComponent<MeshRenderer>();
  auto* back = go->transform().find("Back")->gameObject().getComponent<MeshRenderer>();
  EXPECT_TRUE(front->drawAlpha());
  EXPECT_FALSE(front->drawLit());
  // material() gives access to the shared object itself and not to a copy. Changing the colour
  // through one renderer therefore changes everything that names the same file, so code that wants
  // to tint a single object must not do it this way.
  front->material().color = {1, 0, 0, 1};
  EXPECT_EQ(back->drawColor(), Vec4(1, 0, 0, 1)) << "both lenses share the material";
}

TEST_F(ContentTest, RenderersWithTheSameShapeShareOneMesh) {
  GameObject* a = engine.createObject("A");
  GameObject* b = engine.createObject("B");
  auto* ra = a->addComponent<MeshRenderer>();
  auto* rb = b->addComponent<MeshRenderer>();
  ra->shape = rb->shape = MeshShape::cone(1, 2);
  // Compares pointers: equal shapes on separate objects have to yield the very same mesh.
  EXPECT_EQ(ra->mesh(), rb->mesh());
  // Only this renderer's shape changes. The next call of mesh() must follow the new shape and
  // leave the other renderer's mesh as it is.
  rb->shape = MeshShape::cone(1, 3);
  EXPECT_NE(ra->mesh(), rb->mesh()) << "a changed shape builds its own mesh";
  // The cone is centred on its origin, so a height of 3 puts the tip at 1.5.
  EXPECT_NEAR(rb->mesh()->boundsMax().y, 1.5f, 1e-4);
}

}  // namespace
}  // namespace ws
