#pragma once

// Texts such as "1,3-5,9" as lists of 16-bit number ranges, and sets of
// numbers back into such texts ("1-3, 5, 7-8").

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

class QString;

using NumberRange = std::pair<std::uint16_t, std::uint16_t>; // low, high

// The ranges in text order. The first part that is not a number or a range of
// two numbers (0 to 65535) ends the parse with `*ok` false; the ranges read
// before it are returned.
std::vector<NumberRange> parseNumberRanges(const QString& text, bool* ok = nullptr);

// Every number the ranges cover; a range whose high end is below its low end adds nothing.
std::set<std::uint16_t> numberRangesToSet(const std::vector<NumberRange>& ranges);

QString numberSetToText(const std::set<std::uint16_t>& numbers);
