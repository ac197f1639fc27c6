/*
 * Builds a navigation mesh from geometry on worker threads, and turns it into bytes and back. Both
 * bake() and deserialize() initialise an empty Detour mesh first and then hand it tiles through
 * addTile(), which checks the header, copies the bytes and grows the bounds and counts.
 * serialize() writes a header (magic, version, source hash, body checksum), then a body of
 * settings, mesh parameters and sized tiles, and deserialize() must read them in that same order.
 * Values are stored as raw memory, so writer and reader need the same byte order and struct
 * layout.
 */
#include "platform/nav/NavMeshData.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/nav/NavHash.h"
#include "platform/nav/NavTileBuilder.h"

namespace ws {

namespace {

constexpr char kMagic[8] = {'W', 'S', 'N', 'A', 'V', 'M', 'S', 'H'};
constexpr uint32_t kVersion = 1;
// 8 + 4 + 2 * 8 = 28 bytes. Must match the fields serialize() writes ahead of the body, since
// deserialize() starts the checksum and the body reader at this offset.
constexpr size_t kHeaderSize = sizeof kMagic + sizeof(uint32_t) + 2 * sizeof(uint64_t);

// Smallest power of two not below v: 100 gives 128, and 1 or less gives 1.
int nextPow2(int v) {
  int p = 1;
  while (p < v) p <<= 1;
  return p;
}
// Rounds down: 128 gives 7, and so does 200. For a power of two it is the exact number of bits.
int log2i(int v) {
  int r = 0;
  while ((1 << (r + 1)) <= v) ++r;
  return r;
}
// Rounds up to a multiple of 4, as Detour pads each section of a tile: 13 becomes 16, and 16 stays
// 16.
int align4(int x) { return (x + 3) & ~3; }

// The size a tile with this header must have (the layout Detour reads it with).
int64_t expectedTileSize(const dtMeshHeader& h) {
  const int counts[] = {h.vertCount, h.polyCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount,
                        h.detailTriCount, h.bvNodeCount, h.offMeshConCount};
  // The cap of 2^24 per count keeps each section's byte size within the int that align4 takes; the
  // sum is made in 64 bits. The -1 can never equal a real tile size, so the caller's comparison
  // fails.
  for (int c : counts)
    if (c < 0 || c > (1 << 24)) return -1;
  return int64_t(align4(sizeof(dtMeshHeader))) + align4(sizeof(float) * 3 * h.vertCount) +
         align4(sizeof(dtPoly) * h.polyCount) + align4(sizeof(dtLink) * h.maxLinkCount) +
         align4(sizeof(dtPolyDetail) * h.detailMeshCount) + align4(sizeof(float) * 3 * h.detailVertCount) +
         align4(4 * h.detailTriCount) + align4(sizeof(dtBVNode) * h.bvNodeCount) +
         align4(sizeof(dtOffMeshConnection) * h.offMeshConCount);
}

class ByteWriter {
 public:
  template <class T>
  void value(const T& v) {
    raw(&v, sizeof v);
  }
  void raw(const void* p, size_t n) { out.append(static_cast<const char*>(p), n); }
  std::string out;
};

class ByteReader {
 public:
  // Keeps a reference, so the string must outlive the reader. `at` must not lie past the end, or
  // the unsigned subtraction in the bounds checks would wrap.
  ByteReader(const std::string& s, size_t at) : s_(s), at_(at) {}
  template <class T>
  bool value(T& v) {
    return raw(&v, sizeof v);
  }
  bool raw(void* p, size_t n) {
    // Compares against what is left instead of computing at_ + n, which could overflow for a huge
    // n. A failed read leaves the position unchanged.
    if (s_.size() - at_ < n) return false;
    std::memcpy(p, s_.data() + at_, n);
    at_ += n;
    return true;
  }
  const char* here() const { return s_.data() + at_; }
  bool skip(size_t n) {
    if (s_.size() - at_ < n) return false;
    at_ += n;
    return true;
  }
  bool atEnd() const { return at_ == s_.size(); }

