/*
 * Finds, caches and draws the icons of the theme. A named icon goes through loadIcon, which looks
 * in a cache shared by the whole process and on a miss builds an icon from the SVG files that
 * exist. The cache holds for one list of search paths and is emptied when that list changes or
 * forgetLoadedIcons is called. Tinted icons and arrows bypass the cache and are drawn anew on each
 * call, from the palette they are given or the style's standard one, so callers keep the result.
 */
#include "style/icons.h"

#include "pellin_core/gui/interface_scale.h"
#include "style/lazy_svg_icon_engine.h"
#include "style/shared_painting.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QSet>

#include <memory>

using Pellin::dpiScaled;

namespace Icons {

namespace {

const QString iconFolder = QStringLiteral("lmri:/icons/");
const QString iconExtension = QStringLiteral(".svg");

// The icons read under one list of the theme's folders, by name and variants.
struct LoadedIcons
{
    QStringList searchPaths;
    QHash<QString, QIcon> icons;
};

LoadedIcons& loadedIcons()
{
    static LoadedIcons loaded;
    return loaded;
}

// Modes and states go in as their enum numbers: "play" with (Normal, Off) and (Normal, On) becomes
// "play/0,1/0,0", as QIcon::Off is 1 and On is 0. The order counts, so the same variants listed
// the other way round are cached as a second entry.
QString cacheKey(const QString& name, const std::vector<Variant>& variants)
{
    QString key = name;
    for (const auto& [mode, state] : variants)
        key += QLatin1Char('/') + QString::number(int(mode)) + QLatin1Char(',') + QString::number(int(state));
    return key;
}

QIcon readIcon(const QString& name, const std::vector<Variant>& variants)
{
    // The files are parsed when the icon is first drawn, not here. They are
    // given to the engine itself: QIcon::addFile would replace an engine
    // without files by the one it makes for the file's suffix.
    auto engine = std::make_unique<LazySvgIconEngine>();
    for (const auto& [mode, state] : variants) {
        const QString path = iconFolder + name + iconSuffix(mode, state) + iconExtension;
        // A variant without a file is skipped, so an icon may hold fewer variants than were asked
        // for.
        if (QFileInfo::exists(path))
            engine->addFile(path, QSize(), mode, state);
    }
    // QIcon takes ownership of the engine, hence the release. Without any file the engine stays
    // with the unique_ptr and is deleted on return.
    const QIcon icon = engine->isNull() ? QIcon() : QIcon(engine.release());
    // An empty variant list gives a null icon too, but no file was looked for, so nothing is
    // reported.
    if (icon.isNull() && !variants.empty()) {
        // Once per name: icons are reloaded on every theme switch.
        static QSet<QString> reported;
        if (!reported.contains(name)) {
            reported.insert(name);
            qWarning("The theme has no icon \"%s\".", qPrintable(name));
        }
    }
    return icon;
}

} // namespace

QString iconSuffix(QIcon::Mode mode, QIcon::State state)
{
    if (mode == QIcon::Normal && state == QIcon::On)
        return QStringLiteral("_active");
    if (mode == QIcon::Disabled && state == QIcon::On)
        return QStringLiteral("_active_disabled");
    if (mode == QIcon::Disabled && state == QIcon::Off)
        return QStringLiteral("_disabled");
    if (mode == QIcon::Selected && state == QIcon::Off)
        return QStringLiteral("_selected");
    // Pairs without a suffix share the plain file: (Normal, Off), but also (Active, Off) or
    // (Selected, On).
    return {};
}

QIcon loadIcon(const QString& name, const std::vector<Variant>& variants)
{
    LoadedIcons& loaded = loadedIcons();
    const QStringList searchPaths = QDir::searchPaths(QStringLiteral("lmri"));
    // Compared on every call, so a theme switch that changes the folders needs no notice: the
    // first request after it drops the old theme's icons.
    if (searchPaths != loaded.searchPaths) {
        loaded.icons.clear();
        loaded.searchPaths = searchPaths;
    }
    const QString key = cacheKey(name, variants);
    const auto found = loaded.icons.constFind(key);
    if (found != loaded.icons.constEnd())
        return *found;
    const QIcon icon = readIcon(name, variants);
    // A null icon is stored as well, so a missing name does not search the folders again until the
    // cache is emptied.
    loaded.icons.insert(key, icon);
    return icon;
}

void forgetLoadedIcons()
{
    loadedIcons().icons.clear();
}

QString iconPath(const QString& name)
{
    return iconFolder + name + iconExtension;
}

QPixmap tintPixmap(const QPixmap& pixmap, const QColor& colour)
{
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    // SourceIn weights the colour by the alpha already in the image, so with an opaque colour
    // transparent pixels stay transparent and smooth edges stay smooth.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), colour);
    painter.end();
    QPixmap tinted = QPixmap::fromImage(image);
    // Without the ratio a picture for a high-density screen would be shown larger than its source.
    tinted.setDevicePixelRatio(pixmap.devicePixelRatio());
    return tinted;
}

QIcon tintedIcon(const QString& file, const QPalette& palette, int size)
{
    const int side = int(dpiScaled(size));
    const QPixmap source = QIcon(file).pixmap(QSize(side, side), QIcon::Normal, QIcon::Off);
    QIcon icon;
    // A file that gives no picture ends in a null icon, which callers can test for, instead of
    // tinting an empty image.
    if (source.isNull())
        return icon;
    icon.addPixmap(tintPixmap(source, palette.color(QPalette::Button)), QIcon::Normal, QIcon::Off);
    icon.addPixmap(tintPixmap(source, palette.color(QPalette::ButtonText)), QIcon::Normal, QIcon::On);
    return icon;
}

// The pixmap has size * ratio device pixels, but drawing is in logical units because the ratio is
// set before the painter starts. With size 16, ratio 2 and a pen width p of 2, the pixmap is 32 x
// 32 and an up or down chevron lies in (1, 4.5, 14, 7), centred in the 16 x 16 square. The margin
// of p / 2 leaves room for half the pen's width.
QPixmap arrowPixmap(int direction, QPalette::ColorGroup group, int size, const QPalette& palette, double ratio)
{
    QPixmap pixmap(int(size * ratio), int(size * ratio));
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    const double p = dpiScaled(2), s = size;
    const bool upDown = direction == ArrowDirection::Up || direction == ArrowDirection::Down;
    const QRectF chevron = upDown ? QRectF(p / 2, (s + p) / 4, s - p, (s - p) / 2)
                                  : QRectF((s + p) / 4, p / 2, (s - p) / 2, s - p);
    QPainter painter(&pixmap);
    drawChevron(painter, direction, chevron, QPen(palette.color(group, QPalette::WindowText), p));
    return pixmap;
}

QIcon arrowIcon(int direction, int size, const QPalette& palette, double ratio)
{
    QIcon icon;
    icon.addPixmap(arrowPixmap(direction, QPalette::Active, size, palette, ratio), QIcon::Normal, QIcon::Off);
    icon.addPixmap(arrowPixmap(direction, QPalette::Disabled, size, palette, ratio), QIcon::Disabled, QIcon::Off);
    return icon;
}

std::pair<QIcon, QIcon> leftRightArrowIcons(QStyle::PixelMetric metric, const QStyle* style, double ratio)
{
    if (!style)
        return {};
    const int size = style->pixelMetric(metric);
    // The colours come from the style's standard palette, not from the palette of a widget or the
    // application.
    const QPalette palette = style->standardPalette();
    return {arrowIcon(ArrowDirection::Left, size, palette, ratio), arrowIcon(ArrowDirection::Right, size, palette, ratio)};
}

QIcon multiSizeArrowIcon(int direction, const QStyle* style, double ratio)
{
    QIcon icon;
    if (!style)
        return icon;
    const QPalette palette = style->standardPalette();
    // The pixmaps of all four sizes are added under the same mode and state; QIcon then chooses
    // among them by the size requested.
    for (QStyle::PixelMetric metric : {QStyle::PM_LargeIconSize, QStyle::PM_SmallIconSize, QStyle::PM_ToolBarIconSize,
                                       QStyle::PM_IconViewIconSize}) {
        const int size = style->pixelMetric(metric);
        icon.addPixmap(arrowPixmap(direction, QPalette::Active, size, palette, ratio), QIcon::Normal, QIcon::Off);
        icon.addPixmap(arrowPixmap(direction, QPalette::Disabled, size, palette, ratio), QIcon::Disabled, QIcon::Off);
    }
    return icon;
}

} // namespace Icons
