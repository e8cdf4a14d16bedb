#include "levels/datafile_check.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "levels/kill_triggers.h"
#include "levels/terminal_text.h"
#include "levels/vocabulary.h"

namespace lv {

namespace {

constexpr std::int64_t kMaxCount = 32767;
constexpr int kMaxKillsPerLevel = 500;  // no level spawns more enemies
constexpr std::size_t kMaxChatterFindings = 5;
constexpr std::size_t kMaxFindings = 1000;
constexpr std::int64_t kRecordMargin = 1 << 20;

// A run of bytes the game reads as one part of the file.
struct Region {
  std::int64_t first;
  std::int64_t last;
  std::string what;  // "the header", "level 2's records", ...
  bool Overlaps(std::int64_t a, std::int64_t b) const { return a <= last && b >= first; }
};

std::string ByteRange(std::int64_t first, std::int64_t last) {
  return first == last ? "byte " + std::to_string(first)
                       : "bytes " + std::to_string(first) + " to " + std::to_string(last);
}

// "30, 35 and 25", at most kListed of them and a count of the rest.
std::string Listed(const std::vector<std::string>& items) {
  constexpr std::size_t kListed = 8;
  std::string text;
  const std::size_t shown = std::min(items.size(), kListed);
  for (std::size_t i = 0; i < shown; ++i) {
    text += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
  }
  if (items.size() > shown) text += " and " + std::to_string(items.size() - shown) + " more";
  return text;
}

// "levels 2 to 13" or "levels 2, 5 and 7": level numbers in rising order.
std::string LevelsNamed(const std::vector<std::int64_t>& levels) {
  const bool run = levels.back() - levels.front() + 1 == static_cast<std::int64_t>(levels.size());
  if (run && levels.size() > 2)
    return "levels " + std::to_string(levels.front()) + " to " + std::to_string(levels.back());
  std::vector<std::string> numbers;
  for (const std::int64_t level : levels) numbers.push_back(std::to_string(level));
  return "levels " + Listed(numbers);
}

// Findings alike but for their place, gathered to be told as one: a level read from the wrong bytes
// repeats one mistake at every record, and one report per record buries what went wrong.
struct Alike {
  std::vector<std::int64_t> positions;
  std::vector<std::string> items;  // what differs between them: a kind, a trigger
  void Add(std::int64_t position, std::string item) {
    positions.push_back(position);
    items.push_back(std::move(item));
  }
  // The items without repeats, in their order.
  std::vector<std::string> Distinct() const {
    std::vector<std::string> distinct;
    for (const std::string& item : items) {
      if (std::find(distinct.begin(), distinct.end(), item) == distinct.end()) distinct.push_back(item);
    }
    return distinct;
  }
  std::string Span() const {
    return "from byte " + std::to_string(positions.front()) + " to byte " + std::to_string(positions.back());
  }
};

// Why the walk through the levels stopped.
enum class WalkEnd { kNotWalked, kCannotEnd, kLedAstray, kStopped };

// How a level ends: how many levels its end moves on (0: it cannot end), and the record that ends it.
struct LevelEnd {
  int ends = 0;
  std::int64_t position = 0;
};

class Checker {
 public:
  explicit Checker(const std::vector<std::uint8_t>& bytes) : reader_(bytes) {}

  CheckedFile Run() {
    header_ = reader_.Header();
    if (reader_.Size() == 0) {
      Error(1, "the file is empty: the game refuses it");
      return std::move(out_);
    }
    if (reader_.Size() < 7 || header_.magic != kGameFileMagic) {
      Error(1, "the file does not begin with \"QXGAME \": the game refuses it");
      return std::move(out_);
    }
    out_.content.reserved = header_.reserved;
    regions_.push_back({1, kHeaderSize, "the header"});
    CheckExclusionList();
    WalkLevels();
    TellOverlaps();
    if (walkEnd_ != WalkEnd::kNotWalked && walkEnd_ != WalkEnd::kStopped) {
      CheckTable();
      CheckUnusedBytes();
    }
    AddDroppedCount();
    return std::move(out_);
  }