 private:
  const std::string& s_;
  size_t at_;
};

void writeSettings(ByteWriter& w, const NavBakeSettings& s) {
  // The order of these fields is the file format: readSettings() lists the same eight floats and
  // then tileSize. A change here needs the same change there and a new kVersion.
  for (float v : {s.agentRadius, s.agentHeight, s.maxClimb, s.maxSlope, s.cellSize, s.cellHeight, s.minRegionSize,
                  s.maxEdgeLength})
    w.value(v);
  w.value(s.tileSize);
}

bool readSettings(ByteReader& r, NavBakeSettings& s) {
  float* fields[] = {&s.agentRadius, &s.agentHeight, &s.maxClimb, &s.maxSlope, &s.cellSize, &s.cellHeight,
                     &s.minRegionSize, &s.maxEdgeLength};
  for (float* f : fields)
    if (!r.value(*f)) return false;
  return r.value(s.tileSize);
}

// Returns false so that callers can report and leave in one statement. A null `error` means the
// caller doesn't want the reason.
bool fail(std::string* error, const std::string& what) {
  if (error) *error = what;
  return false;
}

std::shared_ptr<NavMeshData> rejected(std::string* error, const std::string& what) {
  fail(error, what);
  return nullptr;
}

}  // namespace

// The mesh comes from dtAllocNavMesh, so it has to go back through Detour's own free function
// rather than delete. Defined here because the header only forward-declares dtNavMesh.
void NavMeshData::MeshFree::operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }

NavMeshData::~NavMeshData() = default;

std::shared_ptr<NavMeshData> NavMeshData::bake(const NavGeometry& geometry, const NavBakeSettings& settings) {
  // Settings are checked before the builder exists, because it divides the ground's extent by
  // tileSize * cellSize.
  if (std::string p = settings.problem(); !p.empty()) throw std::invalid_argument("navigation bake: " + p);
  if (geometry.empty()) throw std::invalid_argument("navigation bake: no triangles to bake");
  const auto started = std::chrono::steady_clock::now();

  NavTileBuilder builder(geometry, settings);
  const int tiles = builder.tilesX() * builder.tilesZ();
  // Bits needed to number the tiles: 100 tiles round up to 128, which takes 7 bits.
  const int tileBits = std::min(log2i(nextPow2(tiles)), 14);
  if (tiles > (1 << 14)) throw std::invalid_argument("navigation bake: more than 16384 tiles, use a larger tileSize");

  // Tiles are independent: build them on worker threads, then add them in a fixed order.
  std::vector<std::vector<unsigned char>> built(tiles);
  // One slot per tile in both vectors, sized before the threads start: each worker writes only to
  // the index it drew, so no lock is needed.
  std::vector<std::string> errors(tiles);
  std::atomic<int> next{0};
  auto work = [&] {
    // The atomic increment hands each tile index to exactly one worker, so a slow tile doesn't
    // hold up the others.
    for (int i = next++; i < tiles; i = next++) {
      // An exception leaving a thread's function would end the program, so the message is kept and
      // thrown again on the calling thread after the join.
      try {
        // Tiles are numbered row by row along x: with 5 tiles across, index 12 is x = 2, z = 2.
        built[i] = builder.build(i % builder.tilesX(), i / builder.tilesX());
      } catch (const std::exception& e) {
        errors[i] = e.what();
      }
    }
  };
  // hardware_concurrency() may return 0, which the clamp turns into 1. The upper limit is at least
  // 1 because the builder makes at least one tile each way.
  const int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, std::min(tiles, 8));
  std::vector<std::thread> pool;
  // Starts at 1 because the calling thread does a worker's share itself.
  for (int t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();
  for (const std::string& e : errors)
    if (!e.empty()) throw std::runtime_error(e);

  // The constructor is private, so std::make_shared can't reach it.
  std::shared_ptr<NavMeshData> data(new NavMeshData());
  data->settings_ = settings;
  data->sourceHash_ = geometry.hash(settings);
  data->mesh_.reset(dtAllocNavMesh());
  dtNavMeshParams params{};
  const Vec3 origin = builder.origin();
  params.orig[0] = origin.x;
  params.orig[1] = origin.y;
  params.orig[2] = origin.z;
  params.tileWidth = params.tileHeight = builder.tileWidth();
  params.maxTiles = 1 << tileBits;
  // Tile and polygon bits share 22 bits of a 32-bit polygon reference, leaving the 10 salt bits
  // that Detour's init insists on. With 7 tile bits, 15 remain: 128 tiles of up to 32768 polygons.
  params.maxPolys = 1 << (22 - tileBits);
  if (!data->mesh_ || dtStatusFailed(data->mesh_->init(&params)))
    throw std::runtime_error("navigation bake: setting up the mesh failed");
  std::string error;
  for (const auto& tile : built)
    if (!tile.empty() && !data->addTile(tile.data(), static_cast<int>(tile.size()), &error))
      throw std::runtime_error("navigation bake: " + error);

  data->bakeMilliseconds_ =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  logInfo("navigation mesh baked: {} triangles, {} tiles, {} polygons in {:.1f} ms ({} threads)",
          geometry.triangleCount(), data->tileCount_, data->polygonCount_, data->bakeMilliseconds_, threads);
  return data;
}

