#include "state_line.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "game/game.h"

namespace lv::sim {

namespace {

// Writes JSON straight into a string; commas are placed by the nesting it tracks. A `name` of
// nullptr writes a list element instead of an object member.
class Writer {
 public:
  explicit Writer(std::string& out) : out_(out) {}

  void Begin(const char* name = nullptr) { Open(name, '{'); }
  void End() { Close('}'); }
  void BeginList(const char* name = nullptr) { Open(name, '['); }
  void EndList() { Close(']'); }

  void Int(const char* name, std::int64_t value) {
    Key(name);
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out_.append(buffer, result.ptr);
  }
  void Float(const char* name, float value) {
    Key(name);
    if (!std::isfinite(value)) {
      out_ += "null";
      return;
    }
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);  // shortest that reads back
    out_.append(buffer, result.ptr);
  }
  void Flag(const char* name, bool value) { Int(name, value ? kTrue : kFalse); }
  void Bool(const char* name, bool value) {
    Key(name);
    out_ += value ? "true" : "false";
  }
  void Null(const char* name) {
    Key(name);
    out_ += "null";
  }
  void String(const char* name, const std::string& text) {
    Key(name);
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
  }

 private:
  void Key(const char* name) {
    if (needComma_[depth_]) out_ += ',';
    needComma_[depth_] = true;
    if (name != nullptr) {
      out_ += '"';
      out_ += name;
      out_ += "\":";
    }
  }
  void Open(const char* name, char bracket) {
    Key(name);
    out_ += bracket;
    needComma_[++depth_] = false;
  }
  void Close(char bracket) {
    out_ += bracket;
    --depth_;
  }

  std::string& out_;
  bool needComma_[8] = {};
  int depth_ = 0;
};

// A sprite's place and visibility; null when the element does not exist.
void WriteSprite(Writer& w, const Sprite* sprite, bool withVisible = true) {
  if (sprite == nullptr) {
    w.Null("Left");
    w.Null("Top");
    if (withVisible) w.Null("visible");
    return;
  }
  w.Int("Left", sprite->Left());
  w.Int("Top", sprite->Top());
  if (withVisible) w.Flag("visible", sprite->Visible());
}

void WriteHappenings(Writer& w, const Game& g, const Happenings& h) {
  w.BeginList("sounds");
  for (const auto& offer : h.sounds) {
    w.Begin();
    w.Int("id", offer.id);
    w.Flag("force", offer.forced);
    w.Flag("accepted", offer.accepted);
    w.End();
  }
  w.EndList();
  w.BeginList("messages");
  for (const auto& text : h.messages) w.String(nullptr, text);
  w.EndList();
  w.BeginList("interludes");
  for (const int level : h.interludes) w.Int(nullptr, level);
  w.EndList();
  // Files as the program folder names them, so the line is the same wherever the folder lies.
  const std::string& folder = g.services.programFolder;
  w.BeginList("played");
  for (const auto& path : h.played) {
    const bool inFolder =
        !folder.empty() && path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0;
    std::string shown = inFolder ? path.substr(folder.size()) : path;
    if (inFolder && !shown.empty() && shown.front() == '/') shown.erase(shown.begin());
    w.String(nullptr, shown);
  }
  w.EndList();
  // Only network games send, and only their lines carry the list, so local recordings keep their
  // bytes.
  if (IsTrue(g.w.mode.networkGame)) {
    w.BeginList("sent");
    for (const auto& text : h.sent) w.String(nullptr, text);
    w.EndList();
  }
}

void WritePlanes(Writer& w, const World& world) {
  w.BeginList("planes");
  for (int p = 0; p < 2; ++p) {
    const PlayerState& plane = world.players[static_cast<std::size_t>(p)];
    w.Begin();
    w.Int("alive", plane.alive);
    w.Int("inGame", plane.inGame);
    w.Int("stoned", plane.stoned);
    w.Int("lives", plane.lives);
    w.Int("deathCounter", plane.deathCounter);
    w.Float("phase", plane.phase);
    w.Int("baseLeft", world.baseLeft[static_cast<std::size_t>(p)]);
    WriteSprite(w, world.Unit.Get(p));
    w.End();
  }
  w.EndList();
}

void WriteEnemies(Writer& w, const World& world) {
  w.BeginList("enemies");
  const int last = std::min<int>(world.enemyCount, static_cast<int>(world.enemies.size()) - 1);
  for (int j = std::max<std::int32_t>(world.firstLiveEnemy, 0); j <= last; ++j) {
    const EnemySlot& e = world.enemies[static_cast<std::size_t>(j)];
    w.Begin();
    w.Int("slot", j);
    w.Int("kind", e.kind);
    w.Int("hitPoints", e.hitPoints);
    w.Int("alive", e.alive);
    w.Int("shown", e.shown);
    w.Int("exploding", e.exploding);
    w.Int("finished", e.finished);
    w.Int("speed", e.speed);
    w.Int("explosionCounter", e.explosionCounter);
    WriteSprite(w, world.Resolve(e.sprite));
    w.End();
  }
  w.EndList();
}

void WriteLasers(Writer& w, const World& world) {
  w.BeginList("lasers");
  for (std::size_t i = 0; i < world.lasers.size(); ++i) {
    const LaserSlot& laser = world.lasers[i];
    if (!IsTrue(laser.active)) continue;
    w.Begin();
    w.Int("slot", static_cast<std::int64_t>(i));
    w.Int("velocity", laser.velocity);
    WriteSprite(w, world.Resolve(laser.sprite), false);
    w.End();
  }
  w.EndList();
}

}  // namespace

void AppendStateLine(std::string& out, const Game& g, std::int64_t tick, bool ran, const Happenings& h) {
  const World& world = g.w;
  Writer w(out);
  w.Begin();
  w.Int("tick", tick);
  w.String("clock", ran ? "on" : "off");
  WriteHappenings(w, g, h);
  w.Int("levelNumber", world.levelNumber);
  w.Int("killCount", world.killCount);
  w.Int("enemyCount", world.enemyCount);
  w.Int("firstLiveEnemy", world.firstLiveEnemy);
  w.Int("tickCount", world.tickCount);
  w.Int("laserCursor", world.laserCursor);
  w.Int("tripleShot", world.tripleShot);
  w.Int("enemyFire", world.enemyFire);
  w.Int("enemyKinds", world.enemyKinds);
  w.Int("soundBusyMs", g.sound.soundBusyMs);
  w.Begin("chatter");
  w.Int("active", g.chatter.active);
  w.Int("step", g.chatter.step);
  w.Int("pathCode", g.chatter.pathCode);
  w.End();
  WritePlanes(w, world);
  WriteEnemies(w, world);
  WriteLasers(w, world);
  w.End();
  out += '\n';
}

void AppendEndLine(std::string& out, const Game& g, std::int64_t tick, const Happenings& h) {
  Writer w(out);
  w.Begin();
  w.Int("tick", tick);
  w.Bool("programEnded", true);
  WriteHappenings(w, g, h);
  w.End();
  out += '\n';
}

}  // namespace lv::sim
