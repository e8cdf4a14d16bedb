#include "picture/status_painter.h"

#include <QFont>
#include <QFontMetrics>
#include <algorithm>
#include <functional>

#include "game/game.h"
#include "game/roles.h"
#include "game/standing.h"
#include "picture/subtitle_painter.h"
#include "picture/twips.h"

namespace lv {
namespace {

constexpr int kMarginPx = 12;
constexpr int kIconGapPx = 6;
constexpr int kGroupGapPx = 22;
constexpr int kNoteGapPx = 4;  // between a note and the status line below it
const QColor kStatusColour(200, 215, 240, 200);
const QColor kOutColour(150, 155, 165, 150);  // a plane that is out, and its icon's opacity below
constexpr double kOutIconOpacity = 0.35;
const QColor kShadow(0, 0, 0, 160);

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
  return p == 0 || w.mode.twoPlayersLocal || PeerFliesPlane1(w.mode) || w.players[1].inGame;
}

QFont CornerFont() { return GameFace(11); }

void PaintCorner(QPainter& painter, const StatusLine& line, const SpriteArt& art, QSizeF device) {
  const QFont font = CornerFont();
  painter.setFont(font);
  const QFontMetricsF metrics(font);
  const double baseline = device.height() - kMarginPx - metrics.descent();
  double x = kMarginPx;
  const QString level = QStringLiteral("Level %1").arg(line.level);
  DrawText(painter, QPointF(x, baseline), level, kStatusColour);
  x += metrics.horizontalAdvance(level) + kGroupGapPx;
  for (int p = 0; p < 2; ++p) {
    if (!line.planeInGame[static_cast<std::size_t>(p)]) continue;
    const auto i = static_cast<std::size_t>(p);
    const bool out = line.planeOut[i];
    const QImage& icon = art.planeIcon[i];
    const QSizeF iconSize = icon.deviceIndependentSize();
    painter.setOpacity(out ? kOutIconOpacity : 1.0);
    painter.drawImage(QPointF(x, baseline + metrics.descent() - iconSize.height()), icon);
    painter.setOpacity(1.0);
    x += iconSize.width() + kIconGapPx;
    const QString lives = out ? QStringLiteral("out") : QStringLiteral("\u00d7 %1").arg(line.lives[i]);
    DrawText(painter, QPointF(x, baseline), lives, out ? kOutColour : kStatusColour);
    x += metrics.horizontalAdvance(lives) + kGroupGapPx;
  }
}

void PaintHeadline(QPainter& painter, const StatusLine& line, QSizeF device) {
  const QFont big = GameFace(40);
  const QFont small = GameFace(14, false);
  const QFontMetricsF bigMetrics(big), smallMetrics(small);
  const QString& title = line.headline;
  // A long address typed by the player must not push the way out off the screen.
  const QString hint = smallMetrics.elidedText(line.hint, Qt::ElideMiddle, device.width() - 2 * kMarginPx);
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

// The words in the middle: why there is no connection comes first, since it is why nothing more
// happens; the local plane being out of a network game next. The rules say neither.
void ReadHeadline(const Game& g, StatusLine& line) {
  const QString wayOut = QStringLiteral("Esc to quit");
  if (!g.peer.trouble.empty()) {
    line.headline = QStringLiteral("No connection");
    line.hint = QString::fromStdString(g.peer.trouble);
  } else if (LocalPlaneOutOfNetworkGame(g.w)) {
    line.headline = QStringLiteral("You are out");
    line.hint = wayOut;
  } else if (LocalGameOver(g.w)) {
    line.headline = QStringLiteral("Game over");
    line.hint = wayOut;
  }
}

// The status line's top: its text or its tallest icon, whichever reaches higher.
double CornerTop(const SpriteArt& art, QSizeF window) {
  const QFontMetricsF corner(CornerFont());
  const double baseline = window.height() - kMarginPx - corner.descent();
  double top = baseline - corner.ascent();
  for (const QImage& icon : art.planeIcon) {
    top = std::min(top, baseline + corner.descent() - icon.deviceIndependentSize().height());
  }
  return top;
}

// The desktop's own face, small: the note is the program speaking, not the game.
QFont NoteFont() {
  QFont font;
  font.setPointSize(9);
  return font;
}

constexpr int kNoteFlags = Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap;

QRectF NoteArea(const SpriteArt& art, QSizeF window) {
  return QRectF(kMarginPx, kMarginPx, window.width() - 2 * kMarginPx,
                CornerTop(art, window) - kNoteGapPx - kMarginPx);
}

void PaintNote(QPainter& painter, const SpriteArt& art, const QString& text, QSizeF window) {
  if (text.isEmpty()) return;
  painter.setFont(NoteFont());
  painter.setPen(QColor(170, 170, 170));
  painter.drawText(NoteArea(art, window), kNoteFlags, text);
}

// The rows a headline and its hint may reach, with room for the shadow and the antialiased edges.
QRectF HeadlineBand(QSizeF window) {
  const QFontMetricsF big(GameFace(40)), small(GameFace(14, false));
  const double middle = window.height() / 2;
  const double top = middle - big.ascent() - 4;
  const double bottom = middle + big.descent() + small.height() + 8 + small.descent() + 4;
  return QRectF(0, top, window.width(), bottom - top);
}

}  // namespace

StatusLine ReadStatusLine(const Game& g, const QString& note) {
  StatusLine line;
  line.level = g.w.levelNumber;
  for (int p = 0; p < 2; ++p) {
    line.planeInGame[static_cast<std::size_t>(p)] = PlaneInGame(g, p);
    line.planeOut[static_cast<std::size_t>(p)] = PlaneIsOut(g.w, p);
    line.lives[static_cast<std::size_t>(p)] = LivesShown(g.w, p);
  }
  ReadHeadline(g, line);
  line.note = note.isEmpty() && g.peer.left ? QString::fromLatin1(kPeerLeftLine) : note;
  return line;
}

std::vector<StatusPicture> RenderStatusLine(const StatusLine& line, const SpriteArt& art, QSize window,
                                            qreal dpr) {
  const QSizeF size(window);
  std::vector<StatusPicture> pictures;
  // The corner's band runs the width of the window: the line's length changes with its numbers.
  const QRectF corner(0, CornerTop(art, size) - 2, size.width(), size.height());
  pictures.push_back(BandPicture(corner, window, dpr, [&](QPainter& p) { PaintCorner(p, line, art, size); }));
  if (!line.headline.isEmpty()) {
    pictures.push_back(
        BandPicture(HeadlineBand(size), window, dpr, [&](QPainter& p) { PaintHeadline(p, line, size); }));
  }
  if (!line.subtitle.isEmpty()) {
    pictures.push_back(RenderSubtitle(line.subtitle, window, dpr, CornerTop(art, size) - kNoteGapPx));
  }
  if (!line.note.isEmpty()) {
    const QFontMetricsF metrics(NoteFont());
    const QRectF text = metrics.boundingRect(NoteArea(art, size), kNoteFlags, line.note);
    pictures.push_back(BandPicture(text.adjusted(-2, -2, 2, 2), window, dpr,
                                   [&](QPainter& p) { PaintNote(p, art, line.note, size); }));
  }
  return pictures;
}

const std::vector<StatusPicture>& StatusPictures::For(const StatusLine& line, const SpriteArt& art,
                                                      QSize window, qreal dpr) {
  if (!drawn_ || !(line == line_) || window != window_ || dpr != dpr_) {
    pictures_ = RenderStatusLine(line, art, window, dpr);
    drawn_ = true;
    line_ = line;
    window_ = window;
    dpr_ = dpr;
  }
  return pictures_;
}

}  // namespace lv
