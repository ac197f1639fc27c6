/*
 * Drives the save manager against a real data folder and checks both the profile in memory and the
 * bytes on disk. The first SaveManager::Get() creates the manager, loads the file and writes a new
 * profile if there is none to use, so a test must place its file, clock and settings before that
 * call. Later, GetPlayinfo reads the file again and SetPlayerInfo writes it. Loading ends in one
 * of three ways: the profile is taken, taken with corrected fields and warnings, or moved aside
 * and replaced.
 */
#include "core/SaveManager.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <random>
#include <thread>

#include "GameCoreFixture.h"
#include "core/IOhelper.h"
#include "platform/runtime/Base64.h"
#include "platform/runtime/Clock.h"

namespace ws {
namespace {

// The exact text of a default profile. Key order and the absence of spaces count, because the
// tests compare it byte for byte and one compares its enciphered form.
const char* kNewProfile =
    "{\"Level\":1,\"gold\":0,\"mainWeapon\":1000,\"RemoveAd\":false,\"firstpurchase\":false,"
    "\"GoogleInAppReview\":false,\"GoogleInAppReview_show\":false,\"Hit\":false,\"isShowFis\":false,"
    "\"Countdown\":\"\",\"playerWeaponList\":[1000],\"levelStar\":[],\"attributeDamage_Lv\":0,"
    "\"attributeRewared_Lv\":0}";

using Profile = GameCoreFixture;

TEST_F(Profile, FirstStartWritesTheNewProfileEnciphered) {
  SaveManager* save = SaveManager::Get();
  ASSERT_TRUE(IOhelper::GetIsFileExists(dataFile()));
  std::string text = fileText();
  EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << "one line, no newline";
  EXPECT_EQ(decipheredFile(), kNewProfile);
  // The same bytes as any other DES-CBC writer with this key and IV.
  EXPECT_EQ(text,
            "Rnz2j5TrVGYLycHVVdduSaROSITSIs+GRfzBo9hjS+tY93lrj87njG4IHeBv5/Xr+sU3wFoHATVJwUNlJdljEokhPc3YKdAb+ElWn2iY"
            "p/J6FhL16MtwUK1kVaCvmOrGYbOLYiQeDY6vlc3jicEPpOORTXrQ/pMQqIsVZxDwVw55SteYxQq11XlX+ICk/ZLij39576ttNF9gGsGt"
            "6QqBEq556Xkr+MsAgoMBv3fbey8pjQBOseHT2Wh4p314Z78SfWN/c6ar+tAHP/btooWXM7wRSRS1pHJHkoe4USliqKFFP19DmhqWiTcC"
            "4GYEpfF+ocqiqcNg71wFM0PrNAinwdRIuDWnBUVx+uUShzw/umk=");
  EXPECT_EQ(save->PlayerInfo, PlayerInfo{});
  EXPECT_EQ(save->PlayerInfo.Countdown, "");
  EXPECT_EQ(save->gameObject().name(), "SaveMananger");
  // A second Get returns the same instance rather than loading again.
  EXPECT_EQ(SaveManager::Get(), save);
}

TEST_F(Profile, TheSaveFileDeciphersWithOpenssl) {
  // The key and IV are given raw, so openssl derives nothing from a password and adds no salt
  // header. The switches -a -A select base64 on a single line, the form the game writes.
  const std::string args = " -provider legacy -provider default -K 3538313930313736 -iv A15C3E07D29B64F8 -a -A";
  // A trial run on empty input finds out whether DES can be used at all; OpenSSL 3 keeps it in the
  // legacy provider, which may be absent.
  if (std::system(("openssl enc -des-cbc" + args + " -in /dev/null -out /dev/null 2>/dev/null").c_str()) != 0)
    GTEST_SKIP() << "openssl with the legacy DES provider is not installed";
  SaveManager* save = SaveManager::Get();
  save->PlayerInfo.Countdown = "2024-03-10 07:05:00";
  save->PlayerInfo.levelStar = {{1, 3}, {2, 1}};
  ASSERT_TRUE(save->SetPlayerInfo());
  auto plain = dataDir / "plain.json";
  std::string decipher = "openssl enc -d -des-cbc" + args + " -in " + dataFile().string() + " -out " + plain.string();
  ASSERT_EQ(std::system(decipher.c_str()), 0);
  EXPECT_EQ(Files::readText(plain), save->PlayerInfo.ToJson());

  // And a profile enciphered by openssl loads.
  PlayerInfo theirs;
  theirs.gold = 321;
  std::ofstream(plain, std::ios::binary) << theirs.ToJson();
  std::string encipher = "openssl enc -des-cbc" + args + " -in " + plain.string() + " -out " + dataFile().string();
  ASSERT_EQ(std::system(encipher.c_str()), 0);
  // The manager already exists, so the file openssl has just replaced is picked up only by an
  // explicit reload.
  save->GetPlayinfo();
  EXPECT_EQ(save->PlayerInfo.gold, 321);
}

TEST_F(Profile, LoadsAPlainJsonFile) {
  writeFile(
      "{\"Level\":12,\"gold\":4500,\"mainWeapon\":1002,\"RemoveAd\":true,\"firstpurchase\":true,"
      "\"GoogleInAppReview\":true,\"GoogleInAppReview_show\":false,\"Hit\":true,\"isShowFis\":false,"
      "\"Countdown\":\"2024-03-10 07:05:00\",\"playerWeaponList\":[1000,1002],\"levelStar\":[{\"Level\":1,"
      "\"Star\":3}],\"attributeDamage_Lv\":4,\"attributeRewared_Lv\":2}");
  // The file held bare JSON, so reading must accept text that was never enciphered.
  const PlayerInfo& p = SaveManager::Get()->PlayerInfo;
  EXPECT_EQ(p.Level, 12);
  EXPECT_EQ(p.gold, 4500);
  EXPECT_EQ(p.mainWeapon, 1002);
  EXPECT_TRUE(p.RemoveAd && p.firstpurchase && p.GoogleInAppReview && p.Hit);
  EXPECT_EQ(p.Countdown, "2024-03-10 07:05:00");
  EXPECT_EQ(p.playerWeaponList, (std::vector<int32_t>{1000, 1002}));
  EXPECT_EQ(p.levelStar, (std::vector<LevelStar>{{1, 3}}));
  EXPECT_EQ(p.attributeDamage_Lv, 4);
  EXPECT_EQ(p.attributeRewared_Lv, 2);
}

TEST_F(Profile, WritingAndReadingBackKeepsEveryFieldAndTheListOrders) {
  SaveManager* save = SaveManager::Get();
  PlayerInfo& p = save->PlayerInfo;
  p.Level = 37;
  p.gold = 20;
  p.Countdown = "2024-03-10 07:05:00";
  // Neither list is sorted, so a reader or writer that put them in order would fail the
  // comparison.
  p.playerWeaponList = {1004, 1000, 1003, 1001};
  p.levelStar = {{3, 1}, {1, 3}, {2, 2}};
  p.Hit = true;
  p.attributeRewared_Lv = 9;
  PlayerInfo written = p;
  ASSERT_TRUE(save->SetPlayerInfo());
  // Clearing the profile in memory first means the values compared below can only have come from
  // the file. p refers to the manager's own profile, so this clears that one.
  p = PlayerInfo{};
  save->GetPlayinfo();
  EXPECT_EQ(save->PlayerInfo, written);
}

TEST_F(Profile, OncePerRunOffersReadBackFalse) {
  PlayerInfo stored;
  stored.isShowFis = true;
  stored.GoogleInAppReview_show = true;
  stored.GoogleInAppReview = true;
  // Written directly instead of through the manager, so that the file surely holds true for all
  // three flags and it is the load that resets two of them.
  writeFile(StringEncryption::EncryptDES(stored.ToJson(), Constant::kDefaultSaveKey));
  const PlayerInfo& p = SaveManager::Get()->PlayerInfo;
  EXPECT_FALSE(p.isShowFis);
  EXPECT_FALSE(p.GoogleInAppReview_show);
  EXPECT_TRUE(p.GoogleInAppReview);
}

TEST_F(Profile, PauseAndResumeEachWriteTheFile) {
  SaveManager* save = SaveManager::Get();
  // Every step sets a different amount, so an event that failed to write would leave the previous
  // number in the file.
  save->PlayerInfo.gold = 10;
  engine->applicationPause(true);
  EXPECT_EQ(PlayerInfo::FromJson(decipheredFile()).gold, 10);
  save->PlayerInfo.gold = 20;
  engine->applicationPause(false);
  EXPECT_EQ(PlayerInfo::FromJson(decipheredFile()).gold, 20);
  save->PlayerInfo.gold = 30;
  engine->applicationQuit();
  EXPECT_EQ(PlayerInfo::FromJson(decipheredFile()).gold, 30);
}

TEST_F(Profile, ReadsMissingKeysAsNewProfileValuesAndIgnoresUnknownOnes) {
  writeFile(StringEncryption::EncryptDES("{\"gold\":250,\"pets\":[1,2],\"levelStar\":[{\"Level\":4}]}",
                                         Constant::kDefaultSaveKey));
  const PlayerInfo& p = SaveManager::Get()->PlayerInfo;
  EXPECT_EQ(p.gold, 250);
  EXPECT_EQ(p.Level, 1);
  EXPECT_EQ(p.mainWeapon, 1000);
  EXPECT_EQ(p.playerWeaponList, std::vector<int32_t>{1000});
  // A star entry without a Star counts as zero stars and is kept.
  EXPECT_EQ(p.levelStar, (std::vector<LevelStar>{{4, 0}}));
  EXPECT_EQ(logLines("unreadable"), 0);
}

TEST_F(Profile, UsesTheSaveKeySetting) {
  // Must come before the first Get, which already writes the file with whatever key is set.
  engine->settings().set(Constant::kSaveKeySetting, "ABCDEFGH");
  SaveManager::Get();
  EXPECT_EQ(StringEncryption::TryDecrypt(fileText(), "ABCDEFGH"), kNewProfile);
  EXPECT_FALSE(StringEncryption::TryDecrypt(fileText(), Constant::kDefaultSaveKey) == kNewProfile);
}

TEST_F(Profile, AKeyTooShortForTheCipherWritesPlainJsonThatLoadsAgain) {
  engine->settings().set(Constant::kSaveKeySetting, "short");
  SaveManager* save = SaveManager::Get();
  // DES needs a key of eight bytes and "short" has five, so the profile is written as plain JSON
  // instead of not being saved. The loader takes plain JSON too, which is why the 42 below comes
  // back.
  EXPECT_EQ(fileText(), kNewProfile);
  save->PlayerInfo.gold = 42;
  ASSERT_TRUE(save->SetPlayerInfo());
  save->PlayerInfo.gold = 0;
  save->GetPlayinfo();
  EXPECT_EQ(save->PlayerInfo.gold, 42);
  // Only a minimum is checked, since the number of writes that repeat the warning is not what
  // matters here.
  EXPECT_GE(logLines("not eight single-byte characters"), 1);
}

TEST_F(Profile, LoadsAFileWrittenWithWrappedBase64Lines) {
  PlayerInfo stored;
  stored.gold = 999;
  stored.Countdown = "2024-03-10 07:05:00";
  std::string text = StringEncryption::EncryptDES(stored.ToJson(), Constant::kDefaultSaveKey);
  std::string wrapped;
  // Cuts the base64 into lines of 64 characters, the last one possibly shorter. With the UTF-8
  // byte order mark put in front, the loader has to skip both the mark and the line breaks before
  // decoding.
  for (size_t i = 0; i < text.size(); i += 64) wrapped += text.substr(i, 64) + "\n";
  writeFile("\xEF\xBB\xBF" + wrapped);
  EXPECT_EQ(SaveManager::Get()->PlayerInfo.gold, 999);
}

std::string enciphered(const std::string& json) { return StringEncryption::EncryptDES(json, Constant::kDefaultSaveKey); }

// A file that is not a profile is kept aside and a new profile takes its place.
struct BadFile {
  // Becomes part of the test's name, so it must be unique and use only letters, digits and
  // underscores, as GoogleTest demands.
  const char* name;
  std::string content;
};

// Joins the save fixture to a parameter, so each bad file runs as a test of its own with a fresh
// fixture.
class UnreadableProfile : public GameCoreFixture, public testing::WithParamInterface<BadFile> {};

TEST_P(UnreadableProfile, IsMovedAsideAndReplacedByANewProfile) {
  // The name of the file set aside is built from this clock, so fixing it makes the name
  // predictable.
  engine->system<Clock>().set({2024, 3, 9, 7, 5, 0});
  writeFile(GetParam().content);
  SaveManager* save = SaveManager::Get();
  EXPECT_EQ(save->PlayerInfo, PlayerInfo{});
  EXPECT_EQ(decipheredFile(), kNewProfile);
  auto aside = dataDir / "Data.unreadable-2024-03-09_07-05-00";
  ASSERT_TRUE(std::filesystem::exists(aside));
  // The rejected content must survive byte for byte, since it may be all that is left of a
  // player's progress.
  EXPECT_EQ(Files::readText(aside), GetParam().content);
  EXPECT_EQ(logLines("unreadable"), 1);
  EXPECT_TRUE(save->canSave());
}

std::string cipherWithBadPadding() {
  // A last block that deciphers to bytes ending in 0x05 0x05 0x05 0x04 0x05: not PKCS#7.
  std::string good = *Base64::decode(enciphered("{\"gold\":1,\"x\":\"aaa\x05\x05\x05\x04\"}"));
  // The JSON is 24 bytes long, exactly three blocks, so enciphering adds a fourth block of padding
  // alone. Without those 8 bytes the text ends in a quote and a brace, and the brace, 0x7D, is no
  // padding length from 1 to 8.
  return Base64::encode(good.substr(0, good.size() - 8));
}

// The cases fail at successive stages. Forty base64 characters are 30 bytes, not a whole number of
// 8-byte blocks; the cut at 64 bytes leaves whole blocks but loses the padding; later entries
// decipher well and then fail as JSON or by the type of one field. The last is never enciphered,
// so plain JSON gets the same checks.
INSTANTIATE_TEST_SUITE_P(
    BadFiles, UnreadableProfile,
    testing::Values(
        BadFile{"empty", ""},
        BadFile{"truncated", enciphered(kNewProfile).substr(0, 40)},
        BadFile{"truncated_at_a_block", Base64::encode(Base64::decode(enciphered(kNewProfile))->substr(0, 64))},
        BadFile{"not_base64", "this is not a profile at all"},
        BadFile{"wrong_padding", cipherWithBadPadding()},
        BadFile{"wrong_key", StringEncryption::EncryptDES(kNewProfile, "12345678")},
        BadFile{"garbage_after_deciphering", enciphered("\x01\x02 garbage \xff")},
        BadFile{"deciphers_to_broken_json", enciphered("{\"Level\":1,")},
        BadFile{"json_array", enciphered("[1000]")},
        BadFile{"string_for_number", enciphered("{\"gold\":\"lots\"}")},
        BadFile{"number_for_bool", enciphered("{\"RemoveAd\":1}")},
        BadFile{"fraction_for_int", enciphered("{\"Level\":2.5}")},
        BadFile{"null_string", enciphered("{\"Countdown\":null}")},
        BadFile{"weapon_list_of_strings", enciphered("{\"playerWeaponList\":[\"1000\"]}")},
        BadFile{"star_not_object", enciphered("{\"levelStar\":[3]}")},
        BadFile{"plain_json_of_wrong_type", "{\"Hit\":\"yes\"}"}),
    [](const testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

TEST_F(Profile, AFolderNamedDataIsMovedAside) {
  engine->system<Clock>().set({2024, 3, 9, 7, 5, 0});
  // A folder stands where the file belongs. It has to be moved whole, with its contents, before a
  // new profile can take the name.
  std::filesystem::create_directories(dataFile() / "inside");
  SaveManager* save = SaveManager::Get();
  EXPECT_EQ(decipheredFile(), kNewProfile);
  EXPECT_TRUE(std::filesystem::is_directory(dataDir / "Data.unreadable-2024-03-09_07-05-00" / "inside"));
  EXPECT_TRUE(save->canSave());
}

TEST_F(Profile, TwoUnreadableFilesInOneSecondAreBothKept) {
  engine->system<Clock>().set({2024, 3, 9, 7, 5, 0});
  writeFile("first");
  SaveManager* save = SaveManager::Get();
  // By now "first" has been moved aside and a new profile written; this overwrites that profile.
  // The clock has not moved, so the second file wants the same name and gets the suffix -2 instead
  // of replacing the first.
  writeFile("second");
  save->GetPlayinfo();
  EXPECT_EQ(Files::readText(dataDir / "Data.unreadable-2024-03-09_07-05-00"), "first");
  EXPECT_EQ(Files::readText(dataDir / "Data.unreadable-2024-03-09_07-05-00-2"), "second");
}

TEST_F(Profile, AnUncreatableDataFolderStillPlaysAndSaysSoOnce) {
  std::ofstream(dataDir / "file") << "x";
  // The path runs through an ordinary file, so the folder cannot be created whatever rights the
  // test runs with.
  engine->settings().set(Constant::kDataDirSetting, (dataDir / "file" / "wildscope").string());
  SaveManager* save = SaveManager::Get();
  EXPECT_EQ(save->PlayerInfo, PlayerInfo{});
  EXPECT_FALSE(save->canSave());
  save->PlayerInfo.gold = 5;
  EXPECT_FALSE(save->SetPlayerInfo());
  engine->applicationPause(true);
  // Failed writes must not disturb the profile in memory, or the session could not go on.
  EXPECT_EQ(save->PlayerInfo.gold, 5);
  // Both the explicit save and the pause fail, yet the player's log gets the message once.
  EXPECT_EQ(logLines("progress cannot be saved"), 1);
}

TEST_F(Profile, AFolderThatRefusesWritesKeepsTheOldProfileAndSaysSoOnce) {
  PlayerInfo stored;
  stored.gold = 700;
  writeFile(enciphered(stored.ToJson()));
  SaveManager* save = SaveManager::Get();
  EXPECT_EQ(save->PlayerInfo.gold, 700);
  // A folder that is not empty in the file's place refuses the rename, even for root.
  std::filesystem::rename(dataFile(), dataDir / "kept");
  // Renaming a file onto a folder fails, so this blocks the last step of a save after the
  // temporary file has been written.
  std::filesystem::create_directories(dataFile() / "x");
  save->PlayerInfo.gold = 800;
  EXPECT_FALSE(save->SetPlayerInfo());
  engine->applicationPause(true);
  engine->applicationQuit();
  EXPECT_EQ(logLines("progress cannot be saved"), 1);
  // No temporary file is left behind by the failed writes.
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dataDir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  // "Data" is the blocking folder and "kept" the renamed profile; any third name would be a
  // leftover temporary file.
  EXPECT_EQ(names, (std::vector<std::string>{"Data", "kept"}));
}

TEST_F(Profile, ALinkPlantedAtATemporaryNameIsNeverFollowed) {
  std::ofstream(dataDir / "outside") << "keep me";
  // Links wait at names a writer might use for its temporary file. Opening such a name without
  // care would write through the link and destroy "outside". They are laid before the first Get
  // because that call already saves.
  for (const char* name : {"Data.tmp", "Data.tmp-000000", "Data.tmp-XXXXXX"})
    std::filesystem::create_symlink(dataDir / "outside", dataDir / name);
  SaveManager* save = SaveManager::Get();
  save->PlayerInfo.gold = 42;
  ASSERT_TRUE(save->SetPlayerInfo());
  EXPECT_EQ(Files::readText(dataDir / "outside"), "keep me");
  EXPECT_EQ(PlayerInfo::FromJson(decipheredFile()).gold, 42);
  // symlink_status looks at the entry itself; plain status would follow a link and report its
  // target as a regular file.
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(dataFile())));
}

// Each stored field out of the game's range is brought back with one warning naming it.
struct Repair {
  const char* name;
  std::string json;
  std::string field;  // the warning names it
  // Checks the corrected profile, so a case can look at one field or at a whole list.
  std::function<bool(const PlayerInfo&)> repaired;
};

class ProfileRepair : public GameCoreFixture, public testing::WithParamInterface<Repair> {};

TEST_P(ProfileRepair, OnLoadWithOneWarning) {
  writeFile(enciphered(GetParam().json));
  const PlayerInfo& p = SaveManager::Get()->PlayerInfo;
  EXPECT_TRUE(GetParam().repaired(p)) << p.ToJson();
  // The field name and " was" are searched for as one text, so the warning has to give the exact
  // place, such as levelStar[0].Star.
  EXPECT_EQ(logLines(GetParam().field + " was"), 1);
  EXPECT_EQ(logLines(" was "), 1) << "only the one field is changed";
}

// Numbers outside their range go to the nearest limit: damage level 99 becomes 15 and gold below
// zero becomes 0. List entries that mean nothing are dropped, and a list left without weapons gets
// weapon 1000 back. When a level appears twice the better result wins: stars 1 and 3 for level 2
// leave one entry with 3, although the warning names the second entry.
INSTANTIATE_TEST_SUITE_P(
    OutOfRange, ProfileRepair,
    testing::Values(
        // The shipped table has 100 levels: winning the last one makes Level 101.
        Repair{"huge_level", "{\"Level\":2147483647}", "Level", [](auto& p) { return p.Level == 101; }},
        Repair{"negative_level", "{\"Level\":-5}", "Level", [](auto& p) { return p.Level == 1; }},
        Repair{"negative_gold", "{\"gold\":-2147483249}", "gold", [](auto& p) { return p.gold == 0; }},
        Repair{"damage_level", "{\"attributeDamage_Lv\":99}", "attributeDamage_Lv",
               [](auto& p) { return p.attributeDamage_Lv == 15; }},
        Repair{"reward_level", "{\"attributeRewared_Lv\":-1}", "attributeRewared_Lv",
               [](auto& p) { return p.attributeRewared_Lv == 0; }},
        Repair{"unknown_main_weapon", "{\"mainWeapon\":31337}", "mainWeapon",
               [](auto& p) { return p.mainWeapon == 1000; }},
        Repair{"unknown_owned_weapon", "{\"playerWeaponList\":[1000,31337,1002]}", "playerWeaponList[1]",
               [](auto& p) { return p.playerWeaponList == std::vector<int32_t>{1000, 1002}; }},
        Repair{"no_weapon_at_all", "{\"playerWeaponList\":[]}", "playerWeaponList",
               [](auto& p) { return p.playerWeaponList == std::vector<int32_t>{1000}; }},
        Repair{"star_of_no_level", "{\"levelStar\":[{\"Level\":1,\"Star\":2},{\"Level\":500,\"Star\":3}]}",
               "levelStar[1]", [](auto& p) { return p.levelStar == std::vector<LevelStar>{{1, 2}}; }},
        Repair{"too_many_stars", "{\"levelStar\":[{\"Level\":4,\"Star\":7}]}", "levelStar[0].Star",
               [](auto& p) { return p.levelStar == std::vector<LevelStar>{{4, 3}}; }},
        // Whole numbers past 32 bits are kept at the limit rather than refusing the profile.
        Repair{"gold_past_32_bits", "{\"gold\":4294967296}", "gold", [](auto& p) { return p.gold == 2147483647; }},
        Repair{"gold_written_3e9", "{\"gold\":3e9}", "gold", [](auto& p) { return p.gold == 2147483647; }},
        Repair{"weapon_twice", "{\"playerWeaponList\":[1000,1002,1000]}", "playerWeaponList[2]",
               [](auto& p) { return p.playerWeaponList == std::vector<int32_t>{1000, 1002}; }},
        Repair{"level_starred_twice", "{\"levelStar\":[{\"Level\":2,\"Star\":1},{\"Level\":2,\"Star\":3}]}",
               "levelStar[1]", [](auto& p) { return p.levelStar == std::vector<LevelStar>{{2, 3}}; }},
        Repair{"countdown_not_a_date", "{\"Countdown\":\"" + std::string(5000, '9') + "\"}", "Countdown",
               [](auto& p) { return p.Countdown.empty(); }}),
    [](const testing::TestParamInfo<Repair>& info) { return std::string(info.param.name); });

// Thousands of entries wrong the same way are said in one line each kind, with how many.
TEST_F(Profile, ManyEntriesCorrectedTheSameWayAreSaidOnce) {
  std::string weapons = "[1000";
  // Six bytes for each weapon make about 900000, and the stars add some 105000, which keeps the
  // file just below the limit of 1048576 bytes. Many more entries would have it refused for its
  // size before any correction.
  for (int i = 0; i < 150000; ++i) weapons += ",31337";
  std::string stars = "[";
  for (int i = 0; i < 5000; ++i) stars += std::string(i ? "," : "") + "{\"Level\":1,\"Star\":2}";
  writeFile("{\"playerWeaponList\":" + weapons + "],\"levelStar\":" + stars + "]}");
  const PlayerInfo& p = SaveManager::Get()->PlayerInfo;
  EXPECT_EQ(p.playerWeaponList, std::vector<int32_t>{1000});
  EXPECT_EQ(p.levelStar, (std::vector<LevelStar>{{1, 2}}));
  EXPECT_EQ(logLines("playerWeaponList: 150000 entries were not a weapon of the game"), 1);
  // The first of the 5000 equal entries is kept, so 4999 are counted as repeats.
  EXPECT_EQ(logLines("levelStar: 4999 entries were a level already in the list"), 1);
  EXPECT_EQ(logLines(dataFile().string() + ": "), 2) << "one line for each kind of correction";
}

// A plain profile close to the size limit loads; what is written from it loads at the next start.
TEST_F(Profile, WhatTheGameWritesItReadsBack) {
  std::string stars = "[";
  for (int i = 0; i < 36000; ++i) stars += std::string(i ? "," : "") + "{\"Level\":" + std::to_string(1 + i % 100) + ",\"Star\":3}";
  const std::string plain = "{\"gold\":9,\"levelStar\":" + stars + "]}";
  // Base64 grows data by a third, so a plain file over three quarters of the limit would pass the
  // limit if it were enciphered unchanged. This one has about 789000 bytes and would become some
  // 1052000.
  ASSERT_GT(plain.size(), IOhelper::kMaxProfileBytes * 3 / 4);
  ASSERT_LT(plain.size(), IOhelper::kMaxProfileBytes);
  writeFile(plain);
  SaveManager* save = SaveManager::Get();
  // The 36000 entries cover only levels 1 to 100. Merging the repeats is what makes the profile
  // small enough to be written again.
  EXPECT_EQ(save->PlayerInfo.levelStar.size(), 100u);
  ASSERT_TRUE(save->SetPlayerInfo());
  IOhelper::ReadResult again = IOhelper::GteData(dataDir);
  ASSERT_EQ(again.kind, IOhelper::ReadResult::Kind::Loaded) << again.problem;
  EXPECT_EQ(again.data.gold, 9);
  // The corrections were saved with the profile, so the second read finds nothing left to correct.
  EXPECT_TRUE(again.repairs.empty());

  // A profile grown in memory past what may be read back is not written over the good one.
  const std::string good = fileText();
  // This one field alone is as long as the whole limit, so the save must be refused before the
  // file on disk is touched.
  save->PlayerInfo.Countdown = std::string(IOhelper::kMaxProfileBytes, '1');
  EXPECT_FALSE(save->SetPlayerInfo());
  EXPECT_EQ(fileText(), good);
  EXPECT_NE(save->saveProblem().find("more than the 1048576"), std::string::npos) << save->saveProblem();
}

// A link at the profile's place is never read or written through: the link itself is kept aside
// and a new profile starts, as for any file the game cannot use.
TEST_F(Profile, ALinkAtTheProfileIsKeptAsideNotFollowed) {
  engine->system<Clock>().set({2024, 3, 9, 7, 5, 0});
  PlayerInfo elsewhere;
  elsewhere.gold = 555;
  std::ofstream(dataDir / "elsewhere", std::ios::binary) << enciphered(elsewhere.ToJson());
  struct Case {
    const char* name;
    std::filesystem::path target;
  };
  const Case cases[] = {{"to_a_profile", dataDir / "elsewhere"}, {"to_nothing", dataDir / "nowhere"}};
  // Counts the links handled so far. It chooses the suffix of the expected name and, once
  // increased, gives the number of log lines expected.
  int seen = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(dataFile());
    std::filesystem::create_symlink(c.target, dataFile());
    SaveManager* save = SaveManager::Get();
    // In the first round Get has already dealt with the link and this reads the new profile. In
    // the second round the manager exists, so this call is the one that meets the link.
    save->GetPlayinfo();
    EXPECT_EQ(save->PlayerInfo, PlayerInfo{});
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(dataFile())));
    EXPECT_EQ(decipheredFile(), kNewProfile);
    const std::filesystem::path aside =
        dataDir / (seen++ ? "Data.unreadable-2024-03-09_07-05-00-2" : "Data.unreadable-2024-03-09_07-05-00");
    // Reads the link's own text, which works for the target that does not exist as well.
    EXPECT_EQ(std::filesystem::read_symlink(aside), c.target);
    EXPECT_EQ(logLines("a link, not a file"), seen);
  }
  EXPECT_EQ(Files::readText(dataDir / "elsewhere"), enciphered(elsewhere.ToJson())) << "written through the link";
}

