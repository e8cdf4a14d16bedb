#include "game/controls.h"

#include <algorithm>
#include <string_view>

#include "game/announce.h"
#include "game/combat.h"
#include "game/game.h"
#include "game/interlude.h"
#include "game/roles.h"

namespace lv {

namespace {

// The plane the mouse steers: plane 1 when two share the computer, else plane 0.
int MousePlane(const World& w) { return w.mode.twoPlayersLocal ? 1 : 0; }

bool IsAlive(const World& w, int p) { return w.players[static_cast<std::size_t>(p)].alive; }

// A stoned plane that is moved by hand wobbles around its new place.
void FollowMove(World& w, int p) {
  if (w.players[static_cast<std::size_t>(p)].stoned) {
    w.baseLeft[static_cast<std::size_t>(p)] = w.sprites[SpriteKind::Plane].Get(p)->Left();
  }
}

bool Typed(const World& w, std::string_view code) { return w.typedKeys.find(code) != std::string::npos; }

void ToggleDebugMode(Game& g) {
  World& w = g.w;
  if (w.debugMode) {
    g.PostBox("Debug mode disabled!");
    w.debugMode = false;
  } else {
    g.PostBox("Debug mode enabled!");
    w.debugMode = true;
  }
  w.typedKeys.clear();
}

void RestoreBothPlanes(Game& g) {
  World& w = g.w;
  for (auto& player : w.players) {
    player.lives = 100;
    player.alive = true;
    player.inGame = true;
  }
  w.sprites[SpriteKind::Plane].Get(0)->Show();
  w.sprites[SpriteKind::Plane].Get(1)->Show();
  w.typedKeys.clear();
  g.PostBox("CHEATER!");
}

void ToggleWobble(Game& g) {
  World& w = g.w;
  if (!w.wobbleCheat) {
    g.PostBox("Stoned mode enabled!");
    w.wobbleCheat = true;
    for (int p = 0; p < 2; ++p) {
      w.baseLeft[static_cast<std::size_t>(p)] = w.sprites[SpriteKind::Plane].Get(p)->Left();
    }
    for (auto& player : w.players) {
      player.stoned = true;
      player.phase = 0;
    }
  } else {
    // Planes already wobbling go on until they explode.
    g.PostBox("Stoned mode disabled!");
    w.wobbleCheat = false;
  }
  w.typedKeys.clear();
}

}  // namespace

void KeyDown(Game& g, int keyCode) {
  World& w = g.w;
  if (keyCode == kKeyEsc) {
    g.End();
    return;
  }
  if (keyCode == kKeyP) {
    PauseGame(g);
  }
  if (!g.tickClock.enabled || !IsAlive(w, 0)) {
    return;
  }
  if (keyCode == kKeyEnter) {
    PlaneFires(g, 0);
    return;
  }
  Sprite* plane = w.sprites[SpriteKind::Plane].Get(0);
  if (keyCode == kKeyLeft && plane->Left() > 0) {
    plane->SetLeft(plane->Left() - tuning::kKeyboardStep);  // may end left of the screen
  } else if (keyCode == kKeyRight && w.screenWidth > plane->Left() + plane->Width()) {
    plane->SetLeft(plane->Left() + tuning::kKeyboardStep);  // may end partly beyond the right edge
  } else {
    return;  // another key, or an arrow at the edge: nothing moved
  }
  FollowMove(w, 0);
  if (PeerFliesPlane1(w.mode)) {
    SendPosition(g, plane->Left());
  }
}

void PauseGame(Game& g) {
  if (!RunsLevels(g.w.mode)) {
    return;  // a network game has no pause
  }
  g.tickClock.SwitchOff();
  g.PostBox("PAUSE MODE", [&g] {
    if (!g.ended) g.tickClock.SwitchOn();
  });
}

void MouseMove(Game& g, std::int32_t xTwips) {
  World& w = g.w;
  if (!g.tickClock.enabled) {
    return;
  }
  const int a = MousePlane(w);
  if (!IsAlive(w, a)) {
    return;
  }
  // Centred on the pointer, with no bound at either edge of the screen.
  xTwips = std::clamp(xTwips, -tuning::kFarthestTwips, tuning::kFarthestTwips);
  w.sprites[SpriteKind::Plane].Get(a)->SetLeft(
      static_cast<std::int32_t>(RoundHalfEven(xTwips - double{w.planeHalfWidth})));
  FollowMove(w, a);
  if (PeerFliesPlane1(w.mode)) {
    SendPosition(g, w.sprites[SpriteKind::Plane].Get(0)->Left());
  }
}

void MouseDown(Game& g) {
  World& w = g.w;
  if (!g.tickClock.enabled) {
    return;
  }
  const int a = MousePlane(w);
  if (IsAlive(w, a)) {
    PlaneFires(g, a);
  }
}

void KeyPress(Game& g, char character) {
  World& w = g.w;
  const char lower =
      character >= 'A' && character <= 'Z' ? static_cast<char>(character - 'A' + 'a') : character;
  w.typedKeys.push_back(lower);
  // Three independent tests, in this order; each may clear the buffer for the next.
  if (Typed(w, "tarpon")) ToggleDebugMode(g);
  if (Typed(w, "gossamer")) RestoreBothPlanes(g);
  if (Typed(w, "marble")) ToggleWobble(g);
}

void DeliverKeyDown(Game& g, int keyCode) {
  if (!g.ended && g.battleTakesInput) {
    KeyDown(g, keyCode);
  }
}

void DeliverKeyPress(Game& g, int charCode) {
  if (g.ended) {
    return;
  }
  if (g.interlude.shown) {
    InterludeKeyPress(g, charCode);
  } else if (g.battleTakesInput) {
    // Character codes beyond one byte still count as one typed character, which no code contains.
    KeyPress(g, charCode >= 0 && charCode <= 255 ? static_cast<char>(charCode) : '?');
  }
}

void DeliverMouseMove(Game& g, std::int32_t xTwips) {
  if (!g.ended && g.battleTakesInput) {
    MouseMove(g, xTwips);
  }
}

void DeliverMouseDown(Game& g) {
  if (!g.ended && g.battleTakesInput) {
    MouseDown(g);
  }
}

void DeliverInterludeEnd(Game& g) {
  if (!g.ended && g.interlude.shown && RunsLevels(g.w.mode)) {
    InterludeTimer(g);
  }
}

void DeliverProgramStart(Game& g, std::int16_t buildNumber) {
  g.w.buildNumber = buildNumber;
  g.w.debugMode = false;
}

void DeliverGameChoice(Game& g, GameMode mode) { g.w.mode = mode; }

void DeliverFieldSize(Game& g, std::int32_t widthTwips, std::int32_t heightTwips) {
  g.w.screenWidth = widthTwips;
  g.w.screenHeight = heightTwips;
}

}  // namespace lv
