#pragma once

#include <cstdint>
#include <limits>

// What a scene file may hold: the ranges in which the settings dialog stores a value, and the
// bounds that keep reading a file cheap. The writer holds to them as well, so every file the
// program saves opens again.
namespace SceneLimits {

constexpr int32_t FormatVersion = 1;

constexpr int32_t MinLines = 0;
constexpr int32_t MaxLines = 10000;
// The dialog takes any capacity from 1 and cuts it to 5000, so the model never holds more.
constexpr int32_t MinArraySize = 1;
constexpr int32_t MaxArraySize = 5000;
constexpr int32_t MinScale = 1;
constexpr int32_t MaxScale = std::numeric_limits<int32_t>::max();

constexpr int64_t MaxPoles = 10000;
constexpr int64_t MaxTestCharges = 1000;
// Of each kind of measuring tool.
constexpr int64_t MaxTools = 1000;
constexpr int64_t MaxFileBytes = 10 * 1024 * 1024;
// Unknown keys may hold nested values; deeper than this is refused, so skipping them needs
// a bounded stack.
constexpr int32_t MaxDepth = 64;

} // namespace SceneLimits