 private:
  void Error(std::int64_t position, std::string message, std::string detail = {}) {
    Add(true, position, std::move(message), std::move(detail));
  }
  void Warning(std::int64_t position, std::string message, std::string detail = {}) {
    Add(false, position, std::move(message), std::move(detail));
  }
  // One warning for several alike: told at the first of them, the others' positions kept with it.
  void Warning(const Alike& alike, std::string message, std::string detail) {
    Add(false, alike.positions.front(), std::move(message), std::move(detail),
        {alike.positions.begin() + 1, alike.positions.end()});
  }
  // A hostile file could produce findings without end: past a limit only their number is kept.
  void Add(bool error, std::int64_t position, std::string message, std::string detail,
           std::vector<std::int64_t> alsoAt = {}) {
    if (out_.findings.size() < kMaxFindings) {
      out_.findings.push_back({error, position, std::move(message), std::move(detail), std::move(alsoAt)});
    } else {
      ++dropped_;
      droppedError_ = droppedError_ || error;
    }
  }
  void AddDroppedCount() {
    if (dropped_ > 0) {
      out_.findings.push_back(
          {droppedError_,
           0,
           "... and " + Plural(static_cast<std::int64_t>(dropped_), "more finding", "more findings"),
           std::string(),
           {}});
    }
  }
  bool Inside(std::int64_t first, std::int64_t last) const {
    return first >= 1 && last <= reader_.Size() && first <= last + 1;
  }
  const Region* Clash(std::int64_t first, std::int64_t last) const {
    for (const Region& r : regions_) {
      if (r.Overlaps(first, last)) return &r;
    }
    return nullptr;
  }

  void CheckExclusionList() {
    const std::int64_t pos = header_.exclusionListPos;
    const std::int64_t count = header_.exclusionCount;
    if (count < 1 || count > kMaxCount) {
      Error(20,
            "the radio chatter's exclusion list has " +
                (count == 0 ? std::string("no entries") : std::to_string(count) + " entries") +
                ": the game needs 1 to 32767 of them (an \"exclude\" line; \"exclude 7\" forbids nothing)",
            "exclusion count at byte 20");
    }
    const std::int64_t wanted = std::clamp<std::int64_t>(count, 0, kMaxCount);
    const std::int64_t last = pos + 4 * wanted - 1;
    if (!Inside(pos, last) || pos <= kHeaderSize) {
      Error(16, "the radio chatter's exclusion list does not lie inside the file after the header",
            Plural(wanted, "entry", "entries") + " from byte " + std::to_string(pos));
    }
    if (pos >= 1 && wanted > 0) regions_.push_back({pos, last, "the exclusion list"});
    std::set<std::int32_t> entries;
    for (std::int64_t i = 0; i < wanted && pos >= 1 && pos + 4 * i + 3 <= reader_.Size(); ++i) {
      const std::int32_t entry = reader_.Int32(pos + 4 * i);
      if (entry == 0) {
        Error(pos + 4 * i,
              "exclusion entry 0 forbids every opening of the radio chatter: no conversation can start");
      }
      out_.content.exclusionList.push_back(entry);
      entries.insert(entry);
    }
    std::size_t stuck = 0;
    CheckChatterStep(entries, 0, 0, 0, stuck);
    if (stuck > kMaxChatterFindings) {
      Error(pos,
            "... and " + std::to_string(stuck - kMaxChatterFindings) + " more stuck radio conversations");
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
      const std::string after = step == 0 ? "" : " after path code " + std::to_string(pathCode);
      Error(header_.exclusionListPos, "the exclusion entries forbid every line of radio chatter step " +
                                          std::to_string(step) + after +
                                          ": the game would draw again and again and hang there");
    }
  }

