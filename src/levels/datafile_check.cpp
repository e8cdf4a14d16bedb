#include "levels/datafile_check.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "levels/vocabulary.h"

namespace lv {

namespace {

constexpr std::int64_t kMaxCount = 32767;
constexpr int kMaxKillsPerLevel = 500;  // no level spawns more enemies
constexpr std::size_t kMaxChatterFindings = 5;
constexpr std::size_t kMaxFindings = 1000;
constexpr std::int64_t kRecordMargin = 1 << 20;

struct Region {
  std::int64_t first;
  std::int64_t last;
  bool Overlaps(std::int64_t a, std::int64_t b) const { return a <= last && b >= first; }
};

class Checker {
 public:
  explicit Checker(const std::vector<std::uint8_t>& bytes) : reader_(bytes) {}

  CheckedFile Run() {
    header_ = reader_.Header();
    if (reader_.Size() < 7 || header_.magic != kGameFileMagic) {
      Error(1, "the file does not begin with \"QXGAME \": the game refuses it");
      return std::move(out_);
    }
    out_.content.reserved = header_.reserved;
    regions_.push_back({1, kHeaderSize});
    CheckExclusionList();
    WalkLevels();
    AddDroppedCount();
    return std::move(out_);
  }

 private:
  void Error(std::int64_t position, std::string message) { Add(true, position, std::move(message)); }
  void Warning(std::int64_t position, std::string message) { Add(false, position, std::move(message)); }
  // A hostile file could produce findings without end: past a limit only their number is kept.
  void Add(bool error, std::int64_t position, std::string message) {
    if (out_.findings.size() < kMaxFindings) {
      out_.findings.push_back({error, position, std::move(message)});
    } else {
      ++dropped_;
      droppedError_ = droppedError_ || error;
    }
  }
  void AddDroppedCount() {
    if (dropped_ > 0) {
      out_.findings.push_back({droppedError_, 0, "... and " + std::to_string(dropped_) + " more findings"});
    }
  }
  bool Inside(std::int64_t first, std::int64_t last) const {
    return first >= 1 && last <= reader_.Size() && first <= last + 1;
  }

  void CheckExclusionList() {
    const std::int64_t pos = header_.exclusionListPos;
    const std::int64_t count = header_.exclusionCount;
    if (count < 1 || count > kMaxCount) {
      Error(20, "exclusion count " + std::to_string(count) + " is outside 1..32767");
    }
    const std::int64_t wanted = std::clamp<std::int64_t>(count, 0, kMaxCount);
    const std::int64_t last = pos + 4 * wanted - 1;
    if (!Inside(pos, last) || pos <= kHeaderSize) {
      Error(16, "exclusion list at " + std::to_string(pos) + " with " + std::to_string(wanted) +
                    " entries does not lie inside the file after the header");
    }
    if (pos >= 1 && wanted > 0) regions_.push_back({pos, last});
    std::set<std::int32_t> entries;
    for (std::int64_t i = 0; i < wanted && pos >= 1 && pos + 4 * i + 3 <= reader_.Size(); ++i) {
      const std::int32_t entry = reader_.Int32(pos + 4 * i);
      if (entry == 0) Error(pos + 4 * i, "exclusion entry 0 forbids every opening of the radio chatter");
      out_.content.exclusionList.push_back(entry);
      entries.insert(entry);
    }
    std::size_t stuck = 0;
    CheckChatterStep(entries, 0, 0, 0, stuck);
    if (stuck > kMaxChatterFindings) {
      Error(pos, "... and " + std::to_string(stuck - kMaxChatterFindings) + " more stuck chatter paths");
    }
  }

  // Walks every conversation the exclusion list allows and reports each point where a step has
  // no allowed line left: the game's draw would never end there.
  void CheckChatterStep(const std::set<std::int32_t>& entries, int step, std::int32_t pathCode, int prev,
                        std::size_t& stuck) {
    if (step == kChatterSteps) return;
    bool any = false;
    for (int c = 1; c <= kChatterChoiceCounts[static_cast<std::size_t>(step)]; ++c) {
      const std::int32_t candidate = ChatterPathCode(pathCode, step, c);
      const std::int32_t pair = ChatterPairCode(step, prev, c);
      if (entries.count(candidate) != 0 || entries.count(pair) != 0) continue;
      any = true;
      CheckChatterStep(entries, step + 1, candidate, c, stuck);
    }
    if (!any && ++stuck <= kMaxChatterFindings) {
      Error(header_.exclusionListPos, "radio chatter step " + std::to_string(step) + " after path code " +
                                          std::to_string(pathCode) + " has no allowed line");
    }
  }

