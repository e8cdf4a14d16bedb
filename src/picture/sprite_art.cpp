#include "picture/sprite_art.h"

#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>
#include <array>

#include "base/data_folder.h"
#include "picture/twips.h"

namespace lv {
namespace {

constexpr int kPlaneIconPx = 18;

// How a sprite looks: its picture in art/ and the colour of the plain rectangle drawn when the
// picture cannot be read.
struct SpriteLook {
  const char* file;
  QColor placeholder;
};

// In the order of SpriteKind; the planes' entry is plane 0's.
const std::array<SpriteLook, kSpriteKinds> kSpriteLooks{{
    {"plane0.svg", QColor(70, 130, 220)},
    {"plane_explosion.svg", QColor(240, 120, 40)},
    {"laser_player.svg", QColor(80, 255, 120)},
    {"laser_enemy.svg", QColor(255, 70, 70)},
    {"enemy1.svg", QColor(150, 150, 160)},
    {"enemy2.svg", QColor(120, 170, 120)},
    {"enemy3.svg", QColor(170, 120, 170)},
    {"enemy4.svg", QColor(170, 150, 100)},
    {"enemy5.svg", QColor(120, 140, 190)},
    {"enemy_explosion.svg", QColor(250, 200, 60)},
}};
const SpriteLook kPlane1Look{"plane1.svg", QColor(220, 160, 60)};

bool IsPlane1(SpriteKind kind, int element) { return kind == SpriteKind::Plane && element == 1; }

const SpriteLook& LookOf(SpriteKind kind, int element) {
  return IsPlane1(kind, element) ? kPlane1Look : kSpriteLooks[static_cast<std::size_t>(kind)];
}

// A picture's size in twips: its kind's, except the second plane's own.
QSize TwipsSize(SpriteKind kind, int element) {
  if (IsPlane1(kind, element)) return QSize(tuning::kPlane1Width, tuning::kPlane1Height);
  return QSize(FactsOf(kind).width, FactsOf(kind).height);
}

// The sea for a screen of any size, in two layers (see tools/art/compose.py): its light is stretched
// over the whole screen, so that a big screen is lit as a small one is, with no edge where a
// picture drawn for a smaller screen would end; the swell on it is drawn at its own size, so that a
// big screen shows more water rather than bigger waves.
QImage RenderBackground(const QString& file, QSize screen, qreal dpr) {
  const QSize size = screen.expandedTo(QSize(1, 1));
  // Opaque, in the format without alpha: a painter copies it as it is, not blended, onto a window's
  // store with alpha or without.
  QImage background(qRound(size.width() * dpr), qRound(size.height() * dpr), QImage::Format_RGB32);
  background.setDevicePixelRatio(dpr);
  background.fill(Qt::black);
  QPainter painter(&background);
  const QRectF whole(QPointF(0, 0), QSizeF(size));
  const QString light = QStringLiteral("light");
  QSvgRenderer renderer;
  if (QFileInfo::exists(file) && renderer.load(file) && renderer.isValid() && renderer.elementExists(light)) {
    renderer.render(&painter, light, whole);
    renderer.setViewBox(whole);
    renderer.render(&painter, whole);
  } else {
    painter.fillRect(whole, QColor(20, 24, 40));
  }
  painter.end();
  return background;
}

}  // namespace

std::vector<RowSpan> RowSpans(const QImage& picture) {
  std::vector<RowSpan> spans;
  if (picture.format() != QImage::Format_ARGB32_Premultiplied || picture.width() > 0xffff) return spans;
  spans.resize(static_cast<std::size_t>(picture.height()));
  qint64 spanned = 0;
  for (int y = 0; y < picture.height(); ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(picture.constScanLine(y));
    int left = 0, right = picture.width();
    while (left < right && row[left] == 0) ++left;
    while (right > left && row[right - 1] == 0) --right;
    spans[static_cast<std::size_t>(y)] = {static_cast<std::uint16_t>(left),
                                          static_cast<std::uint16_t>(right)};
    spanned += right - left;
  }
  // Looking the spans up costs more than it spares on a picture that is solid nearly to its edges.
  if (spanned * 4 > static_cast<qint64>(picture.width()) * picture.height() * 3) spans.clear();
  return spans;
}

QString ArtFile(const QString& programFolder, const char* name) {
  return QString::fromStdString(InDataFolder(programFolder.toStdString(), data_folder::kArt / name));
}

QImage RenderSvg(const QString& file, int widthPx, int heightPx, qreal dpr, QColor placeholder) {
  QImage picture(qRound(widthPx * dpr), qRound(heightPx * dpr), QImage::Format_ARGB32_Premultiplied);
  picture.setDevicePixelRatio(dpr);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  QSvgRenderer renderer;
  if (QFileInfo::exists(file) && renderer.load(file) && renderer.isValid()) {
    renderer.render(&painter, QRectF(0, 0, widthPx, heightPx));
  } else {
    painter.fillRect(QRect(0, 0, widthPx, heightPx), placeholder);
  }
  painter.end();
  return picture;
}

QImage RenderSprite(const QString& programFolder, SpriteKind kind, int element, int widthPx, int heightPx,
                    qreal dpr) {
  const SpriteLook& look = LookOf(kind, element);
  return RenderSvg(ArtFile(programFolder, look.file), widthPx, heightPx, dpr, look.placeholder);
}

SpriteArt LoadSpriteArt(const QString& programFolder, qreal dpr, QSize screen) {
  auto load = [&](SpriteKind kind, int element) {
    const QSize twips = TwipsSize(kind, element);
    return RenderSprite(programFolder, kind, element, twips.width() / kTwipsPerPixel, twips.height() / kTwipsPerPixel, dpr);
  };
  // The planes kPlaneIconPx wide, as tall as their shape makes them.
  auto icon = [&](int plane) {
    const QSize twips = TwipsSize(SpriteKind::Plane, plane);
    return RenderSprite(programFolder, SpriteKind::Plane, plane, kPlaneIconPx,
                        kPlaneIconPx * twips.height() / twips.width(), dpr);
  };
  SpriteArt a;
  for (std::size_t kind = 0; kind < kSpriteKinds; ++kind) {
    a.pictures[kind] = load(static_cast<SpriteKind>(kind), 0);
    a.spans[kind] = RowSpans(a.pictures[kind]);
  }
  a.plane1 = load(SpriteKind::Plane, 1);
  a.plane1Spans = RowSpans(a.plane1);
  a.planeIcon = {icon(0), icon(1)};
  a.background = RenderBackground(ArtFile(programFolder, "background.svg"), screen, dpr);
  return a;
}

}  // namespace lv
