// Speed of the game window's picture on a 1920 x 1080 screen and on a 3840 x 2160 one: one full
// frame of a crowded battlefield, the frames the window really draws between two beats (only the
// damage) in a typical battle and in the crowded one, and a real campaign's frames, into an image
// and through a window's paint event.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QThread>
#include <QWidget>
#include <memory>

#include "game/game.h"
#include "game/start.h"
#include "headless/autopilot.h"
#include "headless/headless.h"
#include "qt_app.h"
#include "picture/game_painter.h"
#include "picture/sprite_art.h"

namespace {

using lv::tuning::kTwipsPerPixel;

// A spread of `n` over 0..range-1 that looks scattered.
std::int32_t Scatter(std::int64_t n, std::int64_t prime, std::int64_t range) {
  return static_cast<std::int32_t>(n * prime % range);
}

// `enemies` enemies of the first `kinds` kinds and `lasers` lasers on a screen of `size` pixels, all
// moved by the last tick so that each is drawn between two positions. The crowded battle: 500 of all
// five kinds and 2000; a busy one in the middle of the campaign: 40 and 300, of the four kinds that
// levels 6 and 7 send (the campaign brings in the fifth at level 8; the busy battle with all five is
// measured beside it). With `inColumns` the lasers fly where the rules put them: the players' fall
// from a plane's middle and, with the triple shot, its two edges; the enemies' rise from enemies that
// pass under a plane, so inside the plane's columns. Without it they are spread over the whole
// screen, which no game does: the worst case for drawing only the damage.
std::unique_ptr<lv::Game> Battlefield(QSize size, int enemies, int lasers, int kinds,
                                      bool inColumns = false) {
  auto g = std::make_unique<lv::Game>();
  lv::World& w = g->w;
  w.screenWidth = size.width() * kTwipsPerPixel;
  w.screenHeight = size.height() * kTwipsPerPixel;
  g->tickSerial = 1;
  lv::InitHitPoints(w);
  lv::SpriteArray& planes = w.sprites[lv::SpriteKind::Plane];
  for (int p = 0; p < 2; ++p) {
    planes.Get(p)->SetLeft((p + 1) * w.screenWidth / 3);
    planes.Get(p)->Show();
  }
  for (int slot = 1; slot <= enemies; ++slot) {
    const int kind = slot % kinds;
    lv::Sprite* enemy = w.sprites[lv::EnemySpriteKind(kind)].Create(slot);
    enemy->SetLeft(Scatter(slot, 7919, (size.width() - 120) * kTwipsPerPixel));
    enemy->SetTop(2000 + Scatter(slot, 104729, (size.height() - 180) * kTwipsPerPixel));
    enemy->Show();
    enemy->GlideTop(-100, g->tickSerial);
  }
  for (int slot = 1; slot <= lasers; ++slot) {
    lv::SpriteArray& array =
        slot % 2 == 0 ? w.sprites[lv::SpriteKind::PlayerLaser] : w.sprites[lv::SpriteKind::EnemyLaser];
    lv::Sprite* laser = array.Create(slot);
    if (inColumns) {
      const lv::Sprite& plane = *planes.Get(slot % 4 < 2 ? 0 : 1);
      const bool players = slot % 2 == 0;
      laser->SetLeft(players ? plane.Left() + (slot / 4 % 3) * plane.Width() / 2
                             : plane.Left() + Scatter(slot, 7919, plane.Width()));
    } else {
      laser->SetLeft(Scatter(slot, 15485863, (size.width() - 10) * kTwipsPerPixel));
    }
    laser->SetTop(Scatter(slot, 32452843, (size.height() - 20) * kTwipsPerPixel));
    laser->Show();
    laser->GlideTop(slot % 2 == 0 ? 450 : -400, g->tickSerial);
  }
  return g;
}

void BM_FullFramePaint(benchmark::State& state) {
  lv::bench::EnsureGuiApplication();
  const QSize screen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const lv::SpriteArt art = lv::LoadSpriteArt(QCoreApplication::applicationDirPath(), 1.0, screen);
  const std::unique_ptr<lv::Game> g = Battlefield(screen, 500, 2000, lv::tuning::kEnemyKinds);
  QImage frame(screen, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    lv::PaintGame(frame, *g, art, 0.5);
    benchmark::DoNotOptimize(frame.constBits());
  }
}
BENCHMARK(BM_FullFramePaint)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);

