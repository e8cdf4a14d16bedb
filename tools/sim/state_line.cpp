#include "state_line.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "game/game.h"

namespace lv::sim {

namespace {

// Writes JSON straight into a string; commas are placed by the nesting it tracks.
class Writer {
 public:
  explicit Writer(std::string& out) : out_(out) {}

  Writer& Begin() { return Open('{'); }
  Writer& End() { return Close('}'); }
  Writer& BeginList() { return Open('['); }
  Writer& EndList() { return Close(']'); }

  Writer& Key(const char* name) {
    Separate();
    out_ += '"';
    out_ += name;
    out_ += "\":";
    afterKey_ = true;
    return *this;
  }
  Writer& Int(std::int64_t value) {
    Separate();
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out_.append(buffer, result.ptr);
    return *this;
  }
  Writer& Float(float value) {
    Separate();
    if (!std::isfinite(value)) {
      out_ += "null";
      return *this;
    }
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);  // shortest that reads back
    out_.append(buffer, result.ptr);
    return *this;
  }
  Writer& Flag(bool value) { return Int(value ? kTrue : kFalse); }
  Writer& Bool(bool value) {
    Separate();
    out_ += value ? "true" : "false";
    return *this;
  }
  Writer& Null() {
    Separate();
    out_ += "null";
    return *this;
  }
  Writer& String(const std::string& text) {
    Separate();
    out_ += '"';
    for (const char c : text) {
      const auto byte = static_cast<unsigned char>(c);
      if (c == '"' || c == '\\') {
        out_ += '\\';
        out_ += c;
      } else if (byte < 0x20) {
        static constexpr char kHex[] = "0123456789abcdef";
        out_ += "\\u00";
        out_ += kHex[byte >> 4];
        out_ += kHex[byte & 0xF];
      } else {
        out_ += c;
      }
    }
    out_ += '"';
    return *this;
  }

 private:
  Writer& Open(char bracket) {
    Separate();
    out_ += bracket;
    needComma_[++depth_] = false;
    return *this;
  }
  Writer& Close(char bracket) {
    out_ += bracket;
    --depth_;
    return *this;
  }
  void Separate() {
    if (afterKey_) {
      afterKey_ = false;
      return;
    }
    if (needComma_[depth_]) out_ += ',';
    needComma_[depth_] = true;
  }

