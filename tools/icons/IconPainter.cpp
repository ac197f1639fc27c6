/*
 * Turns JSON model parts into triangles and rasterises them in software. addModel resolves the
 * part hierarchy and appends coloured world-space triangles to mesh_, so several calls add up to
 * one picture. paint leaves mesh_ unchanged: it rotates the triangles into view space, fits them
 * to an enlarged canvas, draws them against a depth buffer, adds the rim and averages the canvas
 * down to the icon size. Alpha serves as coverage throughout, with 0 for background and 1 for
 * model or rim.
 */
#include "IconPainter.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/render/MeshShape.h"
#include "platform/scene/FieldCodec.h"

namespace ws::icons {

namespace {

// Samples per icon pixel in each direction: a 256 pixel icon is drawn at 768 x 768 and each pixel
// averages 9 samples.
constexpr int kSupersample = 3;
// The empty border on each side, as a fraction of the picture.
constexpr float kMargin = 0.08f;

// A missing key is allowed and gives the fallback. The path handed to the codec names the exact
// place, such as "/parts/2/rotation".
Vec3 readVec3(const Json& part, const char* key, Vec3 fallback, LoadContext& c, const std::string& p) {
  if (!part.contains(key)) return fallback;
  Vec3 v;
  FieldCodec<Vec3>::read(part[key], v, c, p + "/" + key);
  return v;
}

// The view: turned 35 degrees towards the animal's left front, looking slightly down.
Mat4 viewRotation() {
  Quat q = math::euler(12, -125, 0);
  // The angles describe how the viewer is turned, so their inverse takes the world into view
  // space.
  return glm::mat4_cast(glm::inverse(q));
}

}  // namespace

void IconPainter::addModel(const Json& parts, const std::string& file) {
  LoadContext c;
  c.file = file;
  if (!parts.is_array()) c.fail("/parts", "an array of model parts");
  // World matrices by part name. One pass is enough because a parent must stand earlier in the
  // array than its children.
  std::map<std::string, Mat4> placed;
  for (size_t i = 0; i < parts.size(); ++i) {
    const Json& part = parts[i];
    const std::string p = "/parts/" + std::to_string(i);
    if (!part.is_object() || !part.contains("name") || !part["name"].is_string()) c.fail(p + "/name", "the part's name");
    if (!part.contains("mesh")) c.fail(p + "/mesh", "the part's mesh");
    std::string name = part["name"].get<std::string>();
    std::string parent = part.value("parent", "");
    Mat4 local = math::trs(readVec3(part, "position", Vec3(0), c, p), math::euler(readVec3(part, "rotation", Vec3(0), c, p)),
                           readVec3(part, "scale", Vec3(1), c, p));
    auto up = placed.find(parent);
    if (!parent.empty() && up == placed.end()) c.fail(p + "/parent", "the name of an earlier part");
    // With the parent's matrix on the left, a part inherits the position, rotation and scale of
    // its whole chain of parents.
    Mat4 world = parent.empty() ? local : up->second * local;
    placed[name] = world;
    Vec4 color(1);
    if (part.contains("color")) FieldCodec<Vec4>::read(part["color"], color, c, p + "/color");
    MeshData shape = MeshShape::fromJson(part["mesh"], c, p + "/mesh").build();
    const auto& v = shape.vertices();
    for (size_t k = 0; k + 2 < v.size(); k += 3) {
      Vec3 a = Vec3(world * Vec4(v[k].position, 1)), b = Vec3(world * Vec4(v[k + 1].position, 1)),
           d = Vec3(world * Vec4(v[k + 2].position, 1));
      // The inverse transpose keeps the normal perpendicular to the surface under uneven scale.
      // The first vertex's normal serves the whole triangle, which gives flat shading.
      Vec3 n = glm::normalize(Vec3(glm::transpose(glm::inverse(world)) * Vec4(v[k].normal, 0)));
      mesh_.addTriangle(a, b, d, n, color);
    }
  }
}

Image IconPainter::paint() const {
  const int big = size_ * kSupersample;
  std::vector<float> depth(static_cast<size_t>(big) * big, 1e30f);
  std::vector<Vec4> color(static_cast<size_t>(big) * big, Vec4(0));
  const Mat4 view = viewRotation();
  const auto& verts = mesh_.vertices();
  std::vector<Vec3> eye(verts.size());
  // The bounds start inside out, so the first vertex sets both of them.
  Vec2 lo(1e30f), hi(-1e30f);
  for (size_t i = 0; i < verts.size(); ++i) {
    eye[i] = Vec3(view * Vec4(verts[i].position, 1));
    lo = glm::min(lo, Vec2(eye[i]));
    hi = glm::max(hi, Vec2(eye[i]));
  }
  if (verts.empty()) return {size_, size_, std::vector<uint8_t>(static_cast<size_t>(size_) * size_ * 4, 0)};
  const Vec2 centre = (lo + hi) * 0.5f;
  const float extent = std::max(hi.x - lo.x, hi.y - lo.y);
  // One scale for both axes keeps the proportions: on a 768 canvas the longer side spans about 645
  // samples. The lower limit avoids dividing by zero for a model without extent.
  const float scale = static_cast<float>(big) * (1 - 2 * kMargin) / std::max(extent, 1e-4f);
  // y is flipped because picture rows run downwards; z passes through unscaled for the depth test.
  auto toPixel = [&](Vec3 e) {
    return Vec3((e.x - centre.x) * scale + big * 0.5f, (centre.y - e.y) * scale + big * 0.5f, e.z);
  };
  const Vec3 sun = glm::normalize(Vec3(view * Vec4(glm::normalize(Vec3(-0.5f, 0.8f, 0.4f)), 0)));

  for (size_t i = 0; i + 2 < verts.size(); i += 3) {
    Vec3 a = toPixel(eye[i]), b = toPixel(eye[i + 1]), c = toPixel(eye[i + 2]);
    Vec3 n = glm::normalize(Vec3(view * Vec4(verts[i].normal, 0)));
    if (n.z > 0) continue;  // faces away from the viewer (who looks along +z)
    // Light runs from 0.45 facing away from the sun to 1.05 facing it; what exceeds 1 is clamped
    // when the bytes are written.
    float light = 0.45f + 0.6f * std::max(0.0f, glm::dot(n, sun));
    Vec4 shade = verts[i].color * light;
    // The multiplication scaled alpha too, and the later steps read alpha as coverage.
    shade.a = 1;
    int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    int x1 = std::min(big - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    int y1 = std::min(big - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    // Twice the signed area. Dividing by it makes the weights of inside points positive for either
    // winding order.
    float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (std::abs(area) < 1e-8f) continue;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        float px = x + 0.5f, py = y + 0.5f;
        float w0 = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) / area;
        float w1 = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) / area;
        float w2 = 1 - w0 - w1;
        if (w0 < 0 || w1 < 0 || w2 < 0) continue;
        float z = w0 * a.z + w1 * b.z + w2 * c.z;
        size_t at = static_cast<size_t>(y) * big + x;
        // The smaller z is nearer; at equal depth the triangle drawn first stays.
        if (z >= depth[at]) continue;
        depth[at] = z;
        color[at] = shade;
      }
  }

