#include "ui/status_painter.h"

#include <QFont>
#include <QFontMetrics>
#include <algorithm>

#include "game/game.h"
#include "game/roles.h"

namespace lv {
namespace {

constexpr int kMarginPx = 12;
constexpr int kIconGapPx = 6;
constexpr int kGroupGapPx = 22;
constexpr int kNoteGapPx = 4;  // between a note and the status line below it
const QColor kStatusColour(200, 215, 240, 200);
const QColor kShadow(0, 0, 0, 160);

QFont Font(double points, bool bold) {
  QFont font(QStringLiteral("DejaVu Sans"));  // the same face on every desktop
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

// Text with a dark edge below and to the right, so it reads over the bright spots of the sea.
void DrawText(QPainter& painter, QPointF baseline, const QString& text, const QColor& colour) {
  painter.setPen(kShadow);
  painter.drawText(baseline + QPointF(1, 1), text);
  painter.setPen(colour);
  painter.drawText(baseline, text);
}

bool PlaneInGame(const Game& g, int p) {
  const World& w = g.w;
  // Plane 1 plays when two share the computer, in a network game, or once a cheat brought it in.
  return p == 0 || IsTrue(w.mode.twoPlayersLocal) || PeerFliesPlane1(w.mode) || IsTrue(w.players[1].inGame);
}

QFont CornerFont() { return Font(11, true); }

void PaintCorner(QPainter& painter, const Game& g, const SpriteArt& art, QSizeF device) {
  const QFont font = CornerFont();
  painter.setFont(font);
  const QFontMetricsF metrics(font);
  const double baseline = device.height() - kMarginPx - metrics.descent();
  double x = kMarginPx;
  const QString level = QStringLiteral("Level %1").arg(g.w.levelNumber);
  DrawText(painter, QPointF(x, baseline), level, kStatusColour);
  x += metrics.horizontalAdvance(level) + kGroupGapPx;
  for (int p = 0; p < 2; ++p) {
    if (!PlaneInGame(g, p)) continue;
    const QPixmap& icon = art.planeIcon[static_cast<std::size_t>(p)];
    const QSizeF iconSize = icon.deviceIndependentSize();
    painter.drawPixmap(QPointF(x, baseline + metrics.descent() - iconSize.height()), icon);
    x += iconSize.width() + kIconGapPx;
    const QString lives = QStringLiteral("\u00d7 %1").arg(g.w.players[static_cast<std::size_t>(p)].lives);
    DrawText(painter, QPointF(x, baseline), lives, kStatusColour);
    x += metrics.horizontalAdvance(lives) + kGroupGapPx;
  }
}

void PaintGameOver(QPainter& painter, QSizeF device) {
  const QFont big = Font(40, true);
  const QFont small = Font(14, false);
  const QFontMetricsF bigMetrics(big), smallMetrics(small);
  const QString title = QStringLiteral("Game over");
  const QString hint = QStringLiteral("Esc to quit");
  const double middle = device.height() / 2;
  painter.setFont(big);
  DrawText(painter, QPointF((device.width() - bigMetrics.horizontalAdvance(title)) / 2, middle), title,
           QColor(235, 240, 255));
  painter.setFont(small);
  DrawText(painter,
           QPointF((device.width() - smallMetrics.horizontalAdvance(hint)) / 2,
                   middle + bigMetrics.descent() + smallMetrics.height() + 8),
           hint, kStatusColour);
}

// A local game with no plane left goes on without anyone to play it.
bool GameIsOver(const Game& g) {
  const World& w = g.w;
  return RunsLevels(w.mode) && !IsTrue(w.players[0].inGame) && !IsTrue(w.players[1].inGame);
}

}  // namespace

void PaintStatusNote(QPainter& painter, const SpriteArt& art, const QString& text) {
  if (text.isEmpty()) return;
  const QRectF window = painter.window();
  // The status line's top: its text or its tallest icon, whichever reaches higher.
  const QFontMetricsF corner(CornerFont());
  const double baseline = window.height() - kMarginPx - corner.descent();
  double top = baseline - corner.ascent();
  for (const QPixmap& icon : art.planeIcon) {
    top = std::min(top, baseline + corner.descent() - icon.deviceIndependentSize().height());
  }
  QFont font = painter.font();
  font.setPointSize(9);
  painter.setFont(font);
  painter.setPen(QColor(170, 170, 170));
  const QRectF area(kMarginPx, kMarginPx, window.width() - 2 * kMarginPx, top - kNoteGapPx - kMarginPx);
  painter.drawText(area, Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap, text);
}

void PaintStatus(QPainter& painter, const Game& g, const SpriteArt& art) {
  const QPaintDevice* device = painter.device();
  const QSizeF size(device->width(), device->height());  // a window's are logical pixels
  painter.setRenderHint(QPainter::TextAntialiasing);
  PaintCorner(painter, g, art, size);
  if (GameIsOver(g)) PaintGameOver(painter, size);
}

}  // namespace lv
