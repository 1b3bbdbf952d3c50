#pragma once

// Whether a reader of the screen is told where a field draws its letters:
// the field rendered to an image as it shows now, its ink (the pixels that
// stand out from its fill) cut into the runs of columns between blank
// columns, and each letter's place the field's text interface gives matched
// against them. A letter shown whole within the field has ink inside its
// place, and every run of ink its place meets lies within it (a pixel of
// smoothing either side aside): a place off by a few pixels meets another
// letter's ink or leaves its own outside. The text typed for it has a
// space between its letters, so that each letter's ink is a run of its own.
// The point at a letter's middle is that letter's offset. The caret is
// ink too: the text typed ends with a space, where the caret then stands. Everything is in
// the screen's pixels: `corner` is where the field's top-left pixel lies on
// the screen.

#include <QAccessible>
#include <QColor>
#include <QImage>
#include <QLineEdit>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace DrawnLetters {

inline std::string describe(const QRect& rect)
{
    return std::to_string(rect.x()) + "," + std::to_string(rect.y()) + " " + std::to_string(rect.width()) + "x"
           + std::to_string(rect.height());
}

// The colour most of the image's inside is filled with.
inline QRgb fillOf(const QImage& image, const QRect& inside)
{
    std::map<QRgb, int> counts;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y)];
    return std::max_element(counts.begin(), counts.end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

inline bool isInk(QRgb pixel, QRgb fill)
{
    // Smoothing at a glyph's edge is faint; the ink proper stands out.
    return std::abs(qRed(pixel) - qRed(fill)) + std::abs(qGreen(pixel) - qGreen(fill))
               + std::abs(qBlue(pixel) - qBlue(fill))
           > 150;
}

// What is wrong with the places the interface gives the field's letters;
// empty when each lies where the letter is drawn. `field` is the widget
// that draws the text (a spin box's own field); `letters` counts the
// letters checked.
inline std::vector<std::string> misplacedLetters(QWidget& field, QAccessibleTextInterface& text, const QPoint& corner,
                                                 int* letters = nullptr)
{
    // Rendering paints the field, which settles where it scrolled to.
    const QImage image = field.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int ratio = qRound(field.devicePixelRatioF());
    // Inside the frame and the focus ring: the field's edge and corners are left out (a
    // spin box's own field has none).
    const auto* edit = qobject_cast<const QLineEdit*>(&field);
    const int edge = (edit && !edit->hasFrame() ? 1 : 5) * ratio;
    const QRect inside = image.rect().adjusted(edge, edge, -edge, -edge);
    const QRgb fill = fillOf(image, inside);
    std::vector<bool> inkColumn(std::size_t(image.width()), false);
    for (int x = inside.left(); x <= inside.right(); ++x)
        for (int y = inside.top(); y <= inside.bottom() && !inkColumn[std::size_t(x)]; ++y)
            inkColumn[std::size_t(x)] = isInk(image.pixel(x, y), fill);
    std::vector<std::string> wrong;
    int checked = 0;
    const QString all = text.text(0, text.characterCount());
    for (int offset = 0; offset < text.characterCount(); ++offset) {
        // A password's letters are not read out: each of its marks is looked at.
        if (offset < all.size() && all.at(offset).isSpace())
            continue;
        const QRect place = text.characterRect(offset).translated(-corner);
        const std::string at = "letter " + std::to_string(offset) + " at " + describe(place);
        if (place.isEmpty()) {
            wrong.push_back(at + ": no place");
            continue;
        }
        // A letter the field's edge cuts, or scrolled away, is not looked at.
        if (place.left() < inside.left() || place.right() > inside.right())
            continue;
        ++checked;
        // The runs of ink the place meets, each whole.
        int from = place.left();
        int to = place.right();
        bool anyInk = false;
        for (int x = place.left(); x <= place.right(); ++x)
            anyInk = anyInk || inkColumn[std::size_t(x)];
        if (!anyInk) {
            wrong.push_back(at + ": no ink there");
            continue;
        }
        while (from > inside.left() && inkColumn[std::size_t(from)] && inkColumn[std::size_t(from - 1)])
            --from;
        while (to < inside.right() && inkColumn[std::size_t(to)] && inkColumn[std::size_t(to + 1)])
            ++to;
        int top = image.height();
        int bottom = -1;
        for (int x = from; x <= to; ++x)
            for (int y = inside.top(); y <= inside.bottom(); ++y)
                if (isInk(image.pixel(x, y), fill)) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        const QRect ink(QPoint(from, top), QPoint(to, bottom));
        if (!place.adjusted(-ratio, -ratio, ratio, ratio).contains(ink))
            wrong.push_back(at + ": its ink at " + describe(ink));
        const int found = text.offsetAtPoint(place.center() + corner);
        if (found != offset)
            wrong.push_back(at + ": the point at its middle finds " + std::to_string(found));
    }
    // Each letter's place is its own: no two overlap (a place too wide
    // would take in the space beside it).
    for (int offset = 0; offset + 1 < text.characterCount(); ++offset) {
        const QRect place = text.characterRect(offset);
        for (int other = offset + 1; other < text.characterCount(); ++other) {
            const QRect overlap = place.intersected(text.characterRect(other));
            if (overlap.width() > ratio)
                wrong.push_back("letters " + std::to_string(offset) + " and " + std::to_string(other) + " overlap by "
                                + std::to_string(overlap.width()));
        }
    }
    if (letters)
        *letters = checked;
    return wrong;
}

} // namespace DrawnLetters
