#pragma once
// Checks an arcade.dat as the game will read it, and reads back the levels it can reach.

#include <cstdint>
#include <string>
#include <vector>

#include "levels/datafile_writer.h"

namespace lv {

struct Finding {
  bool error = false;         // false: a warning
  std::int64_t position = 0;  // 1-based byte position the finding is about
  // In a level designer's words: levels, instructions, the exclusion list. A finding told against
  // the text line that wrote its byte shows this alone.
  std::string message;
  // Where the bytes behind it lie ("level 3's table entry would be at byte 48"), for a finding
  // told against the data file itself; may be empty.
  std::string detail;
  // A finding that stands for several alike (a misread level repeats one mistake at every record):
  // the positions of the others, after `position`.
  std::vector<std::int64_t> alsoAt;
};

struct CheckedFile {
  // The levels the game can reach (level 1, then each level an ending level leads to, up to the
  // first that cannot end; a level skipped over is included as it stands) and the exclusion list.
  DataFileContent content;
  std::vector<Finding> findings;
  bool HasErrors() const;
};

CheckedFile CheckDataFile(const std::vector<std::uint8_t>& bytes);

// "error at byte 20: MESSAGE (DETAIL)" / "warning at byte 20: MESSAGE"
std::string FindingText(const Finding& finding);

}  // namespace lv
