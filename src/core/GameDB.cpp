/*
 * Turns a Data.json document into a GameDB, or throws ContentError at the first fault it finds.
 * fromJson reads the strings directly and the record tables through readList, which hands each
 * record to the read function for its type and then refuses leftover keys. Once the tables are
 * filled it refuses unknown top-level keys and runs checkLookups, whose rules span whole tables.
 * The result is built in a local and returned only at the end, so a caller never gets a half-read
 * database.
 */
#include "core/GameDB.h"

#include "platform/core/ContentError.h"
#include "platform/scene/RecordReader.h"

namespace ws {

namespace {

// A missing table and one of the wrong type give the same error, with a path such as "/levels".
// The returned reference points into doc, so doc must outlive it.
const Json& listOf(const Json& doc, const char* key, const std::string& file) {
  if (!doc.contains(key) || !doc[key].is_array())
    throw ContentError(file, std::string("/") + key, "an array");
  return doc[key];
}

// Every field of a table's record is required with its type, and a key the record does not
// have is an error (most often a misspelt field).
template <class T, class Fill>
std::vector<std::shared_ptr<T>> readList(const Json& doc, const char* key, const std::string& file, Fill fill) {
  const Json& list = listOf(doc, key, file);
  LoadContext context;
  context.file = file;
  context.words.integer = "a 32-bit integer";
  std::vector<std::shared_ptr<T>> out;
  out.reserve(list.size());
  for (size_t i = 0; i < list.size(); ++i) {
    // The path names the record by its zero-based index, so the third gun is reported under
    // "/guns/2".
    RecordReader r(list[i], context, std::string("/") + key + "/" + std::to_string(i));
    auto record = std::make_shared<T>();
    fill(r, *record);
    // Has to follow fill, whose reads tell the reader which keys belong to the record.
    r.rejectUnknownKeys();
    out.push_back(std::move(record));
  }
  return out;
}

void readLevel(RecordReader& r, Level& l) {
  r.read("LevelName", l.LevelName);
  r.read("ID", l.ID);
  r.read("NameDesID", l.NameDesID);
  r.read("Score", l.Score);
  r.read("UnlockID", l.UnlockID);
  r.read("ShotID", l.ShotID);
  r.read("SpawnPoints", l.SpawnPoints);
  r.read("SpawnRadius", l.SpawnRadius);
  r.read("levelRange", l.levelRange);
  r.read("npcCount", l.npcCount);
  r.read("gold", l.gold);
  r.read("SceneName", l.SceneName);
}

void readNpc(RecordReader& r, NPC& n) {
  r.read("NpcName", n.NpcName);
  r.read("ID", n.ID);
  r.read("NameID", n.NameID);
  r.read("HP", n.HP);
  r.read("Score", n.Score);
  r.read("level", n.level);
  r.read("FleeHp", n.FleeHp);
  r.read("Attack", n.Attack);
  r.read("Gold", n.Gold);
  r.read("BaseOffset", n.BaseOffset);
  r.read("Fish", n.Fish);
  r.read("Birds", n.Birds);
  r.read("Dinosaur", n.Dinosaur);
  r.read("LockLevel", n.LockLevel);
  r.read("Icon", n.Icon);
  r.read("ShowName", n.ShowName);
}

void readGun(RecordReader& r, Gun& g) {
  r.read("ID", g.ID);
  r.read("name", g.name);
  r.read("damage", g.damage);
  r.read("bullet", g.bullet);
  r.read("gold", g.gold);
  r.read("Name_id", g.Name_id);
  // The two ballistic values may be left out of a record; the other fields of a gun are required.
  r.read("muzzleVelocity", g.muzzleVelocity, RecordReader::Need::Optional);
  r.read("ballisticCoefficient", g.ballisticCoefficient, RecordReader::Need::Optional);
}

void readShop(RecordReader& r, Shop& s) {
  r.read("ID", s.ID);
  r.read("name", s.name);
  r.read("price", s.price);
  r.read("Awared", s.Awared);
}

void readHitZone(RecordReader& r, HitZoneData& z) {
  r.read("Zone", z.Zone);
  r.read("Multiplier", z.Multiplier);
  r.read("Vital", z.Vital);
  r.read("SpeedFactor", z.SpeedFactor);
  r.read("Feedback", z.Feedback);
}

void checkLookups(const GameDB& db, const std::string& file) {
  if (db.levels.empty()) throw ContentError(file, "/levels", "at least one level");
  // Position decides the number: the record at index 2 must have ID 3, so gaps, duplicates and
  // reordering all fail, and level n is found at index n - 1.
  for (size_t i = 0; i < db.levels.size(); ++i)
    if (db.levels[i]->ID != static_cast<int32_t>(i + 1))
      throw ContentError(file, "/levels/" + std::to_string(i) + "/ID",
                         "level number " + std::to_string(i + 1) + " (levels are numbered 1, 2, 3... in order)");
  bool starting = false;
  for (auto& g : db.guns) starting = starting || g->ID == 1000;
  if (!starting) throw ContentError(file, "/guns", "a weapon with ID 1000 (the starting weapon)");
  // The count is checked first because the loop below indexes the first five records
  // unconditionally; packs after the fifth may have any ID.
  if (db.shops.size() < 5) throw ContentError(file, "/shops", "at least five shop packs");
  for (size_t i = 0; i < 5; ++i)
    if (db.shops[i]->ID != static_cast<int32_t>(i + 1))
      throw ContentError(file, "/shops/" + std::to_string(i) + "/ID",
                         "pack ID " + std::to_string(i + 1) + " (the shop offers the first five as packs 1 to 5)");
}

}  // namespace

GameDB GameDB::fromFile(const std::filesystem::path& file) { return fromJson(Files::readJson(file), file.string()); }

GameDB GameDB::fromJson(const Json& doc, const std::string& file) {
  if (!doc.is_object()) throw ContentError(file, "", "an object with strTableCN, levels, nPCs, guns and shops");
  GameDB db;
  const Json& strings = listOf(doc, "strTableCN", file);
  for (size_t i = 0; i < strings.size(); ++i) {
    if (!strings[i].is_string()) throw ContentError(file, "/strTableCN/" + std::to_string(i), "a string");
    db.strTableCN.push_back(strings[i].get<std::string>());
  }
  db.levels = readList<Level>(doc, "levels", file, readLevel);
  db.nPCs = readList<NPC>(doc, "nPCs", file, readNpc);
  db.guns = readList<Gun>(doc, "guns", file, readGun);
  db.shops = readList<Shop>(doc, "shops", file, readShop);
  // Without the key the list stays empty, but a key that is present and not an array still throws.
  if (doc.contains("hitZones")) db.hitZones = readList<HitZoneData>(doc, "hitZones", file, readHitZone);
  for (auto& [k, v] : doc.items())
    if (k != "strTableCN" && k != "levels" && k != "nPCs" && k != "guns" && k != "shops" && k != "hitZones")
      throw ContentError(file, "/" + k, "no such table (misspelt?)");
  checkLookups(db, file);
  return db;
}

// Returns the first match in table order. The list keeps ownership, so the pointer is good only
// while the record lives.
const HitZoneData* GameDB::FindHitZone(const std::string& zone) const {
  for (const auto& z : hitZones)
    if (z->Zone == zone) return z.get();
  return nullptr;
}

}  // namespace ws