  std::string& out_;
  bool needComma_[8] = {};
  int depth_ = 0;
  bool afterKey_ = false;
};

// A sprite's place and visibility; null when the element does not exist.
void WriteSprite(Writer& w, const Sprite* sprite) {
  if (sprite == nullptr) {
    w.Key("Left").Null().Key("Top").Null().Key("visible").Null();
    return;
  }
  w.Key("Left").Int(sprite->Left()).Key("Top").Int(sprite->Top()).Key("visible").Flag(sprite->Visible());
}

void WriteHappenings(Writer& w, const Game& g, const Happenings& h) {
  w.Key("sounds").BeginList();
  for (const auto& offer : h.sounds) {
    w.Begin().Key("id").Int(offer.id).Key("force").Flag(offer.forced).Key("accepted").Flag(offer.accepted).End();
  }
  w.EndList();
  w.Key("messages").BeginList();
  for (const auto& text : h.messages) w.String(text);
  w.EndList();
  w.Key("interludes").BeginList();
  for (const int level : h.interludes) w.Int(level);
  w.EndList();
  // Files as the program folder names them, so the line is the same wherever the folder lies.
  const std::string& folder = g.services.programFolder;
  w.Key("played").BeginList();
  for (const auto& path : h.played) {
    const bool inFolder = !folder.empty() && path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0;
    std::string shown = inFolder ? path.substr(folder.size()) : path;
    if (inFolder && !shown.empty() && shown.front() == '/') shown.erase(shown.begin());
    w.String(shown);
  }
  w.EndList();
}

void WritePlanes(Writer& w, const World& world) {
  w.Key("planes").BeginList();
  for (int p = 0; p < 2; ++p) {
    const PlayerState& plane = world.players[static_cast<std::size_t>(p)];
    w.Begin()
        .Key("alive").Int(plane.alive)
        .Key("inGame").Int(plane.inGame)
        .Key("stoned").Int(plane.stoned)
        .Key("lives").Int(plane.lives)
        .Key("deathCounter").Int(plane.deathCounter)
        .Key("phase").Float(plane.phase)
        .Key("baseLeft").Int(world.baseLeft[static_cast<std::size_t>(p)]);
    WriteSprite(w, world.Unit.Get(p));
    w.End();
  }
  w.EndList();
}

void WriteEnemies(Writer& w, const World& world) {
  w.Key("enemies").BeginList();
  const int last = std::min<int>(world.enemyCount, static_cast<int>(world.enemies.size()) - 1);
  for (int j = std::max<std::int32_t>(world.firstLiveEnemy, 0); j <= last; ++j) {
    const EnemySlot& e = world.enemies[static_cast<std::size_t>(j)];
    w.Begin()
        .Key("slot").Int(j)
        .Key("kind").Int(e.kind)
        .Key("hitPoints").Int(e.hitPoints)
        .Key("alive").Int(e.alive)
        .Key("shown").Int(e.shown)
        .Key("exploding").Int(e.exploding)
        .Key("finished").Int(e.finished)
        .Key("speed").Int(e.speed)
        .Key("explosionCounter").Int(e.explosionCounter);
    WriteSprite(w, world.Resolve(e.sprite));
    w.End();
  }
  w.EndList();
}

void WriteLasers(Writer& w, const World& world) {
  w.Key("lasers").BeginList();
  for (std::size_t i = 0; i < world.lasers.size(); ++i) {
    const LaserSlot& laser = world.lasers[i];
    if (!IsTrue(laser.active)) continue;
    w.Begin().Key("slot").Int(static_cast<std::int64_t>(i)).Key("velocity").Int(laser.velocity);
    const Sprite* sprite = world.Resolve(laser.sprite);
    if (sprite == nullptr) {
      w.Key("Left").Null().Key("Top").Null();
    } else {
      w.Key("Left").Int(sprite->Left()).Key("Top").Int(sprite->Top());
    }
    w.End();
  }
  w.EndList();
}

}  // namespace

void AppendStateLine(std::string& out, const Game& g, std::int64_t tick, bool ran, const Happenings& h) {
  const World& world = g.w;
  Writer w(out);
  w.Begin().Key("tick").Int(tick).Key("clock").String(ran ? "on" : "off");
  WriteHappenings(w, g, h);
  w.Key("levelNumber").Int(world.levelNumber)
      .Key("killCount").Int(world.killCount)
      .Key("enemyCount").Int(world.enemyCount)
      .Key("firstLiveEnemy").Int(world.firstLiveEnemy)
      .Key("tickCount").Int(world.tickCount)
      .Key("laserCursor").Int(world.laserCursor)
      .Key("tripleShot").Int(world.tripleShot)
      .Key("enemyFire").Int(world.enemyFire)
      .Key("enemyKinds").Int(world.enemyKinds)
      .Key("soundBusyMs").Int(g.sound.soundBusyMs);
  w.Key("chatter").Begin()
      .Key("active").Int(g.chatter.active)
      .Key("step").Int(g.chatter.step)
      .Key("pathCode").Int(g.chatter.pathCode)
      .End();
  WritePlanes(w, world);
  WriteEnemies(w, world);
  WriteLasers(w, world);
  w.End();
  out += '\n';
}

void AppendEndLine(std::string& out, const Game& g, std::int64_t tick, const Happenings& h) {
  Writer w(out);
  w.Begin().Key("tick").Int(tick).Key("programEnded").Bool(true);
  WriteHappenings(w, g, h);
  w.End();
  out += '\n';
}

}  // namespace lv::sim
