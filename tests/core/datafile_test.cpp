#include "levels/datafile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "game/game_file.h"
#include "support/data_file_builder.h"
#include "support/test_game.h"

namespace lv {
namespace {

using test::Init;
using test::Kill;
using test::KillNextLevel;
using test::Record;
using Bytes = std::vector<std::uint8_t>;

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

Bytes WithHeaderInts(Bytes bytes, std::int32_t reserved) {
  PutInt32(bytes, 8, 24);
  PutInt32(bytes, 12, reserved);
  PutInt32(bytes, 16, 40);
  PutInt32(bytes, 20, 1);
  return bytes;
}

// What the header check does with a file.
struct HeaderCase {
  const char* name;
  std::optional<Bytes> file;  // nullopt: nothing can be read at the path
  const char* unreadable;     // why nothing can be read (nullptr: the file is missing)
  const char* failure;        // on standard error after the file's path; nullptr: accepted
  const char* boxLine;        // the box's second line, before the file's path
};

// Runs the header check and expects it to pass, or to end the program with "Corrupt game file!"
// and the cause and path as the box's second line, after reporting the failure on stderr.
void ExpectHeaderCheck(const HeaderCase& c) {
  test::TestGame t;
  const std::string path = DataFilePath(t.g, "arcade.dat");
  if (c.file) t.SetDataFile(*c.file);
  if (c.unreadable != nullptr) t.files.unreadable[path] = c.unreadable;
  EXPECT_EQ(ReadGameFileHeader(t.g, "arcade.dat"), c.failure == nullptr);
  if (c.failure == nullptr) {
    EXPECT_TRUE(t.services.messages.empty());
    EXPECT_EQ(t.services.ends, 0);
    EXPECT_TRUE(t.services.failures.empty());
    EXPECT_EQ(t.g.script.header.magic, "QXGAME ");
  } else {
    EXPECT_EQ(t.services.messages,
              std::vector<std::string>{"Corrupt game file!\n" + std::string(c.boxLine) + ": " + path});
    EXPECT_EQ(t.services.ends, 1);
    EXPECT_EQ(t.services.failures, std::vector<std::string>{path + ": " + c.failure});
    EXPECT_TRUE(t.g.ended);
  }
}

TEST(ReadGameFileHeader, AcceptsOnlyTheExactMagicAndSaysWhyItRefusesAFile) {
  constexpr char kWrongMagic[] = "wrong header: it does not begin with \"QXGAME \"";
  constexpr char kWrongHeader[] = "The file has the wrong header";
  const HeaderCase cases[] = {
      {"missing file", std::nullopt, nullptr, "missing", "The file is missing"},
      {"a folder in its place", std::nullopt, "not a file", "not a file",
       "The file cannot be read (not a file)"},
      {"no permission", std::nullopt, "cannot be read (no permission?)", "cannot be read (no permission?)",
       "The file cannot be read (no permission?)"},
      {"a failing disk", std::nullopt, "cannot be read: Input/output error",
       "cannot be read: Input/output error", "The file cannot be read (Input/output error)"},
      {"empty file", Bytes{}, nullptr, "wrong header: 0 bytes, too short to begin with \"QXGAME \"",
       "The file is too short (0 bytes)"},
      {"six bytes", Text("QXGAME"), nullptr, "wrong header: 6 bytes, too short to begin with \"QXGAME \"",
       "The file is too short (6 bytes)"},
      {"letter case", WithHeaderInts(Text("QxGAME "), 0), nullptr, kWrongMagic, kWrongHeader},
      {"seventh byte not a blank", WithHeaderInts(Text("QXGAME_"), 0), nullptr, kWrongMagic, kWrongHeader},
      {"seventh byte zero", WithHeaderInts(Text(std::string("QXGAME\0", 7)), 0), nullptr, kWrongMagic,
       kWrongHeader},
      {"seven bytes", Text("QXGAME "), nullptr, nullptr, nullptr},
      {"any reserved value", WithHeaderInts(Text("QXGAME "), -123456789), nullptr, nullptr, nullptr},
  };
  for (const HeaderCase& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectHeaderCheck(c);
  }
}

TEST(ReadGameFileHeader, ReadsMissingHeaderBytesAsZero) {
  test::TestGame t;
  Bytes bytes = WithHeaderInts(Text("QXGAME "), 77);
  PutInt32(bytes, 20, 0x01020304);
  bytes.resize(22);  // the last byte of exclusionCount is missing
  t.SetDataFile(bytes);
  ASSERT_TRUE(ReadGameFileHeader(t.g, "arcade.dat"));
  const GameFileHeader& h = t.g.script.header;
  EXPECT_EQ(h.levelTablePos, 24);
  EXPECT_EQ(h.reserved, 77);
  EXPECT_EQ(h.exclusionListPos, 40);
  EXPECT_EQ(h.exclusionCount, 0x00020304);
}

// A data file named in the services (the game's --data) stands in for the program folder's
// arcade.dat at every reading: the header and each level's script, and it is the file a refusal
// names.
TEST(ReadGameFileHeader, ADataFileOfOnesOwnStandsInForTheProgramFolders) {
  const std::string mine = "/home/designer/levels/mine.dat";
  test::TestGame t;
  t.rng.SetFallback(0.5);
  t.g.services.gameDataFile = mine;
  t.files.files[mine] =
      test::CompiledLevels("level 1\ninit lives 7\nkill 1 next-level\nlevel 2\nexclude 7\n");
  t.Start();  // the program folder holds the default levels
  EXPECT_TRUE(t.services.messages.empty());
  EXPECT_EQ(t.g.w.players[0].lives, 7);
  EXPECT_EQ(t.g.script.killList, std::vector<ScriptRecord>{KillNextLevel(1)});

  test::TestGame missing;
  missing.rng.SetFallback(0.5);
  missing.g.services.gameDataFile = mine;
  missing.Start();
  EXPECT_EQ(missing.services.failures, std::vector<std::string>{mine + ": missing"});
  EXPECT_EQ(missing.services.messages,
            std::vector<std::string>{"Corrupt game file!\nThe file is missing: " + mine});
}

// A game whose header has been read from `bytes`, at level `level`.
struct Loaded {
  Loaded(const Bytes& bytes, int level) {
    t.SetDataFile(bytes);
    EXPECT_TRUE(ReadGameFileHeader(t.g, "arcade.dat"));
    Load(level);
  }
  void Load(int level) {
    t.g.w.levelNumber = static_cast<std::int16_t>(level);
    LoadLevelScript(t.g);
  }
  const std::vector<ScriptRecord>& initList() const { return t.g.script.initList; }
  const std::vector<ScriptRecord>& killList() const { return t.g.script.killList; }
  test::TestGame t;
};

// On disk only a regular file is a data file: a folder or a device in its place reads as missing,
// so the game start refuses it with its message instead of failing inside the stream.
TEST(DiskFiles, ReadsRegularFilesWholeAndNothingElse) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(::testing::TempDir()) / "lv_disk_files";
  fs::remove_all(folder);
  fs::create_directories(folder / "arcade.dat");
  Bytes big(70000);
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 7);
  std::ofstream((folder / "big.bin").string(), std::ios::binary)
      .write(reinterpret_cast<const char*>(big.data()), static_cast<std::streamsize>(big.size()));

