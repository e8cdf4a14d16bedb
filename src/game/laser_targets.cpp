#include "game/laser_targets.h"

#include <algorithm>

#include "game/world.h"

namespace lv {

namespace {

inline constexpr int kNarrowestBucketShift = 8;     // 256 twips, about 17 pixels
inline constexpr std::int64_t kMostBuckets = 4096;  // enemies placed far apart widen the buckets instead

}  // namespace

bool LaserOverlapsEnemy(const Sprite& laser, const Sprite& enemy) {
  const std::int64_t laserLeft = laser.Left();
  return std::int64_t{enemy.Top()} < std::int64_t{laser.Top()} + laser.Height() && enemy.Left() < laserLeft &&
         std::int64_t{enemy.Left()} + enemy.Width() > laserLeft + laser.Width();
}

void EnemyColumns::Build(World& w) {
  pending_.clear();
  pendingFirst_.clear();
  pendingLast_.clear();
  // Every player laser is a copy of the template element, so all have its width.
  const std::int64_t laserWidth = w.sprites[SpriteKind::PlayerLaser].Get(0)->Width();
  const int last = std::min<int>(w.enemyCount, static_cast<int>(w.enemies.size()) - 1);
  for (int m = std::max(w.firstLiveEnemy, 0); m <= last; ++m) {
    Sprite* e = w.Resolve(w.enemies[static_cast<std::size_t>(m)].sprite);
    if (e == nullptr || !e->Visible()) {
      continue;
    }
    // Laser left edges x with e.Left < x and x + laserWidth < e.Left + e.Width.
    const std::int64_t first = std::int64_t{e->Left()} + 1;
    const std::int64_t lastX = std::int64_t{e->Left()} + e->Width() - laserWidth - 1;
    if (lastX < first) {
      continue;
    }
    pending_.push_back(LaserTarget{m, e});
    pendingFirst_.push_back(first);
    pendingLast_.push_back(lastX);
  }

  begin_.clear();
  size_.clear();
  targets_.clear();
  if (pending_.empty()) {
    lastColumn_ = firstColumn_ - 1;
    return;
  }
  firstColumn_ = *std::min_element(pendingFirst_.begin(), pendingFirst_.end());
  lastColumn_ = *std::max_element(pendingLast_.begin(), pendingLast_.end());
  shift_ = kNarrowestBucketShift;
  while (((lastColumn_ - firstColumn_) >> shift_) + 1 > kMostBuckets) {
    ++shift_;
  }
  const auto buckets = static_cast<std::size_t>(((lastColumn_ - firstColumn_) >> shift_) + 1);
  begin_.assign(buckets + 1, 0);
  size_.assign(buckets, 0);
  for (std::size_t k = 0; k < pending_.size(); ++k) {
    for (std::int64_t b = (pendingFirst_[k] - firstColumn_) >> shift_;
         b <= (pendingLast_[k] - firstColumn_) >> shift_; ++b) {
      ++begin_[static_cast<std::size_t>(b) + 1];
    }
  }
  for (std::size_t b = 0; b < buckets; ++b) {
    begin_[b + 1] += begin_[b];
  }
  targets_.resize(begin_[buckets]);
  // Filed in slot order, so every bucket is in ascending slot order.
  for (std::size_t k = 0; k < pending_.size(); ++k) {
    for (std::int64_t b = (pendingFirst_[k] - firstColumn_) >> shift_;
         b <= (pendingLast_[k] - firstColumn_) >> shift_; ++b) {
      const auto bucket = static_cast<std::size_t>(b);
      targets_[begin_[bucket] + size_[bucket]++] = pending_[k];
    }
  }
}

std::int64_t EnemyColumns::Bucket(std::int32_t laserLeft) const {
  if (laserLeft < firstColumn_ || laserLeft > lastColumn_) {
    return -1;
  }
  return (laserLeft - firstColumn_) >> shift_;
}

std::span<LaserTarget> EnemyColumns::Near(std::int32_t laserLeft) {
  const std::int64_t b = Bucket(laserLeft);
  if (b < 0) {
    return {};
  }
  const auto bucket = static_cast<std::size_t>(b);
  return std::span<LaserTarget>(targets_.data() + begin_[bucket], size_[bucket]);
}

void EnemyColumns::Keep(std::int32_t laserLeft, std::size_t size) {
  const std::int64_t b = Bucket(laserLeft);
  if (b >= 0) {
    auto& kept = size_[static_cast<std::size_t>(b)];
    kept = std::min<std::uint32_t>(kept, static_cast<std::uint32_t>(size));
  }
}

}  // namespace lv
