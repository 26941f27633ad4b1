#pragma once

#include <bit>
#include <cstdint>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3&) const = default;
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 All(float v) { return {v, v, v}; }
};

// Whether two values are the same bit for bit: a NaN is the same as itself, 0 is not -0. A
// setter that keeps something worked out from its value asks this before it marks that out of
// date, so that what it keeps always equals what would be worked out afresh.
constexpr bool SameBits(float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}
constexpr bool SameBits(Vec2 a, Vec2 b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y);
}
constexpr bool SameBits(Vec3 a, Vec3 b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
}

// An RGBA colour with channels from 0 to 1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    // Parses "#rrggbb" or "#rrggbbaa"; false for anything else.
    static bool FromHex(const char* text, Color& out);
    uint8_t R8() const { return Channel(r); }
    uint8_t G8() const { return Channel(g); }
    uint8_t B8() const { return Channel(b); }
    uint8_t A8() const { return Channel(a); }

  private:
    static uint8_t Channel(float v) {
        return static_cast<uint8_t>((v < 0 ? 0 : v > 1 ? 1 : v) * 255.0f + 0.5f);
    }
};

}  // namespace engine