  void WalkLevels() {
    if (header_.levelTablePos <= kHeaderSize) {
      Error(8, "the header does not place the level table after itself: the game cannot find level 1",
            "level table position " + std::to_string(header_.levelTablePos));
      return;
    }
    std::int64_t level = 1;
    LevelEnd end;
    while (true) {
      const std::int64_t entryPos = header_.levelTablePos + kLevelEntrySize * (level - 1);
      const std::int64_t entryLast = entryPos + kLevelEntrySize - 1;
      const bool outside = !Inside(entryPos, entryLast);
      const Region* clash = outside ? nullptr : Clash(entryPos, entryLast);
      const std::string where = "table entry at byte " + std::to_string(entryPos);
      if ((outside || clash != nullptr) && level == 1) {
        Error(8,
              outside
                  ? std::string("the file has no level 1: the file ends before its table entry")
                  : "level 1's table entry lies on " + clash->what + ": the game cannot read the first level",
              "level 1's " + where);
        return;
      }
      if (outside || clash != nullptr) {
        const std::string next = "level " + std::to_string(level);
        Warning(end.position,
                "level " + std::to_string(lastLevel_) + " ends here and leads to " + next +
                    ", which the file does not have: the game plays as " + next + " " +
                    (outside ? "an empty level that never ends" : "whatever it finds on " + clash->what),
                next + "'s " + where);
        walkEnd_ = WalkEnd::kLedAstray;
        return;
      }
      // A level skipped over (two level ends in one pass) keeps its place in the table as it stands.
      for (std::int64_t skipped = static_cast<std::int64_t>(out_.content.levels.size()) + 1; skipped < level;
           ++skipped) {
        const std::int64_t skippedPos = header_.levelTablePos + kLevelEntrySize * (skipped - 1);
        if (!TakeFromBudget(skippedPos)) return;
        out_.content.levels.push_back(ReadRecords(skippedPos));
        Claim(skipped, skippedPos);
      }
      if (!TakeFromBudget(entryPos)) return;
      out_.content.levels.emplace_back();
      end = CheckLevel(level, entryPos);
      if (end.ends == 0) {
        walkEnd_ = WalkEnd::kCannotEnd;
        lastLevel_ = level;
        return;
      }
      lastLevel_ = level;
      level += end.ends;
      if (level > kMaxCount) {
        Error(end.position, "level " + std::to_string(lastLevel_) +
                                " ends here, but the game cannot count levels past 32767");
        walkEnd_ = WalkEnd::kStopped;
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

  // Marks a level's table entry and the records the game reads for it as used; reports records
  // that lie on another part of the file.
  void Claim(std::int64_t level, std::int64_t entryPos) {
    const std::string name = "level " + std::to_string(level);
    regions_.push_back({entryPos, entryPos + kLevelEntrySize - 1, name + "'s table entry"});
    entryPositions_.insert(entryPos);
    const std::int64_t count = RecordCountAt(entryPos);
    if (count == 0) return;
    const std::int64_t first = FirstRecordPosition(reader_.Level(entryPos), entryPos);
    const std::int64_t last = first + kScriptRecordSize * count - 1;
    const Region* clash = Clash(first, last);
    if (clash != nullptr && clash->what != "the header") {  // records in the header are an error of their own
      Overlap& overlap = overlaps_[clash->what];
      overlap.levels.push_back(level);
      overlap.entries.Add(entryPos, ByteRange(first, last));
    }
    regions_.push_back({first, last, name + "'s records"});
  }

  // Levels whose instructions lie on another part of the file, one warning per part: a level table
  // read from the wrong place puts level after level on the same bytes.
  void TellOverlaps() {
    std::vector<const std::pair<const std::string, Overlap>*> inOrder;
    for (const auto& entry : overlaps_) inOrder.push_back(&entry);
    std::sort(inOrder.begin(), inOrder.end(), [](const auto* a, const auto* b) {
      return a->second.levels.front() < b->second.levels.front();
    });
    for (const auto* entry : inOrder) {
      const std::string& part = entry->first;
      const Overlap& overlap = entry->second;
      const std::string tail = " lie on " + part + ": the game reads the same bytes as both";
      if (overlap.levels.size() == 1) {
        const std::string name = "level " + std::to_string(overlap.levels.front());
        Warning(overlap.entries.positions.front(), name + "'s instructions" + tail,
                name + "'s records at " + overlap.entries.items.front());
      } else {
        std::vector<std::int64_t> levels = overlap.levels;
        std::sort(levels.begin(), levels.end());
        Warning(overlap.entries, "the instructions of " + LevelsNamed(levels) + tail,
                "table entries " + overlap.entries.Span());
      }
    }
    overlaps_.clear();
  }

  // Levels may share their records, so a small hostile file can name far more records than it
  // holds. Reading back stops once the levels read hold more than the file's own records plus a
  // generous margin.
  bool TakeFromBudget(std::int64_t entryPos) {
    const std::int64_t budget = kRecordMargin + reader_.Size() / kScriptRecordSize;
    recordsRead_ += RecordCountAt(entryPos);
    if (recordsRead_ <= budget) return true;
    // Always reported, past the limit on findings too: it says why the check ends early.
    out_.findings.push_back({true,
                             entryPos,
                             "the levels read so far name more than " + std::to_string(budget) +
                                 " records in all, far more than the file holds: the check stops here",
                             std::string(),
                             {}});
    walkEnd_ = WalkEnd::kStopped;
    return false;
  }

  // Checks one level and says how it ends.
  LevelEnd CheckLevel(std::int64_t level, std::int64_t entryPos) {
    const LevelEntry entry = reader_.Level(entryPos);
    const std::string name = "level " + std::to_string(level);
    if (entry.recordCount > kMaxCount) {
      Error(
          entryPos + 4,
          name + " has " + std::to_string(entry.recordCount) + " instructions: the game reads at most 32767",
          "record count at byte " + std::to_string(entryPos + 4));
    }
    const std::int64_t first = FirstRecordPosition(entry, entryPos);
    const std::int64_t wanted = std::clamp<std::int64_t>(entry.recordCount, 0, kMaxCount);
    const std::int64_t count = RecordCountAt(entryPos);
    if (wanted > 0 && entry.firstRecordPos < 1) {
      Error(entryPos, name + "'s table entry gives its instructions no place in the file",
            "first record position " + std::to_string(entry.firstRecordPos) + " is below 1");
    } else if (wanted > 0 && first <= kHeaderSize) {
      Error(entryPos, name + "'s instructions lie in the file's header",
            Plural(wanted, "record", "records") + " from byte " + std::to_string(first));
    } else if (wanted > 0 && !Inside(first, first + kScriptRecordSize * wanted - 1)) {
      Error(entryPos,
            name + " has " + Plural(wanted, "instruction", "instructions") + ", but the file ends before " +
                (count == 0 ? "the first" : "all of them") + ": the game plays " +
                (count == 0 ? "none" : "the first " + std::to_string(count)),
            Plural(wanted, "record", "records") + " from byte " + std::to_string(first) + "; the file has " +
                std::to_string(reader_.Size()) + " bytes");
    }
    Claim(level, entryPos);

    std::vector<ScriptRecord>& records = out_.content.levels[static_cast<std::size_t>(level - 1)];
    std::vector<std::int64_t> killPositions;
    LevelEnd initEnd;
    Alike skipped;  // records of a kind the game skips
    for (std::int64_t i = 0; i < count; ++i) {
      const std::int64_t pos = first + kScriptRecordSize * i;
      const ScriptRecord r = reader_.Record(pos);
      records.push_back(r);
      if (r.listKind != kInitInstruction && r.listKind != kKillInstruction) {
        skipped.Add(pos, std::to_string(r.listKind));
        continue;
      }
      CheckRecord(name, pos, r);
      if (r.listKind == kInitInstruction && r.opcode == kOpNextLevel) {
        if (initEnd.ends++ == 0) initEnd.position = pos;
      }
      if (r.listKind == kKillInstruction) killPositions.push_back(pos);
    }
    if (skipped.positions.size() == 1) {
      Warning(skipped.positions.front(),
              name + ": record kind " + skipped.items.front() +
                  " is neither init (11) nor kill (12): the game skips the record");
    } else if (!skipped.positions.empty()) {
      const std::vector<std::string> kinds = skipped.Distinct();
      Warning(skipped,
              name + ": " + std::to_string(skipped.positions.size()) + " records of " +
                  (kinds.size() == 1 ? "kind " : "kinds ") + Listed(kinds) +
                  " are neither init (11) nor kill (12): the game skips them",
              "records " + skipped.Span());
    }
    if (initEnd.ends > 0) return initEnd;
    return SimulateKills(name, records, killPositions);
  }

  void CheckRecord(const std::string& name, std::int64_t pos, const ScriptRecord& r) {
    if (r.opcode != kOpSet && r.opcode != kOpNextLevel) {
      Warning(pos + record_at::kOpcode, name + ": opcode " + std::to_string(r.opcode) +
                                            " only shows \"Unknown instruction #" + std::to_string(r.opcode) +
                                            "\"");
      return;
    }
    if (r.opcode != kOpSet) return;
    const ScriptVariable* v = FindScriptVariable(r.variable);
    if (v == nullptr) return;
    const std::string what =
        v->keyword.empty() ? "variable " + std::to_string(v->number) : std::string(v->keyword);
    if (v->value == ScriptValue::Number16 && !std::in_range<std::int16_t>(r.value)) {
      Error(pos + record_at::kValue, name + ": " + what + " " + std::to_string(r.value) +
                                         " does not fit the game's 16-bit number (-32768..32767)");
    } else if (v->number == kVarEnemyKinds && (r.value < 1 || r.value > 5)) {
      Warning(pos + record_at::kValue, name + ": enemy-kinds " + std::to_string(r.value) +
                                           " is outside 1..5: the game has five kinds of enemy");
    } else if (v->number == kVarLives && r.value < 0) {
      Warning(pos + record_at::kValue,
              name + ": lives " + std::to_string(r.value) +
                  " is below 0: each plane still flies one life, as with lives 0 or 1");
    }
    if (r.listKind == kInitInstruction && v->resetByLevelStart) {
      Warning(pos + record_at::kVariable, name + ": an init instruction setting " + std::string(v->sets) +
                                              " (" + std::to_string(v->number) +
                                              ") is undone by the level start");
    }
  }

  // Kills from a level start follow one another in a fixed way: runs the kill passes the level's
  // enemies allow and reports the triggers none of them reaches.
  LevelEnd SimulateKills(const std::string& name, const std::vector<ScriptRecord>& records,
                         const std::vector<std::int64_t>& killPositions) {
    std::vector<const ScriptRecord*> kills;
    std::map<std::int32_t, std::vector<std::size_t>> byTrigger;  // kill entries in file order per trigger
    for (const ScriptRecord& r : records) {
      if (r.listKind != kKillInstruction) continue;
      byTrigger[r.trigger].push_back(kills.size());
      kills.push_back(&r);
    }
    std::vector<bool> reached(kills.size(), false);
    std::int16_t killCount = 0;
    std::int64_t countSetAt = 0;  // the last instruction that set the kill count
    LevelEnd end;
    const auto nextWithTrigger = [&](std::int32_t trigger, std::size_t from) -> std::optional<std::size_t> {
      const auto list = byTrigger.find(trigger);
      if (list == byTrigger.end()) return std::nullopt;
      const auto next = std::lower_bound(list->second.begin(), list->second.end(), from);
      if (next == list->second.end()) return std::nullopt;
      return *next;
    };
    const auto run = [&](std::size_t i) {
      const ScriptRecord& r = *kills[i];
      reached[i] = true;
      if (r.opcode == kOpNextLevel && end.ends++ == 0) end.position = killPositions[i];
      if (r.opcode == kOpSet && r.variable == kVarKillCount && std::in_range<std::int16_t>(r.value)) {
        killCount = static_cast<std::int16_t>(r.value);
        countSetAt = killPositions[i];
      }
      return true;
    };
    for (int pass = 0; pass < kMaxKillsPerLevel && end.ends == 0; ++pass) {
      if (!StepKillTriggers(killCount, nextWithTrigger, run)) {
        Error(countSetAt, name + ": the kill count set here is driven past 32767 by the kills that follow");
        break;
      }
    }
    Alike unreached;
    for (std::size_t i = 0; i < kills.size(); ++i) {
      if (!reached[i]) unreached.Add(killPositions[i] + 1, std::to_string(kills[i]->trigger));
    }
    if (unreached.positions.size() == 1) {
      Warning(unreached.positions.front(), name + ": kill trigger " + unreached.items.front() +
                                               " is never reached counting from the level start");
    } else if (!unreached.positions.empty()) {
      Warning(unreached,
              name + ": the kill triggers " + Listed(unreached.Distinct()) + " (" +
                  std::to_string(unreached.positions.size()) +
                  " instructions) are never reached counting from the level start",
              "triggers " + unreached.Span());
    }
    return end;
  }

  // Whether 8 bytes at pos look like a level's table entry the game has not reached: inside the
  // file, on no part the game reads, with a count the game takes and records inside the file.
  bool LooksLikeEntry(std::int64_t pos) const {
    if (pos <= kHeaderSize || !Inside(pos, pos + kLevelEntrySize - 1)) return false;
    if (Clash(pos, pos + kLevelEntrySize - 1) != nullptr) return false;
    const LevelEntry entry = reader_.Level(pos);
    if (entry.recordCount < 0 || entry.recordCount > kMaxCount) return false;
    if (entry.recordCount == 0) return true;
    const std::int64_t first = entry.firstRecordPos;
    const std::int64_t last = first + kScriptRecordSize * entry.recordCount - 1;
    return first > kHeaderSize && Inside(first, last) && (last < pos || first >= pos + kLevelEntrySize);
  }

  // The level table has no count: the levels the game reaches are those the ends of the levels
  // lead through. Entries that look like more levels around them are levels it never plays.
  void CheckTable() {
    const std::int64_t tablePos = header_.levelTablePos;
    std::int64_t before = 0;
    while (LooksLikeEntry(tablePos - kLevelEntrySize * (before + 1))) ++before;
    std::int64_t total = 0;  // entries from the header's position on, reached or not
    while (entryPositions_.count(tablePos + kLevelEntrySize * total) != 0 ||
           LooksLikeEntry(tablePos + kLevelEntrySize * total)) {
      ++total;
    }
    const auto reached = static_cast<std::int64_t>(out_.content.levels.size());
    if (before > 0) {
      const std::int64_t from = tablePos - kLevelEntrySize * before;
      Warning(8,
              "the level table seems to begin " + Plural(before, "entry", "entries") +
                  " before the place the header gives: the game starts at what would be level " +
                  std::to_string(before + 1) + " and never plays the " + Plural(before, "level", "levels") +
                  " before it",
              "the header puts the level table at byte " + std::to_string(tablePos) +
                  "; table entries begin at byte " + std::to_string(from));
      for (std::int64_t k = 0; k < before; ++k)
        ClaimUnplayed(from + kLevelEntrySize * k, "a level before the table");
    }
    if (total > reached) {
      const std::string first = std::to_string(reached + 1);
      const std::string levels =
          total == reached + 1 ? "level " + first : "levels " + first + " to " + std::to_string(total);
      const std::string why = walkEnd_ == WalkEnd::kCannotEnd
                                  ? ": level " + std::to_string(lastLevel_) + " never ends"
                                  : ": no level's end leads there";
      Warning(tablePos + kLevelEntrySize * reached,
              "the level table holds " + std::to_string(total) + " levels, but the game only ever plays " +
                  std::to_string(reached) + "; " + levels + " can never be reached" + why,
              "table entries from byte " + std::to_string(tablePos + kLevelEntrySize * reached) + " to " +
                  std::to_string(tablePos + kLevelEntrySize * total - 1));
      for (std::int64_t level = reached + 1; level <= total; ++level) {
        ClaimUnplayed(tablePos + kLevelEntrySize * (level - 1), "level " + std::to_string(level));
      }
    }
  }

  // An entry reported as a level never played: its bytes and records are not reported again.
  void ClaimUnplayed(std::int64_t entryPos, const std::string& name) {
    regions_.push_back({entryPos, entryPos + kLevelEntrySize - 1, name + "'s table entry"});
    const LevelEntry entry = reader_.Level(entryPos);
    if (entry.recordCount > 0) {
      regions_.push_back({entry.firstRecordPos,
                          entry.firstRecordPos + kScriptRecordSize * entry.recordCount - 1,
                          name + "'s records"});
    }
  }

  // Bytes that no part the game reads covers: a level table or records the header and the
  // table entries no longer lead to, or bytes the file never needed.
  void CheckUnusedBytes() {
    std::vector<std::pair<std::int64_t, std::int64_t>> used;
    for (const Region& r : regions_) used.emplace_back(std::max<std::int64_t>(r.first, 1), r.last);
    std::sort(used.begin(), used.end());
    std::int64_t next = 1;  // the first byte not yet known to be used
    const auto unused = [&](std::int64_t first, std::int64_t last) {
      Warning(first,
              Plural(last - first + 1, "byte", "bytes") +
                  " of the file belong to no level, instruction or exclusion list the game reads",
              ByteRange(first, last));
    };
    for (const auto& [first, last] : used) {
      if (first > reader_.Size()) break;
      if (first > next) unused(next, first - 1);
      next = std::max(next, last + 1);
    }
    if (next <= reader_.Size()) unused(next, reader_.Size());
  }

  struct Overlap {
    std::vector<std::int64_t> levels;
    Alike entries;  // the levels' table entries, with the bytes of their records
  };

  ByteReader reader_;
  GameFileHeader header_;
  std::map<std::string, Overlap> overlaps_;  // by the part of the file the instructions lie on
  std::vector<Region> regions_;
  std::set<std::int64_t> entryPositions_;  // table entries of the levels the game reaches
  WalkEnd walkEnd_ = WalkEnd::kNotWalked;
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
         ": " + finding.message + (finding.detail.empty() ? "" : " (" + finding.detail + ")");
}

}  // namespace lv