  // A dark rim where the model meets the background reads well on any panel colour.
  const int rim = kSupersample * 2;
  // The rim is written to a copy while color is read, so rim samples cannot spread the rim
  // further.
  std::vector<Vec4> outlined = color;
  for (int y = 0; y < big; ++y)
    for (int x = 0; x < big; ++x) {
      size_t at = static_cast<size_t>(y) * big + x;
      if (color[at].a > 0) continue;
      bool near = false;
      for (int dy = -rim; dy <= rim && !near; ++dy)
        for (int dx = -rim; dx <= rim && !near; ++dx) {
          int nx = x + dx, ny = y + dy;
          // Keeps the search to a disc of 6 samples, so the rim is about 2 icon pixels wide.
          if (nx < 0 || ny < 0 || nx >= big || ny >= big || dx * dx + dy * dy > rim * rim) continue;
          near = color[static_cast<size_t>(ny) * big + nx].a > 0;
        }
      if (near) outlined[at] = Vec4(0.12f, 0.1f, 0.08f, 1);
    }

  Image out{size_, size_, std::vector<uint8_t>(static_cast<size_t>(size_) * size_ * 4)};
  for (int y = 0; y < size_; ++y)
    for (int x = 0; x < size_; ++x) {
      Vec4 sum(0);
      for (int sy = 0; sy < kSupersample; ++sy)
        for (int sx = 0; sx < kSupersample; ++sx) {
          Vec4 c = outlined[static_cast<size_t>(y * kSupersample + sy) * big + x * kSupersample + sx];
          // Colours are weighted by alpha so that empty samples do not darken the edge: with 3 of
          // 9 samples covered at red 0.9, the mean red 0.3 divided by the mean alpha 1/3 gives 0.9
          // again, and alpha is written as 85.
          sum += Vec4(Vec3(c) * c.a, c.a);
        }
      sum /= static_cast<float>(kSupersample * kSupersample);
      Vec3 rgb = sum.a > 0 ? Vec3(sum) / sum.a : Vec3(0);
      uint8_t* px = &out.rgba[(static_cast<size_t>(y) * size_ + x) * 4];
      for (int k = 0; k < 3; ++k) px[k] = static_cast<uint8_t>(std::clamp(rgb[k], 0.0f, 1.0f) * 255 + 0.5f);
      px[3] = static_cast<uint8_t>(std::clamp(sum.a, 0.0f, 1.0f) * 255 + 0.5f);
    }
  return out;
}

}  // namespace ws::icons
