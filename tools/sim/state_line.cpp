#include "state_line.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "game/game.h"

namespace lv::sim {

namespace {

// A line keeps its members in the order written, and the game's floats as floats, so that each is
// written with the fewest digits that read back to the same float.
using Line = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                  std::uint64_t, float>;

std::int64_t Flag(bool value) { return value ? kTrue : kFalse; }

// An object filled member by member. Each member is named once, so the names are not looked up
// again as they go in; a line holds thousands of them.
class Members {
 public:
  explicit Members(Line& object, std::size_t expected) : object_(object.get_ref<Line::object_t&>()) {
    object_.reserve(expected);
  }
  template <typename Value>
  Members& Add(const char* name, Value&& value) {
    object_.emplace_back(name, std::forward<Value>(value));
    return *this;
  }

 private:
  Line::object_t& object_;
};

// A sprite's place and visibility; null when the element does not exist.
void AddSprite(Members& members, const Sprite* sprite, bool withVisible = true) {
  members.Add("Left", sprite ? Line(sprite->Left()) : Line());
  members.Add("Top", sprite ? Line(sprite->Top()) : Line());
  if (withVisible) members.Add("visible", sprite ? Line(Flag(sprite->Visible())) : Line());
}

// A list of `count` items, each written by `write(item, index)`.
template <typename Write>
Line List(std::size_t count, Write write) {
  Line list = Line::array();
  auto& items = list.get_ref<Line::array_t&>();
  items.reserve(count);
  for (std::size_t i = 0; i < count; ++i) write(items, i);
  return list;
}

void AddHappenings(Members& line, const Game& g, const Happenings& h) {
  line.Add("sounds", List(h.sounds.size(), [&](Line::array_t& items, std::size_t i) {
    const auto& offer = h.sounds[i];
    Members(items.emplace_back(Line::value_t::object), 3)
        .Add("id", offer.id)
        .Add("force", Flag(offer.forced))
        .Add("accepted", Flag(offer.accepted));
  }));
  line.Add("messages", h.messages);
  line.Add("interludes", h.interludes);
  // Files as the program folder names them, so the line is the same wherever the folder lies.
  const std::string& folder = g.services.programFolder;
  line.Add("played", List(h.played.size(), [&](Line::array_t& items, std::size_t i) {
    const std::string& path = h.played[i];
    const bool inFolder =
        !folder.empty() && path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0;
    std::string shown = inFolder ? path.substr(folder.size()) : path;
    if (inFolder && !shown.empty() && shown.front() == '/') shown.erase(shown.begin());
    items.emplace_back(std::move(shown));
  }));
  // Only network games send, and only their lines carry the list, so local recordings keep their
  // bytes.
  if (IsTrue(g.w.mode.networkGame)) line.Add("sent", h.sent);
}

Line Planes(const World& world) {
  return List(2, [&](Line::array_t& items, std::size_t p) {
    const PlayerState& plane = world.players[p];
    Members entry(items.emplace_back(Line::value_t::object), 10);
    entry.Add("alive", plane.alive)
        .Add("inGame", plane.inGame)
        .Add("stoned", plane.stoned)
        .Add("lives", plane.lives)
        .Add("deathCounter", plane.deathCounter)
        .Add("phase", plane.phase)
        .Add("baseLeft", world.baseLeft[p]);
    AddSprite(entry, world.Unit.Get(static_cast<int>(p)));
  });
}

// The enemy slots from the first live one to the last one used.
Line Enemies(const World& world) {
  const int first = std::max<std::int32_t>(world.firstLiveEnemy, 0);
  const int last = std::min<int>(world.enemyCount, static_cast<int>(world.enemies.size()) - 1);
  return List(static_cast<std::size_t>(std::max(last - first + 1, 0)), [&](Line::array_t& items, std::size_t i) {
    const int j = first + static_cast<int>(i);
    const EnemySlot& e = world.enemies[static_cast<std::size_t>(j)];
    Members entry(items.emplace_back(Line::value_t::object), 12);
    entry.Add("slot", j)
        .Add("kind", e.kind)
        .Add("hitPoints", e.hitPoints)
        .Add("alive", e.alive)
        .Add("shown", e.shown)
        .Add("exploding", e.exploding)
        .Add("finished", e.finished)
        .Add("speed", e.speed)
        .Add("explosionCounter", e.explosionCounter);
    AddSprite(entry, world.Resolve(e.sprite));
  });
}

// The lasers in flight.
Line Lasers(const World& world) {
  Line lasers = Line::array();
  for (std::size_t i = 0; i < world.lasers.size(); ++i) {
    const LaserSlot& laser = world.lasers[i];
    if (!IsTrue(laser.active)) continue;
    Members entry(lasers.emplace_back(Line::value_t::object), 4);
    entry.Add("slot", i).Add("velocity", laser.velocity);
    AddSprite(entry, world.Resolve(laser.sprite), false);
  }
  return lasers;
}

// Strings are written as they are, except that bytes which are not UTF-8 (a path from outside, say)
// become U+FFFD.
void Append(std::string& out, const Line& line) {
  out += line.dump(-1, ' ', false, Line::error_handler_t::replace);
  out += '\n';
}

}  // namespace

void AppendStateLine(std::string& out, const Game& g, std::int64_t tick, bool ran, const Happenings& h) {
  const World& world = g.w;
  Line line(Line::value_t::object);
  Members members(line, 24);
  members.Add("tick", tick).Add("clock", ran ? "on" : "off");
  AddHappenings(members, g, h);
  members.Add("levelNumber", world.levelNumber)
      .Add("killCount", world.killCount)
      .Add("enemyCount", world.enemyCount)
      .Add("firstLiveEnemy", world.firstLiveEnemy)
      .Add("tickCount", world.tickCount)
      .Add("laserCursor", world.laserCursor)
      .Add("tripleShot", world.tripleShot)
      .Add("enemyFire", world.enemyFire)
      .Add("enemyKinds", world.enemyKinds)
      .Add("soundBusyMs", g.sound.soundBusyMs);
  Line chatter(Line::value_t::object);
  Members(chatter, 3)
      .Add("active", g.chatter.active)
      .Add("step", g.chatter.step)
      .Add("pathCode", g.chatter.pathCode);
  members.Add("chatter", std::move(chatter))
      .Add("planes", Planes(world))
      .Add("enemies", Enemies(world))
      .Add("lasers", Lasers(world));
  Append(out, line);
}

void AppendEndLine(std::string& out, const Game& g, std::int64_t tick, const Happenings& h) {
  Line line(Line::value_t::object);
  Members members(line, 7);
  members.Add("tick", tick).Add("programEnded", true);
  AddHappenings(members, g, h);
  Append(out, line);
}

}  // namespace lv::sim
