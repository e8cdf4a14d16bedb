#include "game/sprites.h"

namespace lv {

SpriteArrays::SpriteArrays() {
  arrays_.reserve(kSpriteKindFacts.size());
  for (const SpriteKindFacts& facts : kSpriteKindFacts) {
    arrays_.emplace_back(facts.elements, Sprite(facts.width, facts.height));
  }
}

SpriteArray::SpriteArray(int capacity, Sprite element0)
    : elements_(static_cast<std::size_t>(capacity)), exists_(static_cast<std::size_t>(capacity), 0) {
  elements_[0] = element0;
  exists_[0] = 1;
}

bool SpriteArray::Exists(int index) const {
  return index >= 0 && index < Capacity() && exists_[static_cast<std::size_t>(index)] != 0;
}

Sprite* SpriteArray::Get(int index) {
  return Exists(index) ? &elements_[static_cast<std::size_t>(index)] : nullptr;
}

const Sprite* SpriteArray::Get(int index) const {
  return Exists(index) ? &elements_[static_cast<std::size_t>(index)] : nullptr;
}

Sprite* SpriteArray::Create(int index) {
  if (index < 0 || index >= Capacity()) {
    return nullptr;
  }
  const auto i = static_cast<std::size_t>(index);
  if (!exists_[i]) {
    Sprite copy = elements_[0];
    copy.Hide();
    elements_[i] = copy;
    exists_[i] = 1;
  }
  return &elements_[i];
}

void SpriteArray::Destroy(int index) {
  if (index == 0) {
    elements_[0].Hide();
    return;
  }
  if (Exists(index)) {
    exists_[static_cast<std::size_t>(index)] = 0;
  }
}

}  // namespace lv