// Leaves the counts and bounds untouched on failure. `bytes` stays the caller's; the mesh gets its
// own copy.
bool NavMeshData::addTile(const unsigned char* bytes, int size, std::string* error) {
  if (size < static_cast<int>(sizeof(dtMeshHeader))) return fail(error, "a tile is shorter than its header");
  dtMeshHeader header;
  // Copied out instead of cast, because bytes from the middle of a file need not be aligned for
  // the struct.
  std::memcpy(&header, bytes, sizeof header);
  if (header.magic != DT_NAVMESH_MAGIC || header.version != DT_NAVMESH_VERSION)
    return fail(error, "a tile is not Detour tile data of this version");
  if (expectedTileSize(header) != size) return fail(error, "a tile's size does not match its header");
  // Must come from dtAlloc: with DT_TILE_FREE_DATA the mesh releases the block through Detour's
  // allocator once it has taken the tile.
  auto* copy = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
  if (!copy) return fail(error, "out of memory for a tile");
  std::memcpy(copy, bytes, size);
  // Ownership passes to the mesh only on success, so the failure branch still has to free the
  // copy.
  if (dtStatusFailed(mesh_->addTile(copy, size, DT_TILE_FREE_DATA, 0, nullptr))) {
    dtFree(copy);
    return fail(error, "tile " + std::to_string(header.x) + "," + std::to_string(header.y) + " does not fit the mesh");
  }
  // Across, the polygons' corners give the walkable extent (the tile's bounds include its
  // border); up and down, only the tile's bounds take in the height detail over hills.
  const auto* verts = reinterpret_cast<const float*>(copy + align4(sizeof(dtMeshHeader)));
  for (int i = 0; i < header.vertCount; ++i) {
    const Vec3 v(verts[i * 3], header.bmin[1], verts[i * 3 + 2]);
    const Vec3 top(v.x, header.bmax[1], v.z);
    // The very first vertex replaces the zero-initialised box; merging with it would pull the
    // origin into the bounds of a mesh that lies far away.
    const bool first = tileCount_ == 0 && i == 0;
    boundsMin_ = first ? v : glm::min(boundsMin_, v);
    boundsMax_ = first ? top : glm::max(boundsMax_, top);
  }
  ++tileCount_;
  polygonCount_ += header.polyCount;
  return true;
}

