#pragma once
// Sprites of the game window as the model sees them: positions and sizes in twips, visibility,
// and the element rules of a sprite array. The windows draw them; the model never draws.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "base/tuning.h"

namespace lv {

class Sprite {
 public:
  Sprite() = default;
  Sprite(std::int32_t width, std::int32_t height) : width_(width), height_(height) {}

  std::int32_t Left() const { return left_; }
  std::int32_t Top() const { return top_; }
  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }
  bool Visible() const { return visible_; }

  // A direct placement: the picture shows the sprite here at once, with no motion blended in.
  void SetLeft(std::int32_t left) {
    left_ = left;
    glideTick_ = 0;
  }
  void SetTop(std::int32_t top) {
    top_ = top;
    glideTick_ = 0;
  }
  void Show() {
    if (!visible_) {
      visible_ = true;
      glideTick_ = 0;
    }
  }
  void Hide() { visible_ = false; }
  void SetVisible(bool visible) { visible ? Show() : Hide(); }

  // Flight by the tick: the picture may draw the sprite between its old and new Top until the
  // next tick. `tickSerial` is the serial of the tick that moves it (never 0).
  void GlideTop(std::int32_t delta, std::uint32_t tickSerial) {
    fromTop_ = top_;
    top_ += delta;
    glideTick_ = tickSerial;
  }
  // The Top to draw at, `fraction` (0..1) of the way from the last tick to the next one.
  bool GlidesIn(std::uint32_t tickSerial) const { return glideTick_ != 0 && glideTick_ == tickSerial; }
  std::int32_t FromTop() const { return fromTop_; }

 private:
  std::int32_t left_ = 0;
  std::int32_t top_ = 0;
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  bool visible_ = false;
  std::int32_t fromTop_ = 0;
  std::uint32_t glideTick_ = 0;
};

// A control array of sprites. Element 0 always exists. Creating an existing element reuses it;
// creating a new one copies element 0 (its size, hidden, at element 0's position); destroying a
// missing element does nothing; element 0 is hidden instead of destroyed.
class SpriteArray {
 public:
  SpriteArray(int capacity, Sprite element0);

  int Capacity() const { return static_cast<int>(elements_.size()); }
  bool Exists(int index) const;
  Sprite* Get(int index);  // nullptr when the element does not exist
  const Sprite* Get(int index) const;
  Sprite* Create(int index);  // nullptr only when index is outside the array
  void Destroy(int index);

  // For drawing: visits every existing element in index order.
  template <typename Visit>
  void ForEach(Visit&& visit) const {
    for (std::size_t i = 0; i < elements_.size(); ++i) {
      if (exists_[i]) visit(static_cast<int>(i), elements_[i]);
    }
  }

 private:
  std::vector<Sprite> elements_;
  std::vector<std::uint8_t> exists_;
};

// The sprite arrays of the game window, one per kind.
enum class SpriteKind : std::int8_t {
  None = -1,
  Plane,           // the two planes; element = plane (0 the left/blue one, 1 the second player's)
  PlaneExplosion,  // where a plane was hit; element = plane
  PlayerLaser,     // the players' lasers, flying down; element = laser slot
  EnemyLaser,      // the enemies' lasers, flying up; element = laser slot
  Enemy1,          // .. Enemy5: the enemies of kinds 0..4; element = enemy slot
  Enemy2,
  Enemy3,
  Enemy4,
  Enemy5,
  EnemyExplosion,  // where an enemy was shot; element = enemy slot
};
inline constexpr int kSpriteKinds = 10;

// What the game knows of each kind of sprite, in the order of SpriteKind.
struct SpriteKindFacts {
  std::string_view designName;  // the array's name in the game's own tables (docs/glossary.md)
  int elements;                 // how many elements the array holds
  std::int32_t width;           // element 0's size, twips
  std::int32_t height;
  bool glides;  // moved by the tick, so drawn between its old and new place (GlideTop)
};

inline constexpr std::array<SpriteKindFacts, kSpriteKinds> kSpriteKindFacts{{
    {"Unit", 2, tuning::kPlane0Width, tuning::kPlane0Height, false},
    {"img_plExpl", 2, tuning::kPlaneExplosionWidth, tuning::kPlaneExplosionHeight, false},
    {"img_plLaser", tuning::kLaserSlots, tuning::kLaserWidth, tuning::kLaserHeight, true},
    {"img_enLaser", tuning::kLaserSlots, tuning::kLaserWidth, tuning::kLaserHeight, true},
    {"picEnemy1", tuning::kEnemySlots, tuning::kEnemyWidth[0], tuning::kEnemyHeight[0], true},
    {"picEnemy2", tuning::kEnemySlots, tuning::kEnemyWidth[1], tuning::kEnemyHeight[1], true},
    {"picEnemy3", tuning::kEnemySlots, tuning::kEnemyWidth[2], tuning::kEnemyHeight[2], true},
    {"picEnemy4", tuning::kEnemySlots, tuning::kEnemyWidth[3], tuning::kEnemyHeight[3], true},
    {"picEnemy5", tuning::kEnemySlots, tuning::kEnemyWidth[4], tuning::kEnemyHeight[4], true},
    {"img_enExpl", tuning::kEnemySlots, tuning::kEnemyExplosionWidth, tuning::kEnemyExplosionHeight, false},
}};
static_assert(static_cast<int>(SpriteKind::EnemyExplosion) + 1 == kSpriteKinds);
static_assert(static_cast<int>(SpriteKind::Enemy5) - static_cast<int>(SpriteKind::Enemy1) + 1 == tuning::kEnemyKinds);

constexpr const SpriteKindFacts& FactsOf(SpriteKind kind) {
  return kSpriteKindFacts[static_cast<std::size_t>(kind)];
}

// The sprite array of an enemy kind, or None for a kind outside 0..4.
constexpr SpriteKind EnemySpriteKind(int kind) {
  if (kind < 0 || kind >= tuning::kEnemyKinds) return SpriteKind::None;
  return static_cast<SpriteKind>(static_cast<int>(SpriteKind::Enemy1) + kind);
}

// One array of each kind, built from kSpriteKindFacts: element 0 of each has the kind's size,
// hidden, at the top-left corner.
class SpriteArrays {
 public:
  SpriteArrays();
  SpriteArray& operator[](SpriteKind kind) { return arrays_[static_cast<std::size_t>(kind)]; }
  const SpriteArray& operator[](SpriteKind kind) const { return arrays_[static_cast<std::size_t>(kind)]; }

 private:
  std::vector<SpriteArray> arrays_;
};

// A slot's reference to its sprite element.
struct SpriteRef {
  SpriteKind kind = SpriteKind::None;
  std::int32_t index = 0;
  bool IsSet() const { return kind != SpriteKind::None; }
};

}  // namespace lv
