#include "platform/audio.h"

namespace lv {

std::unique_ptr<Audio> Audio::Open() { return std::unique_ptr<Audio>(new Audio()); }
Audio::~Audio() = default;
void Audio::PlayAsync(const std::string&) {}
void Audio::StartPlaylist(const std::string&) {}

}  // namespace lv
