#include "state_line.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <type_traits>
#include <utility>

#include "game/game.h"

namespace lv::sim {

namespace {

using Line = StateLines::Line;

// A recorded game writes true and false as the game's own tables held them: -1 and 0.
std::int64_t Flag(bool value) { return value ? -1 : 0; }

// Writes an object's members over the ones it had: a member keeps its place and its storage while
// the names come in the same order, and whatever no longer follows is dropped at the end.
class Members {
 public:
  explicit Members(Line& object) : object_(Prepare(object)) {}
  Members(const Members&) = delete;
  Members& operator=(const Members&) = delete;
  ~Members() {
    while (object_.size() > next_) object_.pop_back();
  }

  template <typename Value>
  Members& Add(const char* name, Value&& value) {
    static_assert(!std::is_same_v<std::decay_t<Value>, bool>, "a game's flag is written with AddFlag");
    Slot(name) = std::forward<Value>(value);
    return *this;
  }
  Members& AddFlag(const char* name, bool value) {
    Slot(name) = Flag(value);
    return *this;
  }

  // The member's value, to be written in place.
  Line& Slot(const char* name) {
    // The object is a list of members; its own [] looks a name up.
    if (next_ < object_.size() && object_.begin()[next_].first == name) return object_.begin()[next_++].second;
    while (object_.size() > next_) object_.pop_back();
    ++next_;
    return object_.emplace_back(name, nullptr).second;  // each name once: no look-up needed
  }

 private:
  static Line::object_t& Prepare(Line& object) {
    if (!object.is_object()) object = Line::value_t::object;
    return object.get_ref<Line::object_t&>();
  }