TEST_F(Profile, AWonRewardNotYetCollectedIsInEveryWriteAndCreditedOnce) {
  SaveManager* save = SaveManager::Get();
  save->PlayerInfo.gold = 100;
  // A held reward is added to what is written but not to the gold in memory: the file says 100 +
  // 400 = 500 while the profile still shows 100.
  save->HoldReward(400);
  ASSERT_TRUE(save->SetPlayerInfo());
  EXPECT_EQ(PlayerInfo::FromJson(decipheredFile()).gold, 500) << "a quit now keeps the reward";
  EXPECT_EQ(save->PlayerInfo.gold, 100);
  save->CollectReward(800);  // doubled on the panel
  // The collected amount takes the place of the held one: 100 + 800 = 900, not 1300.
  EXPECT_EQ(save->PlayerInfo.gold, 900);
  EXPECT_EQ(PlayerInfo::FromJson(decipheredFile()).gold, 900);
  // Saving once more shows that nothing is still held; a reward left in place would raise the file
  // above 900.
  save->SetPlayerInfo();
  EXPECT_EQ(PlayerInfo::FromJson(decipheredFile()).gold, 900);
}

TEST_F(Profile, FilesTheGameCannotUseAreSetAsideWithoutBlockingOrCrashing) {
  struct Case {
    const char* name;
    std::function<void()> make;
    std::string problem;
  };
  // Opening a fifo for reading normally waits for a writer, so a loader that did not check the
  // kind of file first would hang here. The 100000 nested brackets would exhaust the stack of a
  // parser that recurses without a depth limit. The huge file is one byte over the size limit.
  const Case cases[] = {
      {"fifo", [&] { ASSERT_EQ(::mkfifo(dataFile().c_str(), 0644), 0); }, "not a file"},
      {"deep", [&] { writeFile(enciphered(std::string(100000, '[') + std::string(100000, ']'))); }, "nested deeper"},
      {"deep_plain", [&] { writeFile(std::string(100000, '{')); }, "nested deeper"},
      {"huge", [&] { writeFile(std::string(IOhelper::kMaxProfileBytes + 1, 'A')); }, "bytes such a file may have"},
      {"another_key", [&] { writeFile(StringEncryption::EncryptDES(kNewProfile, "12345678")); },
       "could not be deciphered with the current key"},
  };
  SaveManager* save = SaveManager::Get();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(dataFile());
    // Two cases share the text "nested deeper", so the count is compared with its value before the
    // case, not with zero.
    const int saidBefore = logLines(c.problem);
    c.make();
    save->GetPlayinfo();
    EXPECT_EQ(save->PlayerInfo, PlayerInfo{});
    EXPECT_EQ(logLines(c.problem), saidBefore + 1);
    EXPECT_EQ(decipheredFile(), kNewProfile);
  }
}

