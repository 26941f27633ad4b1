#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The scene's source of chance. Seeded, it repeats the same draws: tests and headless runs.
class Random {
  public:
    explicit Random(uint64_t seed = std::random_device{}()) : engine(seed) {}
    void Seed(uint64_t seed) { engine.seed(seed); }

    // A uniform integer from minInclusive up to but excluding maxExclusive; minInclusive when
    // the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // A uniform float from minInclusive to maxInclusive.
    float Range(float minInclusive, float maxInclusive);
    // A uniform float in [0, 1].
    float Value();

  private:
    std::mt19937_64 engine;
};

}  // namespace engine
