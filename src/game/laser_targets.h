#pragma once
// Which enemies a player laser may hit. A tick asks for them once per flying player laser, up to
// 16001 times, so the enemies are indexed by the columns a laser must lie in to overlap them.

#include <cstdint>
#include <span>
#include <vector>

#include "game/sprites.h"

namespace lv {

struct World;

// A player laser overlaps an enemy when the enemy's top lies above the laser's lower end and the
// laser lies strictly inside the enemy's width. There is no test of the enemy's lower edge.
bool LaserOverlapsEnemy(const Sprite& laser, const Sprite& enemy);

struct LaserTarget {
  std::int32_t slot = 0;     // enemy slot
  Sprite* sprite = nullptr;  // its sprite element
};

// The enemies in the range from firstLiveEnemy to enemyCount that a player laser may hit. Built
// once per tick before the lasers fly: enemies do not move while the lasers fly, and their
// sprites only ever go from visible to hidden then.
class LaserTargets {
 public:
  virtual ~LaserTargets() = default;
  virtual void Build(World& w) = 0;
  // Every enemy a laser whose left edge is at `laserLeft` may overlap (and maybe others), in
  // ascending slot order.
  virtual std::span<LaserTarget> Near(std::int32_t laserLeft) = 0;
  // Keeps only the first `size` targets of Near(laserLeft): the caller drops, in place and in
  // order, enemies it found hidden, which cannot become visible again within the tick.
  virtual void Keep(std::int32_t laserLeft, std::size_t size) = 0;
};

// Buckets of laser columns. An enemy is filed under every bucket that holds a column where a
// laser of the player's laser width lies strictly inside it, in slot order.
class EnemyColumns : public LaserTargets {
 public:
  void Build(World& w) override;
  std::span<LaserTarget> Near(std::int32_t laserLeft) override;
  void Keep(std::int32_t laserLeft, std::size_t size) override;

 private:
  std::int64_t Bucket(std::int32_t laserLeft) const;  // -1 when no enemy can be there

  std::int64_t firstColumn_ = 0;  // twips
  std::int64_t lastColumn_ = -1;
  int shift_ = 0;  // a bucket is 2^shift_ twips wide
  std::vector<LaserTarget> targets_;
  std::vector<std::uint32_t> begin_;  // bucket b holds targets_[begin_[b] .. begin_[b] + size_[b])
  std::vector<std::uint32_t> size_;
  std::vector<LaserTarget> pending_;  // this tick's enemies with their columns
  std::vector<std::int64_t> pendingFirst_, pendingLast_;
};

}  // namespace lv