// A child that saves over and over is killed at random moments: the file is always a whole
// profile, the one before or the one being written.
TEST_F(Profile, AKillWhileSavingLeavesTheOldOrTheNewProfile) {
  PlayerInfo small, large;
  small.gold = 1;
  large.gold = 2;
  // The long star list makes one of the two profiles much larger, so a mixture or a cut-off write
  // would show as a file that does not load.
  for (int i = 0; i < 2000; ++i) large.levelStar.emplace_back(i % 100 + 1, 3);
  // A whole profile must exist before the first round, since the child may be killed before it
  // finishes any write.
  ASSERT_TRUE(IOhelper::SetData(dataDir, small));
  // A fixed seed repeats the same series of delays in each run, though where a kill lands still
  // depends on timing.
  std::mt19937 random(20261224);
  for (int round = 0; round < 50; ++round) {
    pid_t child = fork();
    if (child == 0) {
      // The child never leaves this loop, so it cannot return into the test runner; only the kill
      // below ends it. It writes large first, then alternates.
      for (int i = 0;; ++i) IOhelper::SetData(dataDir, i % 2 ? small : large);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
    kill(child, SIGKILL);
    // Waiting until the child is gone ensures that nobody is still writing when the file is read.
    waitpid(child, nullptr, 0);
    IOhelper::ReadResult read = IOhelper::GteData(dataDir);
    ASSERT_EQ(read.kind, IOhelper::ReadResult::Kind::Loaded) << "round " << round << ": " << read.problem;
    ASSERT_TRUE(read.data.gold == 1 || read.data.gold == 2);
  }
}

TEST(PlayerGold, SaturatesAtBothEnds) {
  PlayerInfo p;
  p.gold = 2147483647;
  p.CreditGold(400);
  EXPECT_EQ(p.gold, 2147483647);
  // The amount is wider than 32 bits, so it must not be narrowed before the sum. The lower end is
  // 0, not the smallest integer: a profile never owes gold.
  p.CreditGold(-5000000000LL);
  EXPECT_EQ(p.gold, 0);
}

TEST_F(Profile, AsideNamesAlreadyTakenAreSkipped) {
  engine->system<Clock>().set({2024, 3, 9, 7, 5, 0});
  writeFile("not a profile");
  // Folders occupy the plain name and the one with -2. The search has to go on to -3, as renaming
  // onto either would fail or lose what is there.
  std::filesystem::create_directories(dataDir / "Data.unreadable-2024-03-09_07-05-00");
  std::filesystem::create_directories(dataDir / "Data.unreadable-2024-03-09_07-05-00-2");
  SaveManager* save = SaveManager::Get();
  EXPECT_EQ(Files::readText(dataDir / "Data.unreadable-2024-03-09_07-05-00-3"), "not a profile");
  EXPECT_EQ(decipheredFile(), kNewProfile);
  EXPECT_TRUE(save->canSave());
}

TEST_F(Profile, DataInitializeWritesANewProfileAtOnce) {
  SaveManager* save = SaveManager::Get();
  save->PlayerInfo.gold = 5000;
  save->PlayerInfo.Level = 40;
  // No save is called after this, so the file checked below was written by the reset itself.
  save->DataInitialize();
  EXPECT_EQ(save->PlayerInfo, PlayerInfo{});
  EXPECT_EQ(decipheredFile(), kNewProfile);
}

TEST_F(Profile, TheInstanceGoesWithItsObject) {
  Ref<SaveManager> old(SaveManager::Get());
  engine->destroy(&old->gameObject());
  // Destruction happens during a frame; until then the old object is only marked, and the
  // reference would still hold.
  frames(1);
  EXPECT_FALSE(old);
  SaveManager* again = SaveManager::Get();
  ASSERT_NE(again, nullptr);
  // Get must build a new manager and not hand back the one that was destroyed.
  EXPECT_FALSE(again->gameObject().isDestroyPending());
}

}  // namespace
}  // namespace ws
