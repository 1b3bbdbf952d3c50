/*
 * Picks one translated word for a colour in two stages: near-greys and the extremes of lightness
 * go to a scale from white to black, and the rest are looked up by hue and then by shade. The
 * tables hold untranslated literals that are translated at each call, so a change of language
 * shows in the next name asked for. No state is kept between calls.
 */
#include "pellin_widgets/colour/colour_words.h"

#include <QColor>
#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <cmath>

namespace ColourWords {
namespace {

// Has to equal the context in the QT_TRANSLATE_NOOP marks, or the lookup misses and the English
// source text comes back.
constexpr const char* Context = "ColourWords";

// The order is the index into Hue::words; ShadeCount only sizes that array.
enum Shade { Light, Plain, Dark, ShadeCount };

struct Hue
{
    float upTo; // degrees, the hue's end
    std::array<const char*, ShadeCount> words;
};

// The hues by where they end round the circle, each word whole (a
// translation may place "light" and "dark" where its language does).
constexpr std::array<Hue, 10> Hues = {{
    {15,
     {QT_TRANSLATE_NOOP("ColourWords", "Light red"), QT_TRANSLATE_NOOP("ColourWords", "Red"),
      QT_TRANSLATE_NOOP("ColourWords", "Dark red")}},
    {45,
     {QT_TRANSLATE_NOOP("ColourWords", "Light orange"), QT_TRANSLATE_NOOP("ColourWords", "Orange"),
      QT_TRANSLATE_NOOP("ColourWords", "Brown")}},
    {70,
     {QT_TRANSLATE_NOOP("ColourWords", "Light yellow"), QT_TRANSLATE_NOOP("ColourWords", "Yellow"),
      QT_TRANSLATE_NOOP("ColourWords", "Olive")}},
    {165,
     {QT_TRANSLATE_NOOP("ColourWords", "Light green"), QT_TRANSLATE_NOOP("ColourWords", "Green"),
      QT_TRANSLATE_NOOP("ColourWords", "Dark green")}},
    {195,
     {QT_TRANSLATE_NOOP("ColourWords", "Light cyan"), QT_TRANSLATE_NOOP("ColourWords", "Cyan"),
      QT_TRANSLATE_NOOP("ColourWords", "Teal")}},
    {250,
     {QT_TRANSLATE_NOOP("ColourWords", "Light blue"), QT_TRANSLATE_NOOP("ColourWords", "Blue"),
      QT_TRANSLATE_NOOP("ColourWords", "Dark blue")}},
    {285,
     {QT_TRANSLATE_NOOP("ColourWords", "Lavender"), QT_TRANSLATE_NOOP("ColourWords", "Purple"),
      QT_TRANSLATE_NOOP("ColourWords", "Dark purple")}},
    {330,
     {QT_TRANSLATE_NOOP("ColourWords", "Light magenta"), QT_TRANSLATE_NOOP("ColourWords", "Magenta"),
      QT_TRANSLATE_NOOP("ColourWords", "Dark magenta")}},
    {345,
     {QT_TRANSLATE_NOOP("ColourWords", "Light pink"), QT_TRANSLATE_NOOP("ColourWords", "Pink"),
      QT_TRANSLATE_NOOP("ColourWords", "Dark pink")}},
    {360,
     {QT_TRANSLATE_NOOP("ColourWords", "Light red"), QT_TRANSLATE_NOOP("ColourWords", "Red"),
      QT_TRANSLATE_NOOP("ColourWords", "Dark red")}},
}};

QString translated(const char* word)
{
    return QCoreApplication::translate(Context, word);
}

QString greyOf(float lightness)
{
    // Tested from light to dark, so each limit needs only its lower bound.
    if (lightness > 0.92f)
        return translated(QT_TRANSLATE_NOOP("ColourWords", "White"));
    if (lightness > 0.66f)
        return translated(QT_TRANSLATE_NOOP("ColourWords", "Light grey"));
    if (lightness > 0.33f)
        return translated(QT_TRANSLATE_NOOP("ColourWords", "Grey"));
    if (lightness > 0.1f)
        return translated(QT_TRANSLATE_NOOP("ColourWords", "Dark grey"));
    return translated(QT_TRANSLATE_NOOP("ColourWords", "Black"));
}

} // namespace

QString nameOf(const QColor& colour)
{
    if (!colour.isValid())
        return translated(QT_TRANSLATE_NOOP("ColourWords", "No colour"));
    if (colour.alpha() == 0)
        return translated(QT_TRANSLATE_NOOP("ColourWords", "Transparent"));
    const QColor hsl = colour.toHsl();
    const float lightness = float(hsl.lightnessF());
    // Saturation in HSL runs high near white and black: the colour's chroma
    // (how far it is from a grey) tells a tint from a grey.
    const float chroma = float(hsl.hslSaturationF()) * (1.0f - std::abs(2.0f * lightness - 1.0f));
    // For rgb(255, 250, 250) the HSL saturation is 1 but lightness is about 0.99, so chroma is
    // about 0.02 and the name is "White". The lightness limits catch the extremes whatever the
    // chroma.
    if (chroma < 0.08f || lightness < 0.06f || lightness > 0.97f)
        return greyOf(lightness);
    // Qt gives a hue of -1 to a colour without one; the floor keeps the degrees from going
    // negative.
    const float hue = std::max(0.0f, float(hsl.hslHueF())) * 360.0f;
    const Shade shade = lightness > 0.72f ? Light : lightness < 0.3f ? Dark : Plain;
    // The first end above the hue wins, so the table must stay ascending and 15 itself is orange.
    // rgb(128, 64, 0) has hue 30 and lightness 0.25: second row, Dark, "Brown".
    for (const Hue& range : Hues)
        if (hue < range.upTo)
            return translated(range.words[shade]);
    // A hue of a full 360 is below no end and takes the last row, red.
    return translated(Hues.back().words[shade]);
}

} // namespace ColourWords
