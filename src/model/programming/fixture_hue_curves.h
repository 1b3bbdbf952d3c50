#pragma once

// The built-in curves of converted hue tables: 2048 levels of one colour
// channel around the hue circle (entry 0 red, rising through green and blue
// back to red at entry 2047).

#include <array>
#include <cstdint>

enum class HueCurve {
    RedWithAmber,
    RedWithoutAmber,
    GreenWithAmber,
    GreenWithoutAmber,
    Blue,
    Amber,
};

constexpr std::size_t HueTableSize = 2048;

const std::array<std::uint8_t, HueTableSize>& getHueCurve(HueCurve curve);
