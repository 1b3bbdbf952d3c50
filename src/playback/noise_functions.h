#pragma once

// Coherent three-dimensional noise for the noise effects: improved Perlin
// noise and simplex noise, both about -1 to 1, both repeating every 256 units
// along each axis. Table lookups and single-precision arithmetic only; they
// read nothing but a constant table, so any thread may call them.

// Improved Perlin noise (Perlin 2002); 0 at every integer lattice point.
float improvedNoise3(float x, float y, float z);
// Three-dimensional simplex noise, scaled by 32; 0 at the origin.
float simplexNoise3(float x, float y, float z);
