/*
 * Builds one subtitle's picture: the letter size follows the window's height, the text is measured
 * wrapped within 80 % of the window's width, and a rounded dark band padded around it is centred
 * horizontally with its lower edge at `bottom`. BandPicture then paints band and words once, and a
 * speaker named before ": " gets its own colour.
 */
#include "picture/subtitle_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

#include "picture/twips.h"

namespace lv {
namespace {

constexpr double kWidestShare = 0.8;
constexpr double kPaddingEm = 0.4;
const QColor kBand(0, 0, 0, 170);
const QColor kWords(255, 255, 255);
const QColor kSpeaker(255, 225, 90);

}  // namespace

// A window 720 high gives 720 / 30 = 24 pixels and one 2160 high gives 72; below 480 the size
// stays 16.
int SubtitlePixelSize(int height) { return std::clamp(height / 30, 16, 160); }

StatusPicture RenderSubtitle(const QString& text, QSize window, qreal dpr, double bottom) {
  QFont font = GameFace(12);  // sized in pixels below
  font.setPixelSize(SubtitlePixelSize(window.height()));
  const QFontMetricsF metrics(font);
  const double padding = kPaddingEm * font.pixelSize();
  const int flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
  const QRectF widest(0, 0, window.width() * kWidestShare, window.height());
  const QRectF words = metrics.boundingRect(widest, flags, text);
  const QSizeF band(words.width() + 2 * padding, words.height() + 2 * padding);
  const QRectF area((window.width() - band.width()) / 2, bottom - band.height(), band.width(), band.height());
  return BandPicture(area, window, dpr, [&](QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kBand);
    painter.drawRoundedRect(area, padding, padding);
    painter.setFont(font);
    const QRectF inside = area.adjusted(padding, padding, -padding, -padding);
    // The speaker ("Base:") in a colour of its own when the line starts with one.
    const qsizetype colon = text.indexOf(QStringLiteral(": "));
    // The speaker is split off only when the whole line fits on one row, because the two
    // point-placed drawText calls do not wrap; the colon must also be past the first character and
    // among the first 40.
    if (colon > 0 && colon < 40 && metrics.horizontalAdvance(text) <= widest.width()) {
      const QString speaker = text.left(colon + 1);
      const double x = inside.left() + (inside.width() - metrics.horizontalAdvance(text)) / 2;
      const double baseline = inside.top() + metrics.ascent();
      painter.setPen(kSpeaker);
      painter.drawText(QPointF(x, baseline), speaker);
      painter.setPen(kWords);
      painter.drawText(QPointF(x + metrics.horizontalAdvance(speaker), baseline), text.mid(colon + 1));
    } else {
      painter.setPen(kWords);
      painter.drawText(inside, flags, text);
    }
  });
}

}  // namespace lv
