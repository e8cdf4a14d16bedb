#pragma once
// The campaign's text form of arcade.dat, as the level tool compiles and dumps it.
//
//   # a comment runs to the end of the line
//   reserved 0                      header field the game never reads (optional, before any level)
//   level 1                         levels are numbered 1, 2, 3 ... in order
//   init lives 3                    an init instruction: runs at the level start
//   kill 10 triple-shot on          a kill instruction: runs when the level's kill count reaches 10
//   kill 40 next-level              ends the level: the interlude, then the next level
//   exclude 7 23100                 radio chatter exclusion list entries, in order
//
// What an instruction sets: lives N, enemy-kinds N, enemy-fire on|off|N, triple-shot on|off|N,
// kill-count N, set VARIABLE N (any variable 0..255), next-level, op OPCODE (an opcode the game
// does not know: it only shows "Unknown instruction #"). A record that none of these describes is
// written whole: record KIND TRIGGER OPCODE VARIABLE VALUE.

#include <string>
#include <string_view>
#include <vector>

#include "levels/datafile_writer.h"

namespace lv {

struct TextError {
  int line = 0;  // 1-based
  std::string message;
};

struct CompiledText {
  DataFileContent content;
  std::vector<TextError> errors;
  // The text line each part of the content came from (1-based; 0: none wrote it).
  int reservedLine = 0;
  std::vector<int> levelLines;                // per level: its "level N" line
  std::vector<std::vector<int>> recordLines;  // per level, per record
  std::vector<int> exclusionLines;            // per exclusion entry
};

CompiledText CompileLevelText(std::string_view text);
// The text line that wrote the byte at `position` of WriteDataFile(compiled.content); 0 when no
// line did (the magic, or a part the text left out, such as a missing exclusion list).
int TextLineOfByte(const CompiledText& compiled, std::int64_t position);
// Writes content in the text form; compiling the result gives the same content back.
std::string DumpLevelText(const DataFileContent& content);

}  // namespace lv