// What the window does on each beat: compose the frame, find what changed since the frame before,
// paint only that. Counts the share of the screen drawn and the sprites composed.
class DamageFrames {
 public:
  DamageFrames(const lv::Game& g, const lv::SpriteArt& art, QSize screen, double fraction)
      : art_(art),
        screen_(screen),
        status_(lv::RenderStatusLine(lv::ReadStatusLine(g, QString()), art, screen, 1.0)),
        image_(screen, QImage::Format_ARGB32_Premultiplied),
        shown_(lv::ComposeFrame(g, art, fraction, screen, 1.0, status_)) {}

  void Next(const lv::Game& g, double fraction) {
    lv::FramePicture next = lv::ComposeFrame(g, art_, fraction, screen_, 1.0, status_);
    const QRegion damage = lv::FrameDamage(shown_, next);
    {
      QPainter painter(&image_);  // one painter a frame, as the window's paint event has
      lv::PaintFrame(painter, next, art_, damage);
    }
    benchmark::DoNotOptimize(image_.constBits());
    for (const QRect& r : damage) drawn_ += static_cast<double>(r.width()) * r.height();
    sprites_ += static_cast<double>(next.items.size());
    shown_ = std::move(next);
    ++frames_;
  }
  double DrawnPercent() const {
    return 100.0 * drawn_ / (static_cast<double>(frames_) * screen_.width() * screen_.height());
  }
  double SpritesPerFrame() const { return sprites_ / static_cast<double>(frames_); }
  std::int64_t Frames() const { return frames_; }

 private:
  const lv::SpriteArt& art_;
  QSize screen_;
  std::vector<lv::StatusPicture> status_;
  QImage image_;
  lv::FramePicture shown_;
  double drawn_ = 0;
  double sprites_ = 0;
  std::int64_t frames_ = 0;
};

// The window's beats while everything flies. Frames alternate between two moments of the same tick,
// so every gliding sprite moves each time, as at 60 frames a second. Reports the share drawn.
void BM_DamageFramePaint(benchmark::State& state) {
  lv::bench::EnsureGuiApplication();
  const QSize screen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const int enemies = static_cast<int>(state.range(2));
  const int lasers = static_cast<int>(state.range(3));
  const lv::SpriteArt art = lv::LoadSpriteArt(QCoreApplication::applicationDirPath(), 1.0, screen);
  const int kinds = static_cast<int>(state.range(4));
  const std::unique_ptr<lv::Game> g = Battlefield(screen, enemies, lasers, kinds, state.range(5) != 0);
  DamageFrames frames(*g, art, screen, 0.3);
  for (auto _ : state) frames.Next(*g, frames.Frames() % 2 == 0 ? 0.5 : 0.3);
  state.counters["drawn_%"] = frames.DrawnPercent();
}
BENCHMARK(BM_DamageFramePaint)
    ->ArgNames({"w", "h", "enemies", "lasers", "kinds", "columns"})
    ->Args({1920, 1080, 40, 300, 4, 1})
    ->Args({1920, 1080, 40, 300, 5, 1})
    ->Args({3840, 2160, 40, 300, 4, 1})
    ->Args({1920, 1080, 40, 300, 4, 0})
    ->Args({3840, 2160, 40, 300, 4, 0})
    ->Args({1920, 1080, 500, 2000, 5, 0})
    ->Args({3840, 2160, 500, 2000, 5, 0})
    ->Unit(benchmark::kMillisecond);

// A real battle of the middle of the campaign: the autopilot plays seed 1 of the built campaign into
// level 6 and on for ten seconds. Step() plays one more tick.
class Campaign {
 public:
  explicit Campaign(QSize screen) {
    QFile dataFile(QCoreApplication::applicationDirPath() + QStringLiteral("/arcade.dat"));
    if (!dataFile.open(QIODevice::ReadOnly)) return;
    const QByteArray bytes = dataFile.readAll();
    rig_ = std::make_unique<lv::HeadlessGame>(
        "/game", std::vector<std::uint8_t>(bytes.begin(), bytes.end()), 1);
    lv::Game& g = *rig_->g;
    g.services.audio = nullptr;
    g.w.screenWidth = screen.width() * kTwipsPerPixel;
    g.w.screenHeight = screen.height() * kTwipsPerPixel;
    lv::InitGame(g);
    while (!g.ended && g.w.levelNumber < 6 && tick_ < 100000) Step();
    for (int t = 0; t < 200 && !g.ended; ++t) Step();
  }
  bool Loaded() const { return rig_ != nullptr; }
  lv::Game& G() { return *rig_->g; }
  void Step() {
    lv::Game& g = *rig_->g;
    if (g.ended) return;
    lv::StepInterludeTimer(g);
    lv::FlyAutopilot(g, tick_++);
    lv::StepMainTick(g);
  }

