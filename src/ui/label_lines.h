#pragma once
// Texts of the game's labels as Qt shows them. The game writes a line break as a carriage return
// alone (the about box) or as a carriage return and line feed (the news box); each byte is one
// character, whatever a server sent.

#include <QString>
#include <string_view>

namespace lv {

// Every CR LF, lone CR and lone LF becomes one line break of a plain-text QLabel.
QString LabelLines(std::string_view text);

}  // namespace lv
