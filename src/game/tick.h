#pragma once
// The main tick: one beat of the 50 ms game clock. Its steps, in the order they run (the comments
// of tick.cpp refer to them by number):
//
//   For the whole game:
//    1. ticksSinceSpawn += 1.
//    2. The sound gate's busy time runs down by 50 ms.
//   For each plane, 0 then 1:
//    3. An exploded plane still in the game counts on, slides back in from above and returns.
//    4. A stoned plane wobbles about its base position.
//   At every 11th tick (the spawn beat):
//    5. A running radio conversation plays its next line.
//    6. ticksSinceSpawn = 0.
//    7. The next enemy of the wave enters below the bottom edge (not on a joining network side).
//    8. Finished enemies at the low end of the slots give up their sprites.
//   Once three enemies have spawned, for each enemy slot from firstLiveEnemy on:
//    9. The enemy moves up by its speed.
//   10. An exploding enemy counts on; after 10 ticks its explosion is hidden and it is finished.
//   11. An enemy that reaches the window shows itself; one leaving through the top is finished.
//   12. Under a plane: a taunt, maybe a shot, and a hit on the plane when the two overlap.
//   For each flying laser, in slot order:
//   13. A player laser hits the enemies it overlaps; a kill that ends the level ends the tick.
//   14. An enemy laser hits a plane whose column it lies in, above the plane's lower edge.
//   15. The laser moves on, or is gone once past the screen's edge.

namespace lv {

struct Game;
class LaserTargets;

void MainTick(Game& g);
// The same tick with the player lasers' targets found by `targets` (MainTick uses the column
// index); the tests compare it with a plain scan of every enemy slot.
void MainTick(Game& g, LaserTargets& targets);

}  // namespace lv