  Line::object_t& object_;
  std::size_t next_ = 0;
};

// Makes `slot` a list of `count` items, keeping those it had.
Line::array_t& Items(Line& slot, std::size_t count) {
  if (!slot.is_array()) slot = Line::value_t::array;
  auto& items = slot.get_ref<Line::array_t&>();
  items.resize(count);
  return items;
}

void Texts(Line& slot, const std::vector<std::string>& texts) {
  auto& items = Items(slot, texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) items[i] = texts[i];
}

// A sprite's place and visibility; null when the element does not exist.
void AddSprite(Members& members, const Sprite* sprite, bool withVisible = true) {
  members.Add("Left", sprite ? Line(sprite->Left()) : Line());
  members.Add("Top", sprite ? Line(sprite->Top()) : Line());
  if (withVisible) members.Add("visible", sprite ? Line(Flag(sprite->Visible())) : Line());
}

void AddHappenings(Members& line, const Game& g, const Happenings& h) {
  auto& sounds = Items(line.Slot("sounds"), h.sounds.size());
  for (std::size_t i = 0; i < h.sounds.size(); ++i) {
    const auto& offer = h.sounds[i];
    Members(sounds[i]).Add("id", offer.id).Add("force", Flag(offer.forced)).Add("accepted", Flag(offer.accepted));
  }
  Texts(line.Slot("messages"), h.messages);
  line.Add("interludes", h.interludes);
  // Files as the program folder names them, so the line is the same wherever the folder lies.
  const std::string& folder = g.services.programFolder;
  auto& played = Items(line.Slot("played"), h.played.size());
  for (std::size_t i = 0; i < h.played.size(); ++i) {
    const std::string& path = h.played[i];
    const bool inFolder =
        !folder.empty() && path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0;
    std::string shown = inFolder ? path.substr(folder.size()) : path;
    if (inFolder && !shown.empty() && shown.front() == '/') shown.erase(shown.begin());
    played[i] = std::move(shown);
  }
  // Only network games send, and only their lines carry the list, so local recordings keep their
  // bytes.
  if (g.w.mode.networkGame) Texts(line.Slot("sent"), h.sent);
}

void Planes(Line& slot, const World& world) {
  auto& planes = Items(slot, 2);
  for (std::size_t p = 0; p < 2; ++p) {
    const PlayerState& plane = world.players[p];
    Members entry(planes[p]);
    entry.AddFlag("alive", plane.alive)
        .AddFlag("inGame", plane.inGame)
        .AddFlag("stoned", plane.stoned)
        .Add("lives", plane.lives)
        .Add("deathCounter", plane.deathCounter)
        .Add("phase", plane.phase)
        .Add("baseLeft", world.baseLeft[p]);
    AddSprite(entry, world.sprites[SpriteKind::Plane].Get(static_cast<int>(p)));
  }
}

// The enemy slots from the first live one to the last one used.
void Enemies(Line& slot, const World& world) {
  const int first = std::max<std::int32_t>(world.firstLiveEnemy, 0);
  const int last = std::min<int>(world.enemyCount, static_cast<int>(world.enemies.size()) - 1);
  auto& enemies = Items(slot, static_cast<std::size_t>(std::max(last - first + 1, 0)));
  for (int j = first; j <= last; ++j) {
    const EnemySlot& e = world.enemies[static_cast<std::size_t>(j)];
    Members entry(enemies[static_cast<std::size_t>(j - first)]);
    entry.Add("slot", j)
        .Add("kind", e.kind)
        .Add("hitPoints", e.hitPoints)
        .AddFlag("alive", e.alive)
        .AddFlag("shown", e.shown)
        .AddFlag("exploding", e.exploding)
        .AddFlag("finished", e.finished)
        .Add("speed", e.speed)
        .Add("explosionCounter", e.explosionCounter);
    AddSprite(entry, world.Resolve(e.sprite));
  }
}

// The lasers in flight. Of the many slots few fly, so the search for the next one is the bulk of
// a line's work.
void Lasers(Line& slot, const World& world) {
  auto& lasers = Items(slot, slot.is_array() ? slot.size() : 0);
  std::size_t n = 0;
  const auto flying = [](const LaserSlot& laser) { return laser.active; };
  for (auto laser = std::find_if(world.lasers.begin(), world.lasers.end(), flying); laser != world.lasers.end();
       laser = std::find_if(laser + 1, world.lasers.end(), flying)) {
    if (n == lasers.size()) lasers.emplace_back();
    Members entry(lasers[n++]);
    entry.Add("slot", laser - world.lasers.begin()).Add("velocity", laser->velocity);
    AddSprite(entry, world.Resolve(laser->sprite), false);
  }
  lasers.resize(n);
}

// Strings are written as they are, except that bytes which are not UTF-8 (a path from outside, say)
// become U+FFFD.
void Append(std::string& out, const Line& line) {
  out += line.dump(-1, ' ', false, Line::error_handler_t::replace);
  out += '\n';
}

}  // namespace

void StateLines::AppendState(std::string& out, const Game& g, std::int64_t tick, bool ran, const Happenings& h) {
  const World& world = g.w;
  {
    Members line(line_);
    line.Add("tick", tick).Add("clock", ran ? "on" : "off");
    AddHappenings(line, g, h);
    line.Add("levelNumber", world.levelNumber)
        .Add("killCount", world.killCount)
        .Add("enemyCount", world.enemyCount)
        .Add("firstLiveEnemy", world.firstLiveEnemy)
        .Add("tickCount", world.ticksSinceSpawn)
        .Add("laserCursor", world.laserCursor)
        .AddFlag("tripleShot", world.tripleShot)
        .AddFlag("enemyFire", world.enemyFire)
        .Add("enemyKinds", world.enemyKinds)
        .Add("soundBusyMs", g.sound.soundBusyMs);
    Members(line.Slot("chatter"))
        .AddFlag("active", g.chatter.active)
        .Add("step", g.chatter.step)
        .Add("pathCode", g.chatter.pathCode);
    Planes(line.Slot("planes"), world);
    Enemies(line.Slot("enemies"), world);
    Lasers(line.Slot("lasers"), world);
  }
  Append(out, line_);
}

void StateLines::AppendEnd(std::string& out, const Game& g, std::int64_t tick, const Happenings& h) {
  {
    Members line(line_);
    line.Add("tick", tick);
    line.Slot("programEnded") = true;
    AddHappenings(line, g, h);
  }
  Append(out, line_);
}

}  // namespace lv::sim
