/*
 * Converts the game's label bytes, one character each, to a QString whose only line break is LF.
 */
#include "ui/label_lines.h"

namespace lv {

QString LabelLines(std::string_view text) {
  QString lines = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
  // Pairs go first, or each CR LF would become two breaks.
  lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return lines;
}

}  // namespace lv
