#pragma once

// Red, green and blue to hue, saturation and value and back, in the hexcone
// model, in three fixed-point scales and in floating point.
//
// Scales: 8-bit channels 0-255; 16-bit fractions with 65536 for 1.0; 20-bit
// fractions with 1048576 for 1.0; floats 0.0-1.0. Hue is a fraction of the
// full circle (red 0, yellow 1/6, green 1/3, cyan 1/2, blue 2/3, magenta 5/6)
// and wraps: a 16-bit hue uses only its low 16 bits on input, a float hue
// drops its whole part; red may come out as 0 or as the full unit.



// 8-bit channels (each clamped to 0-255) to 16-bit fractions.
void rgbToHsv(int r, int g, int b, int& h, int& s, int& v);
// 16-bit fractions to rounded 8-bit channels.
void hsvToRgb(int h, int s, int v, int& r, int& g, int& b);
// 8-bit channels (each clamped to 0-255) to 20-bit fractions.
void rgbToHsvFine(int r, int g, int b, int& h, int& s, int& v);
// 16-bit fraction channels (each clamped to 0-65536) to 16-bit fractions, truncated.
void rgb16ToHsv16(int r, int g, int b, int& h, int& s, int& v);
// 16-bit fractions to 16-bit fraction channels, truncated.
void hsv16ToRgb16(int h, int s, int v, int& r, int& g, int& b);
// Floats, channels clamped to 0-1.
void rgbToHsvF(float r, float g, float b, float& h, float& s, float& v);
void hsvToRgbF(float h, float s, float v, float& r, float& g, float& b);
// At full value.
void hsToRgbF(float h, float s, float& r, float& g, float& b);