std::string NavMeshData::serialize() const {
  ByteWriter body;
  writeSettings(body, settings_);
  const dtNavMeshParams* p = mesh_->getParams();
  body.value(*p);
  const dtNavMesh& mesh = *mesh_;
  std::vector<const dtMeshTile*> tiles;
  // getMaxTiles() counts slots, not tiles; a slot without a header or data is unused and skipped.
  for (int i = 0; i < mesh.getMaxTiles(); ++i)
    if (const dtMeshTile* t = mesh.getTile(i); t && t->header && t->dataSize > 0) tiles.push_back(t);
  // Written before the tiles so that the reader knows how many size-and-data pairs follow.
  body.value(static_cast<uint32_t>(tiles.size()));
  for (const dtMeshTile* t : tiles) {
    body.value(static_cast<int32_t>(t->dataSize));
    body.raw(t->data, t->dataSize);
  }
  // Runs over the finished body, so it has to come after the last write to it.
  NavHash check;
  check.bytes(body.out.data(), body.out.size());

  ByteWriter file;
  file.raw(kMagic, sizeof kMagic);
  file.value(kVersion);
  file.value(sourceHash_);
  file.value(check.result());
  file.out += body.out;
  // A member of a local object isn't moved implicitly on return; without std::move the whole
  // buffer would be copied.
  return std::move(file.out);
}

// The checks go from cheap to costly, and later ones rely on earlier ones. A mesh read this way
// keeps bakeMilliseconds_ at 0.
std::shared_ptr<NavMeshData> NavMeshData::deserialize(const std::string& bytes, std::string* error) {
  char magic[sizeof kMagic];
  uint32_t version = 0;
  uint64_t source = 0, checksum = 0;
  ByteReader head(bytes, 0);
  if (!head.raw(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0)
    return rejected(error, "not a navigation mesh file");
  if (!head.value(version) || version != kVersion)
    return rejected(error, "navigation mesh file of another version");
  if (!head.value(source) || !head.value(checksum)) return rejected(error, "the file is cut short");
  NavHash check;
  // All header reads have succeeded by now, so the size is at least kHeaderSize and the
  // subtraction can't wrap.
  check.bytes(bytes.data() + kHeaderSize, bytes.size() - kHeaderSize);
  if (check.result() != checksum) return rejected(error, "the file is damaged (checksum mismatch)");

  std::shared_ptr<NavMeshData> data(new NavMeshData());
  data->sourceHash_ = source;
  ByteReader r(bytes, kHeaderSize);
  dtNavMeshParams params{};
  uint32_t count = 0;
  if (!readSettings(r, data->settings_) || !r.value(params) || !r.value(count))
    return rejected(error, "the file is cut short");
  if (std::string p = data->settings_.problem(); !p.empty()) return rejected(error, p);
  // Checked before init(), which allocates according to these numbers.
  if (params.maxTiles <= 0 || params.maxTiles > (1 << 14) || params.maxPolys <= 0 || params.maxPolys > (1 << 22))
    return rejected(error, "the mesh parameters are out of range");
  if (count > static_cast<uint32_t>(params.maxTiles))
    return rejected(error, "more tiles than the mesh holds");
  data->mesh_.reset(dtAllocNavMesh());
  if (!data->mesh_ || dtStatusFailed(data->mesh_->init(&params)))
    return rejected(error, "the mesh parameters are not usable");
  for (uint32_t i = 0; i < count; ++i) {
    int32_t size = 0;
    // The size is tested for its sign first, as a negative one would turn into a huge size_t in
    // skip().
    if (!r.value(size) || size <= 0) return rejected(error, "the file is cut short");
    const auto* tile = reinterpret_cast<const unsigned char*>(r.here());
    if (!r.skip(static_cast<size_t>(size))) return rejected(error, "the file is cut short");
    // addTile() has already filled in the reason, so it isn't overwritten here.
    if (!data->addTile(tile, size, error)) return nullptr;
  }
  if (!r.atEnd()) return rejected(error, "unexpected bytes after the last tile");
  return data;
}

}  // namespace ws
