#pragma once

// Where a playing element's function writes its output word, for the output
// drivers that patch the word into their channels. Only declared here: the
// drivers sit below the engine that owns the elements and patches them in,
// so they reach an element through this one question instead of its class
// and its play parameters.

#include <cstdint>

class PlayFixElement;

// The output word of the element's function; null when the element plays no
// such function.
const std::uint16_t* elementOutputAddress(const PlayFixElement& element, std::uint32_t functionId);
