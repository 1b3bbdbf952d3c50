#include "application/contrast_measure.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

namespace AppTest {

namespace {

double linearChannel(int value)
{
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

int channelDistance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// The most frequent colour; of equally frequent ones the smallest value, so
// that the answer does not hang on the hash's order.
QRgb mostFrequent(const QHash<QRgb, int>& counts)
{
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most || (it.value() == most && it.key() < best)) {
            best = it.key();
            most = it.value();
        }
    return best;
}

} // namespace

double ContrastMeasure::relativeLuminance(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * linearChannel(rgb.red()) + 0.7152 * linearChannel(rgb.green())
           + 0.0722 * linearChannel(rgb.blue());
}

double ContrastMeasure::contrastRatio(const QColor& first, const QColor& second)
{
    const double a = relativeLuminance(first), b = relativeLuminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

ContrastMeasure::Inks ContrastMeasure::dominantInks(const QImage& image, const QRect& area)
{
    Inks inks;
    const QRect cut = area.intersected(image.rect());
    if (cut.isEmpty())
        return inks;
    const QImage pixels = image.copy(cut).convertToFormat(QImage::Format_ARGB32);
    QHash<QRgb, int> counts;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x)
            if (qAlpha(line[x]) == 255)
                ++counts[line[x] | 0xff000000u];
    }
    if (counts.isEmpty())
        return inks;
    const QRgb background = mostFrequent(counts);
    inks.background = QColor::fromRgb(background);
    // The drawing's colours by their contrast, strongest first.
    std::vector<std::pair<double, QRgb>> drawn;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (channelDistance(it.key(), background) > InkDistance)
            drawn.push_back({contrastRatio(QColor::fromRgb(it.key()), inks.background), it.key()});
    std::sort(drawn.begin(), drawn.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    for (const auto& [ratio, colour] : drawn)
        inks.inkPixels += counts.value(colour);
    // Antialiasing only blends the ink towards the background, so the ink
    // is the strongest colour; it has to be reached by a share of the
    // drawing, so that an odd pixel does not speak for it.
    const int enough = std::max(2, inks.inkPixels / InkShare);
    int reached = 0;
    for (const auto& [ratio, colour] : drawn) {
        reached += counts.value(colour);
        if (reached >= enough) {
            inks.ink = QColor::fromRgb(colour);
            inks.ratio = ratio;
            break;
        }
    }
    return inks;
}

} // namespace AppTest