  void WalkLevels() {
    if (header_.levelTablePos <= kHeaderSize) {
      Error(8, "level table position " + std::to_string(header_.levelTablePos) + " is not after the header");
      return;
    }
    std::int64_t level = 1;
    while (true) {
      const std::int64_t entryPos = header_.levelTablePos + kLevelEntrySize * (level - 1);
      const std::int64_t entryLast = entryPos + kLevelEntrySize - 1;
      const bool stray = !Inside(entryPos, entryLast) ||
                         std::any_of(regions_.begin(), regions_.end(),
                                     [&](const Region& r) { return r.Overlaps(entryPos, entryLast); });
      if (stray && level == 1) {
        Error(8, "level 1's table entry at " + std::to_string(entryPos) +
                     " does not lie inside the file clear of the header and the exclusion list");
        return;
      }
      if (stray) {
        Warning(entryPos, "the end of level " + std::to_string(lastLevel_) + " leads to level " +
                              std::to_string(level) + ", whose table entry is stray bytes");
        return;
      }
      // A level skipped over (two level ends in one pass) keeps its place in the table as it stands.
      for (std::int64_t skipped = static_cast<std::int64_t>(out_.content.levels.size()) + 1; skipped < level;
           ++skipped) {
        const std::int64_t skippedPos = header_.levelTablePos + kLevelEntrySize * (skipped - 1);
        if (!TakeFromBudget(skippedPos)) return;
        out_.content.levels.push_back(ReadRecords(skippedPos));
      }
      if (!TakeFromBudget(entryPos)) return;
      out_.content.levels.emplace_back();
      const int ends = CheckLevel(level, entryPos);
      regions_.push_back({entryPos, entryLast});
      if (ends == 0) return;
      lastLevel_ = level;
      level += ends;
      if (level > kMaxCount) {
        Error(entryPos, "the level number would pass 32767");
        return;
      }
    }
  }

  std::vector<ScriptRecord> ReadRecords(std::int64_t entryPos) const {
    const std::int64_t first = FirstRecordPosition(reader_.Level(entryPos), entryPos);
    std::vector<ScriptRecord> records;
    const std::int64_t count = RecordCountAt(entryPos);
    for (std::int64_t i = 0; i < count; ++i) records.push_back(reader_.Record(first + kScriptRecordSize * i));
    return records;
  }

  // How many records the game reads for the level whose table entry is at entryPos.
  std::int64_t RecordCountAt(std::int64_t entryPos) const {
    if (entryPos < 1) return 0;
    const LevelEntry entry = reader_.Level(entryPos);
    return ReadableRecordCount(entry.recordCount, FirstRecordPosition(entry, entryPos), reader_.Size());
  }

  // Levels may share their records, so a small hostile file can name far more records than it
  // holds. Reading back stops once the levels read hold more than the file's own records plus a
  // generous margin.
  bool TakeFromBudget(std::int64_t entryPos) {
    const std::int64_t budget = kRecordMargin + reader_.Size() / kScriptRecordSize;
    recordsRead_ += RecordCountAt(entryPos);
    if (recordsRead_ <= budget) return true;
    // Always reported, past the limit on findings too: it says why the check ends early.
    out_.findings.push_back({true, entryPos,
                             "the levels read so far name more than " + std::to_string(budget) +
                                 " records in all, far more than the file holds: the check stops here"});
    return false;
  }

  // Checks one level and returns how many levels its end moves on (0: it cannot end).
  int CheckLevel(std::int64_t level, std::int64_t entryPos) {
    const LevelEntry entry = reader_.Level(entryPos);
    const std::string name = "level " + std::to_string(level);
    if (entry.recordCount > kMaxCount) {
      Error(entryPos + 4, name + ": record count " + std::to_string(entry.recordCount) + " is above 32767");
    }
    const std::int64_t first = FirstRecordPosition(entry, entryPos);
    const std::int64_t wanted = std::clamp<std::int64_t>(entry.recordCount, 0, kMaxCount);
    if (wanted > 0 && entry.firstRecordPos < 1) {
      Error(entryPos,
            name + ": first record position " + std::to_string(entry.firstRecordPos) + " is below 1");
    } else if (wanted > 0 &&
               (!Inside(first, first + kScriptRecordSize * wanted - 1) || first <= kHeaderSize)) {
      Error(entryPos, name + ": its " + std::to_string(wanted) + " records at " + std::to_string(first) +
                          " do not lie inside the file after the header");
    }
    const std::int64_t count = RecordCountAt(entryPos);
    if (count > 0) regions_.push_back({first, first + kScriptRecordSize * count - 1});

    std::vector<ScriptRecord>& records = out_.content.levels[static_cast<std::size_t>(level - 1)];
    std::vector<std::int64_t> killPositions;
    int initEnds = 0;
    for (std::int64_t i = 0; i < count; ++i) {
      const std::int64_t pos = first + kScriptRecordSize * i;
      const ScriptRecord r = reader_.Record(pos);
      records.push_back(r);
      CheckRecord(name, pos, r);
      if (r.listKind == kInitInstruction && r.opcode == kOpNextLevel) ++initEnds;
      if (r.listKind == kKillInstruction) killPositions.push_back(pos);
    }
    if (initEnds > 0) return initEnds;
    return SimulateKills(name, records, killPositions);
  }