  DiskFiles disk;
  EXPECT_EQ(disk.ReadAll((folder / "big.bin").string()), big);
  EXPECT_EQ(disk.Size((folder / "big.bin").string()), 70000);
  for (const fs::path& notData : {folder / "arcade.dat", folder / "missing", fs::path("/dev/zero")}) {
    EXPECT_EQ(disk.ReadAll(notData.string()), std::nullopt) << notData;
    EXPECT_EQ(disk.Size(notData.string()), std::nullopt) << notData;
  }
  EXPECT_EQ(disk.WhyUnreadable((folder / "arcade.dat").string()), "not a file");
  EXPECT_EQ(disk.WhyUnreadable((folder / "missing").string()), "missing");

  test::TestGame t;
  t.defaultDataFile = false;
  t.g.services.files = &disk;
  t.g.services.programFolder = folder.string();
  t.Start();
  EXPECT_EQ(t.services.messages,
            std::vector<std::string>{"Corrupt game file!\nThe file cannot be read (not a file): " +
                                     (folder / "arcade.dat").string()});
  EXPECT_EQ(t.services.failures, std::vector<std::string>{(folder / "arcade.dat").string() + ": not a file"});
  EXPECT_TRUE(t.g.ended);
  fs::remove_all(folder);
}

TEST(LoadLevelScript, FilesRecordsByKindInFileOrderAndDropsOtherKinds) {
  const ScriptRecord init = Record(11, 99, 0, 14, 2);  // an init record keeps its unused trigger
  const ScriptRecord killA = Kill(10, kVarTripleShot, 1);
  const ScriptRecord killB = KillNextLevel(25);
  const Bytes file = test::DataFileBuilder()
                         .Level({killA, Record(0, 1, 0, 13, 1), init, Record(13, 1, 0, 13, 1), killB})
                         .Build();
  Loaded l(file, 1);
  EXPECT_EQ(l.initList(), std::vector<ScriptRecord>{init});
  EXPECT_EQ(l.killList(), (std::vector<ScriptRecord>{killA, killB}));
}

TEST(LoadLevelScript, ReplacesTheListsOfTheLevelBefore) {
  const Bytes file = test::DataFileBuilder()
                         .Level({Init(kVarLives, 3), KillNextLevel(5)})
                         .Level({})
                         .Level({Kill(3, kVarEnemyFire, 1)})
                         .Build();
  Loaded l(file, 1);
  ASSERT_EQ(l.initList().size(), 1u);
  l.Load(2);
  EXPECT_TRUE(l.initList().empty());
  EXPECT_TRUE(l.killList().empty());
  l.Load(3);
  EXPECT_EQ(l.killList().size(), 1u);
  l.Load(40);  // entry past the end of the file
  EXPECT_TRUE(l.killList().empty());
  l.t.files.files.clear();  // the file has gone: nothing to load, nothing left over
  l.Load(3);
  EXPECT_TRUE(l.killList().empty());
}

