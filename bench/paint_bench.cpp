// Speed of the game window's picture: one full frame of a crowded battlefield, on a 1920 x 1080
// screen and on a 3840 x 2160 one.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <memory>

#include "game/game.h"
#include "qt_app.h"
#include "ui/game_painter.h"
#include "ui/sprite_art.h"

namespace {

constexpr int kPx = lv::tuning::kTwipsPerPixel;

// A spread of `n` over 0..range-1 that looks scattered.
std::int32_t Scatter(std::int64_t n, std::int64_t prime, std::int64_t range) {
  return static_cast<std::int32_t>(n * prime % range);
}

// 500 enemies of every kind and 2000 lasers spread over the screen, as a flood of shots leaves
// them, all moved by the last tick so that each is drawn between two positions.
std::unique_ptr<lv::Game> CrowdedBattlefield() {
  auto g = std::make_unique<lv::Game>();
  lv::World& w = g->w;
  w.screenWidth = 1920 * kPx;
  w.screenHeight = 1080 * kPx;
  g->tickSerial = 1;
  lv::InitHitPoints(w);
  for (int p = 0; p < 2; ++p) w.Unit.Get(p)->Show();
  for (int slot = 1; slot <= 500; ++slot) {
    const int kind = slot % lv::tuning::kEnemyKinds;
    lv::Sprite* enemy = w.picEnemy[static_cast<std::size_t>(kind)].Create(slot);
    enemy->SetLeft(Scatter(slot, 7919, 1800 * kPx));
    enemy->SetTop(2000 + Scatter(slot, 104729, 900 * kPx));
    enemy->Show();
    enemy->GlideTop(-100, g->tickSerial);
  }
  for (int slot = 1; slot <= 2000; ++slot) {
    lv::SpriteArray& array = slot % 2 == 0 ? w.img_plLaser : w.img_enLaser;
    lv::Sprite* laser = array.Create(slot);
    laser->SetLeft(Scatter(slot, 15485863, 1910 * kPx));
    laser->SetTop(Scatter(slot, 32452843, 1060 * kPx));
    laser->Show();
    laser->GlideTop(slot % 2 == 0 ? 450 : -400, g->tickSerial);
  }
  return g;
}

void BM_FullFramePaint(benchmark::State& state) {
  lv::bench::EnsureGuiApplication();
  const QSize screen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const lv::SpriteArt art = lv::LoadSpriteArt(QCoreApplication::applicationDirPath(), 1.0, screen);
  const std::unique_ptr<lv::Game> g = CrowdedBattlefield();
  QImage frame(screen, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter painter(&frame);
    lv::PaintGame(painter, *g, art, 0.5);
    painter.end();
    benchmark::DoNotOptimize(frame.constBits());
  }
}
BENCHMARK(BM_FullFramePaint)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);

}  // namespace
