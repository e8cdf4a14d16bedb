/*
 * Builds the about box: four text labels, an OK button and four picture labels laid out in twips,
 * then a timer that moves the pictures. Each tick hands the shared AboutAnimation to
 * StepAboutAnimation and then places the labels again from the positions and visibility it holds.
 * The timer stops itself on the tick after which the animation no longer reports running. The box
 * refuses the desktop's close.
 */
#include "ui/wnd_about.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

#include "ui/label_lines.h"
#include "picture/sprite_art.h"
#include "picture/twips.h"

namespace lv {
namespace {

constexpr int kClientWidth = 5505;  // twips
constexpr int kClientHeight = 4830;

// Plain text, never rich text, so any markup in the given text shows as written; word wrap lets
// long credits break inside the fixed rectangle.
QLabel* Label(QWidget* parent, const char* name, const QString& text, const QRect& where) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  label->setGeometry(where);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setWordWrap(true);
  return label;
}

QLabel* Picture(QWidget* parent, const char* name, const QPixmap& art) {
  auto* picture = new QLabel(parent);
  picture->setObjectName(QLatin1String(name));
  picture->setPixmap(art);
  // The label stretches its pixmap to whatever geometry Show gives it, so a picture resized by the
  // animation needs no new pixmap.
  picture->setScaledContents(true);
  return picture;
}

// Takes the twips geometry and visibility straight from the animation's state; nothing is
// remembered between calls.
void Show(QLabel* picture, const AboutPicture& where) {
  picture->setGeometry(TwipsRect(where.Left, where.Top, where.Width, where.Height));
  picture->setVisible(where.Visible);
}

}  // namespace

WndAbout::WndAbout(int buildNumber, const QString& programFolder)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("WndAbout"));
  setWindowTitle(QStringLiteral("About the game"));
  setFixedSize(kClientWidth / kTwipsPerPixel, kClientHeight / kTwipsPerPixel);
  setFont(GameFace(8.25));

  titleLabel = Label(this, "lA0", LabelLines(kAboutTitle), TwipsRect(1320, 120, 1815, 255));
  buildLabel = Label(this, "lABuild", QString(), TwipsRect(3240, 120, 1335, 255));
  creditsLabel = Label(this, "lA1", QString(), TwipsRect(1320, 480, 1575, 2295));
  graphicsLabel = Label(this, "lA2", QString(), TwipsRect(3240, 480, 1935, 2295));
  btnOK = new QPushButton(QStringLiteral("OK"), this);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnOK->setGeometry(TwipsRect(2280, 4200, 735, 375));
  btnOK->setAutoDefault(true);  // Enter and Space press it, as they do a dialog's button

  const QScreen* screen = QGuiApplication::primaryScreen();
  const qreal dpr = screen != nullptr ? screen->devicePixelRatio() : 1.0;
  // Each sprite is drawn once, at the picture's starting size in logical pixels, with the screen's
  // pixel ratio passed along (1.0 when no primary screen is found).
  auto render = [&](const AboutPicture& picture) {
    return QPixmap::fromImage(
        RenderSprite(programFolder, picture.kind, 0, picture.Width / kTwipsPerPixel, picture.Height / kTwipsPerPixel, dpr));
  };
  // One enemy pixmap serves both enemy labels.
  const QPixmap enemy = render(animation_.aEnemy);
  aPlayer = Picture(this, "aPlayer", render(animation_.aPlayer));
  aLaser = Picture(this, "aLaser", render(animation_.aLaser));
  aEnemy = Picture(this, "aEnemy", enemy);
  aEnemy2 = Picture(this, "aEnemy2", enemy);
  // Places the pictures at the animation's starting state before the first tick, so the box never
  // shows them at the origin.
  Place();
  btnOK->setFocus();

  // The load: the texts, then the animation's timer.
  creditsLabel->setText(LabelLines(kAboutCredits));
  graphicsLabel->setText(LabelLines(kAboutGraphics));
  buildLabel->setText(QString::fromStdString(AboutBuildLine(buildNumber)));
  stepTimer = new QTimer(this);
  stepTimer->setObjectName(QStringLiteral("aboutTmr"));
  stepTimer->setTimerType(Qt::PreciseTimer);
  stepTimer->setInterval(kAboutStepMs);
  connect(stepTimer, &QTimer::timeout, this, &WndAbout::Step);
  // Set before the timer starts: Step stops the timer as soon as it sees running false.
  animation_.running = true;
  stepTimer->start();
}

void WndAbout::Step() {
  StepAboutAnimation(animation_);
  Place();
  // Checked after Place, so the last step is still drawn before the timer stops.
  if (!animation_.running) stepTimer->stop();
}

void WndAbout::Place() {
  Show(aPlayer, animation_.aPlayer);
  Show(aLaser, animation_.aLaser);
  Show(aEnemy, animation_.aEnemy);
  Show(aEnemy2, animation_.aEnemy2);
}

void WndAbout::closeEvent(QCloseEvent* event) { event->ignore(); }

}  // namespace lv