TEST(LoadLevelScript, FirstPositionBelowOneReadsOnAfterTheEntry) {
  Bytes file = test::DataFileBuilder().Level({KillNextLevel(5)}).Level({KillNextLevel(6)}).Build();
  PutInt32(file, 24, 0);  // level 1: first record position 0, one record
  const ScriptRecord stray = Kill(7, kVarEnemyFire, 1);
  PutByte(file, 32, stray.listKind);  // the record now read from level 2's entry onward
  PutInt32(file, 33, stray.trigger);
  PutByte(file, 37, stray.opcode);
  PutByte(file, 38, stray.variable);
  PutInt32(file, 39, stray.value);
  Loaded l(file, 1);
  EXPECT_EQ(l.killList(), std::vector<ScriptRecord>{stray});
}

TEST(LoadLevelScript, StopsAtTheEndOfTheFile) {
  struct Case {
    std::int32_t recordCount;
    std::size_t filed;
  };
  // Two whole records and four bytes of a third lie in the file.
  for (const Case c : {Case{2, 2}, Case{3, 2}, Case{40000, 2}, Case{1, 1}, Case{0, 0}, Case{-1, 0}}) {
    Bytes file = test::DataFileBuilder()
                     .Level({Kill(1, 13, 1), Kill(2, 13, 0), Kill(3, 13, 1)})
                     .Exclusions({})
                     .Build();
    file.resize(file.size() - 7);
    PutInt32(file, 28, c.recordCount);
    Loaded l(file, 1);
    EXPECT_EQ(l.killList().size(), c.filed) << "recordCount " << c.recordCount;
  }
}

// The rules play a level whose table entry or records lie beyond the end of the file with what is
// there; one line on stderr names the file, its size and the level.
TEST(LoadLevelScript, SaysWhenALevelLiesBeyondTheEndOfTheFile) {
  // Table entries 24..39, level 1's records 40..61, level 2's 62..83, the exclusion list 84..87.
  const Bytes whole = test::DataFileBuilder()
                          .Level({Init(kVarLives, 3), KillNextLevel(5)})
                          .Level({Kill(1, kVarEnemyFire, 1), Kill(2, kVarEnemyFire, 0)})
                          .Build();
  ASSERT_EQ(whole.size(), 87u);
  struct Case {
    std::size_t size;
    int level;
    std::size_t filed;
    const char* note;  // after "PATH (SIZE bytes) "; nullptr: none
  };
  const Case cases[] = {
      {87, 1, 2, nullptr},
      {87, 2, 2, nullptr},
      {83, 2, 2, nullptr},  // the exclusion list is not the level's
      {23, 1, 0, "ends before level 1's table entry: the level plays with no instructions and never ends"},
      {35, 2, 0, "ends inside level 2's table entry: its missing bytes read as 0"},
      {39, 1, 0, "cuts level 1's records short: 2 are listed, the level plays the 0 that lie in the file"},
      {80, 2, 1, "cuts level 2's records short: 2 are listed, the level plays the 1 that lie in the file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " of " + std::to_string(c.size) + " bytes");
    Loaded l(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(c.size)), c.level);
    EXPECT_EQ(l.initList().size() + l.killList().size(), c.filed);
    const std::string file = DataFilePath(l.t.g, "arcade.dat") + " (" + std::to_string(c.size) + " bytes) ";
    EXPECT_EQ(l.t.services.notes,
              c.note == nullptr ? std::vector<std::string>{} : std::vector<std::string>{file + c.note});
    EXPECT_TRUE(l.t.services.failures.empty());
    EXPECT_FALSE(l.t.g.ended);
  }
}

TEST(LoadLevelScript, NegativeOrHugeTablePositionsLoadNothing) {
  for (const std::int32_t tablePos : {0, -8, 2147483647}) {
    Bytes file = test::DataFileBuilder().Level({KillNextLevel(5)}).Build();
    PutInt32(file, 8, tablePos);
    Loaded l(file, 1);
    EXPECT_TRUE(l.killList().empty()) << "levelTablePos " << tablePos;
  }
}

TEST(LoadLevelScript, AnyDamagedByteIsReadWithoutHarm) {
  const Bytes base = test::DataFileBuilder()
                         .Level({Init(kVarLives, 3), KillNextLevel(5)})
                         .Level({Kill(2, kVarEnemyFire, 1)})
                         .Build();
  for (std::size_t at = 7; at < base.size(); ++at) {
    for (const std::uint8_t value : {0x00, 0x01, 0x80, 0xFF}) {
      Bytes bytes = base;
      bytes[at] = value;
      for (const int level : {1, 2, 3}) {
        Loaded l(bytes, level);
        EXPECT_LE(l.initList().size() + l.killList().size(), bytes.size() / kScriptRecordSize)
            << "byte " << at + 1 << " level " << level;
      }
    }
  }
}

}  // namespace
}  // namespace lv
