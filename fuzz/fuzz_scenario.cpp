// Any text as a recorded-games scenario: it is read or refused with a ScenarioError, nothing else.
#include <cstddef>
#include <cstdint>
#include <string>

#include "scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    (void)lv::sim::ParseScenario(std::string(reinterpret_cast<const char*>(data), size), "/scenarios");
  } catch (const lv::sim::ScenarioError&) {
  }
  return 0;
}
