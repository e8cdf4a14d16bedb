/*
 * Checks the SpriteArray element rules, the sprites and table sizes a fresh World holds, the order
 * in which BuildWave draws random numbers, and how SpawnEnemy fills a slot with a hidden sprite.
 */
#include "game/world.h"

#include <gtest/gtest.h>

#include "support/test_game.h"

namespace lv {
namespace {

// Element 0 exists from construction and can only be hidden. Other indices are created on demand,
// and indices outside 0..size-1 give null.
TEST(SpriteArray, ElementRules) {
  SpriteArray array(4, Sprite(75, 390));
  EXPECT_TRUE(array.Exists(0));
  EXPECT_FALSE(array.Exists(2));

  Sprite* two = array.Create(2);
  ASSERT_NE(two, nullptr);
  EXPECT_FALSE(two->Visible());
  EXPECT_EQ(two->Width(), 75);
  two->SetTop(1000);
  two->Show();
  EXPECT_EQ(array.Create(2), two) << "creating an existing element reuses it";
  EXPECT_EQ(two->Top(), 1000);

  array.Destroy(3);  // missing: nothing happens
  array.Destroy(2);
  EXPECT_FALSE(array.Exists(2));

  array.Get(0)->Show();
  array.Destroy(0);
  EXPECT_TRUE(array.Exists(0)) << "element 0 is hidden, never destroyed";
  EXPECT_FALSE(array.Get(0)->Visible());

  EXPECT_EQ(array.Create(4), nullptr);
  EXPECT_EQ(array.Create(-1), nullptr);
}

TEST(World, StartsWithThePlanesAtTheirDesignPlaces) {
  World w;
  ASSERT_TRUE(w.sprites[SpriteKind::Plane].Exists(0) && w.sprites[SpriteKind::Plane].Exists(1));
  EXPECT_EQ(w.sprites[SpriteKind::Plane].Get(0)->Left(), 360);
  EXPECT_EQ(w.sprites[SpriteKind::Plane].Get(0)->Top(), 200);
  EXPECT_TRUE(w.sprites[SpriteKind::Plane].Get(0)->Visible());
  EXPECT_EQ(w.sprites[SpriteKind::Plane].Get(1)->Left(), 1920);
  EXPECT_EQ(w.sprites[SpriteKind::Plane].Get(1)->Height(), 975);
  EXPECT_FALSE(w.sprites[SpriteKind::Plane].Get(1)->Visible());
  EXPECT_TRUE(w.sprites[SpriteKind::PlaneExplosion].Exists(1));
  // The enemy slots appear to run from 1 to 500, the per-level enemy limit, with index 0 unused.
  EXPECT_EQ(w.lasers.size(), 16001u);
  EXPECT_EQ(w.enemies.size(), 501u);
  EXPECT_EQ(w.sprites[EnemySpriteKind(3)].Get(0)->Height(), 2235);
}

TEST(BuildWave, DrawsKindXAndSpeedInOrder) {
  test::ScriptedRandom rng;
  World w;
  w.enemyKinds = 3;
  w.largestSpawnX = 27750;
  // Draws go kind, x, speed for each entry. For entry 0, 0.999 * 3 kinds gives kind 2 and 0.0
  // gives x 0 and speed 80. For entry 1, 0.34 * 3 gives kind 1. 0.9999999 gives x floor(27749.997)
  // = 27749 and speed 80 + 49 = 129, while the 0.5 fallback gives 105.
  rng.Push({0.999, 0.0, 0.0, 0.34, 0.9999999, 0.9999999});
  rng.SetFallback(0.5);
  BuildWave(w, rng);
  EXPECT_EQ(w.wave[0].kind, 2);
  EXPECT_EQ(w.wave[0].x, 0);
  EXPECT_EQ(w.wave[0].speed, 80);
  EXPECT_EQ(w.wave[1].kind, 1);
  EXPECT_EQ(w.wave[1].x, 27749) << "x stays below max_x";
  EXPECT_EQ(w.wave[1].speed, 129);
  EXPECT_EQ(w.wave[500].speed, 105);
}

TEST(BuildWave, NoKindsGivesKindZero) {
  test::ScriptedRandom rng;
  rng.SetFallback(0.99);
  World w;
  w.enemyKinds = 0;
  BuildWave(w, rng);
  for (const auto& entry : w.wave) {
    ASSERT_EQ(entry.kind, 0);
  }
}

TEST(SpawnEnemy, PreparesSlotWithAHiddenSprite) {
  World w;
  // Needed first: the slot's hit points come from the table this fills, and kind 4 gets 8.
  InitHitPoints(w);
  w.enemyCount = 7;
  SpawnEnemy(w, 7, 4);
  const EnemySlot& e = w.enemies[7];
  EXPECT_EQ(e.kind, 4);
  EXPECT_EQ(e.hitPoints, 8);
  const Sprite* s = w.Resolve(e.sprite);
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(s->Visible());
  EXPECT_EQ(s->Width(), 1575);
  EXPECT_TRUE(w.sprites[EnemySpriteKind(4)].Exists(7));

  // Kind 9 has no sprite array, so the slot gets 0 hit points and a sprite that resolves to null.
  SpawnEnemy(w, 8, 9);  // a kind with no sprite array
  EXPECT_EQ(w.enemies[8].hitPoints, 0);
  EXPECT_EQ(w.Resolve(w.enemies[8].sprite), nullptr);
}

}  // namespace
}  // namespace lv
