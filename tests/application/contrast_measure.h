#pragma once

// The contrast of what a widget draws, read from its rendered pixels: the
// relative luminance and contrast ratio of two colours as WCAG 2.1 defines
// them, and the two dominant colours of an area of a rendered image, the
// background (the colour most of the area has) and the ink (the strongest
// colour the drawn text or symbol reaches on enough of its pixels that a
// stray pixel does not decide).

#include <QColor>
#include <QImage>
#include <QRect>

namespace AppTest {

class ContrastMeasure
{
public:
    // Non-text content and large text must reach this against what is
    // around them.
    static constexpr double MinimumRatio = 3.0;
    // Text of the program's sizes must reach this against its background.
    static constexpr double TextRatio = 4.5;
    // A pixel belongs to the drawing when one of its channels is this far
    // from the background: fainter steps are a gradient or a shadow.
    static constexpr int InkDistance = 12;
    // The ink is the strongest colour that this share (1 in InkShare) of
    // the drawn pixels reaches.
    static constexpr int InkShare = 33;

    struct Inks
    {
        QColor background;
        // Invalid when nothing in the area stands apart from the background.
        QColor ink;
        double ratio = 1.0;
        int inkPixels = 0;
    };

    // 0 for black to 1 for white, from the sRGB channels.
    static double relativeLuminance(const QColor& colour);
    // 1 (the same luminance) to 21 (black on white), either order.
    static double contrastRatio(const QColor& first, const QColor& second);
    // The background and ink of the area of the image (cut to the image);
    // transparent pixels count as not drawn.
    static Inks dominantInks(const QImage& image, const QRect& area);
};

} // namespace AppTest