  void CheckRecord(const std::string& name, std::int64_t pos, const ScriptRecord& r) {
    if (r.listKind != kInitInstruction && r.listKind != kKillInstruction) {
      Warning(pos,
              name + ": record kind " + std::to_string(r.listKind) + " is neither init (11) nor kill (12)");
      return;
    }
    if (r.opcode != kOpSet && r.opcode != kOpNextLevel) {
      Warning(pos + 5,
              name + ": opcode " + std::to_string(r.opcode) + " only shows \"Unknown instruction #\"");
      return;
    }
    if (r.opcode != kOpSet) return;
    const int v = r.variable;
    if ((v == kVarUnused16Bit || v == kVarKillCount || v == kVarEnemyKinds || v == kVarLives) &&
        !std::in_range<std::int16_t>(r.value)) {
      Error(pos + 7, name + ": value " + std::to_string(r.value) + " of variable " + std::to_string(v) +
                         " does not fit 16 bits");
    } else if (v == kVarEnemyKinds && (r.value < 1 || r.value > 5)) {
      Warning(pos + 7, name + ": enemy kinds " + std::to_string(r.value) + " is outside 1..5");
    }
    // The level start sets both after its init instructions have run.
    if (r.listKind == kInitInstruction && (v == kVarKillCount || v == kVarTripleShot)) {
      Warning(pos + 6, name + ": an init instruction setting " +
                           std::string(v == kVarKillCount ? "the kill count (12)" : "the triple shot (15)") +
                           " is undone by the level start");
    }
  }

  // Kills from a level start follow one another in a fixed way: runs the kill passes the level's
  // enemies allow and reports the triggers none of them reaches. Returns the levels the end moves on.
  int SimulateKills(const std::string& name, const std::vector<ScriptRecord>& records,
                    const std::vector<std::int64_t>& killPositions) {
    std::vector<const ScriptRecord*> kills;
    std::map<std::int32_t, std::vector<std::size_t>> byTrigger;  // kill entries in file order per trigger
    for (const ScriptRecord& r : records) {
      if (r.listKind != kKillInstruction) continue;
      byTrigger[r.trigger].push_back(kills.size());
      kills.push_back(&r);
    }
    std::vector<bool> reached(kills.size(), false);
    std::int64_t killCount = 0;
    int ends = 0;
    for (int pass = 0; pass < kMaxKillsPerLevel && ends == 0; ++pass) {
      if (++killCount > kMaxCount) {
        Error(killPositions.empty() ? 0 : killPositions.front(),
              name + ": the kill count is driven past 32767");
        break;
      }
      // The next entry in file order whose trigger equals the count as it stands now.
      for (std::size_t from = 0;;) {
        const auto list = byTrigger.find(static_cast<std::int32_t>(killCount));
        if (list == byTrigger.end()) break;
        const auto next = std::lower_bound(list->second.begin(), list->second.end(), from);
        if (next == list->second.end()) break;
        const ScriptRecord& r = *kills[*next];
        reached[*next] = true;
        from = *next + 1;
        if (r.opcode == kOpNextLevel) ++ends;
        if (r.opcode == kOpSet && r.variable == kVarKillCount && std::in_range<std::int16_t>(r.value))
          killCount = r.value;
      }
    }
    for (std::size_t i = 0; i < kills.size(); ++i) {
      if (!reached[i]) {
        Warning(killPositions[i] + 1, name + ": kill trigger " + std::to_string(kills[i]->trigger) +
                                          " is never reached counting from the level start");
      }
    }
    return ends;
  }

  ByteReader reader_;
  GameFileHeader header_;
  std::vector<Region> regions_;
  std::int64_t lastLevel_ = 0;
  std::size_t dropped_ = 0;
  std::int64_t recordsRead_ = 0;
  bool droppedError_ = false;
  CheckedFile out_;
};

}  // namespace

bool CheckedFile::HasErrors() const {
  return std::any_of(findings.begin(), findings.end(), [](const Finding& f) { return f.error; });
}

CheckedFile CheckDataFile(const std::vector<std::uint8_t>& bytes) { return Checker(bytes).Run(); }

std::string FindingText(const Finding& finding) {
  return std::string(finding.error ? "error" : "warning") + " at byte " + std::to_string(finding.position) +
         ": " + finding.message;
}

}  // namespace lv