 private:
  std::unique_ptr<lv::HeadlessGame> rig_;
  std::int64_t tick_ = 0;
};

// The campaign's battle, each iteration one frame at 60 a second (three to a tick), composed,
// compared with the last and painted where it changed. The tick itself is not timed.
void BM_CampaignDamageFrame(benchmark::State& state) {
  lv::bench::EnsureGuiApplication();
  const QSize screen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  Campaign campaign(screen);
  if (!campaign.Loaded()) {
    state.SkipWithError("no arcade.dat beside the benchmark");
    return;
  }
  lv::Game& g = campaign.G();
  const lv::SpriteArt art = lv::LoadSpriteArt(QCoreApplication::applicationDirPath(), 1.0, screen);
  DamageFrames frames(g, art, screen, 0.0);
  for (auto _ : state) {
    if (frames.Frames() % 3 == 0) {
      state.PauseTiming();
      campaign.Step();
      state.ResumeTiming();
    }
    frames.Next(g, static_cast<double>(frames.Frames() % 3) / 3);
  }
  state.counters["drawn_%"] = frames.DrawnPercent();
  state.counters["sprites"] = frames.SpritesPerFrame();
  state.counters["level"] = g.w.levelNumber;
}
BENCHMARK(BM_CampaignDamageFrame)
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Iterations(1500)
    ->Unit(benchmark::kMillisecond);

// A window that paints the frame it is given in its paint event, as the game window does: a
// painter on the window, which Qt clips to the repainted region, into the platform's backing store.
class FrameWindow : public QWidget {
 public:
  FrameWindow(const lv::SpriteArt& art, QSize size) : art_(art) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(size);
  }
  lv::FramePicture frame;
  std::int64_t painted = 0;

 protected:
  void paintEvent(QPaintEvent* event) override {
    ++painted;
    QPainter painter(this);
    lv::PaintFrame(painter, frame, art_, event->region());
  }

 private:
  const lv::SpriteArt& art_;
};

// The campaign's battle as BM_CampaignDamageFrame plays it, each frame's damage repainted at once
// through a window on the offscreen platform: the paint event, its clip and the backing store
// counted too.
void BM_CampaignWindowFrame(benchmark::State& state) {
  lv::bench::EnsureGuiApplication();
  const QSize screen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  Campaign campaign(screen);
  if (!campaign.Loaded()) {
    state.SkipWithError("no arcade.dat beside the benchmark");
    return;
  }
  lv::Game& g = campaign.G();
  const lv::SpriteArt art = lv::LoadSpriteArt(QCoreApplication::applicationDirPath(), 1.0, screen);
  const std::vector<lv::StatusPicture> status =
      lv::RenderStatusLine(lv::ReadStatusLine(g, QString()), art, screen, 1.0);
  FrameWindow window(art, screen);
  window.frame = lv::ComposeFrame(g, art, 0.0, screen, 1.0, status);
  window.show();
  for (int i = 0; i < 100 && window.painted == 0; ++i) {
    QCoreApplication::processEvents();
    QThread::msleep(10);
  }
  if (window.painted == 0) {
    state.SkipWithError("the window was never painted");
    return;
  }
  window.painted = 0;
  std::int64_t frames = 0;
  double drawn = 0;
  for (auto _ : state) {
    if (frames % 3 == 0) {
      state.PauseTiming();
      campaign.Step();
      state.ResumeTiming();
    }
    lv::FramePicture next =
        lv::ComposeFrame(g, art, static_cast<double>(frames % 3) / 3, screen, 1.0, status);
    const QRegion damage = lv::FrameDamage(window.frame, next);
    window.frame = std::move(next);
    window.repaint(damage);
    for (const QRect& r : damage) drawn += static_cast<double>(r.width()) * r.height();
    ++frames;
  }
  state.counters["painted"] = static_cast<double>(window.painted);
  state.counters["drawn_%"] =
      100.0 * drawn / (static_cast<double>(frames) * screen.width() * screen.height());
}
BENCHMARK(BM_CampaignWindowFrame)
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Iterations(1500)
    ->Unit(benchmark::kMillisecond);

}  // namespace
