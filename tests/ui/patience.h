#pragma once
// How long a window test waits for what it expects before it fails, in milliseconds. Long on
// purpose: on a machine that builds beside the tests, or under the sanitizers, a timer or a
// window can be late by seconds, and a test that passes never waits this out. A QTRY_* that runs
// out waits twice as long again before it fails, so this stays well inside the tests' ctest limit.

namespace lv::test {

inline constexpr int kPatienceMs = 30000;

}  // namespace lv::test
