#pragma once

// Icons of the application's theme by name: each requested (mode, state)
// variant whose SVG file exists behind the "lmri:" prefix
// ("lmri:/icons/<name><suffix>.svg", the theme's folder before the common
// one); icons recoloured from palette colours; colour swatches; and the
// chevron arrows the style shows for its standard arrow icons.

#include <QColor>
#include <QIcon>
#include <QPalette>
#include <QPixmap>
#include <QString>
#include <QStyle>

#include <utility>
#include <vector>

class VeskoStyle;

namespace Icons {

using Variant = std::pair<QIcon::Mode, QIcon::State>;

// (Normal, On) "_active", (Disabled, On) "_active_disabled", (Disabled, Off)
// "_disabled", (Selected, Off) "_selected", any other pair none.
QString iconSuffix(QIcon::Mode mode, QIcon::State state);
// A name none of whose files exists gives a null icon and is reported once.
// An icon is read from its files once for the theme in force: the panels ask
// for the same names again and again, and reading an SVG file is most of an
// icon's cost.
QIcon loadIcon(const QString& name, const std::vector<Variant>& variants = {{QIcon::Normal, QIcon::Off}});
// Forgets the icons read so far, for a theme whose files may differ at the
// same paths (a theme override registered again). A change of the theme's
// folders is noticed without it.
void forgetLoadedIcons();
// "lmri:/icons/<name>.svg", for files shown as pictures.
QString iconPath(const QString& name);

// The file rendered at size x size logical pixels: Normal/Off in the
// palette's Button colour, Normal/On in ButtonText.
QIcon tintedIcon(const QString& file, const QPalette& palette, int size);
// Every pixel keeps its alpha and takes the colour.
QPixmap tintPixmap(const QPixmap& pixmap, const QColor& colour);
// A circle of the colour outlined in the style's WindowText (made in
// style_colour_painting.cpp, with the style).
QPixmap colourSwatchPixmap(const VeskoStyle* style, const QColor& colour, int size);
QIcon colourSwatchIcon(const VeskoStyle* style, const QColor& colour, int size);

// A chevron (ArrowDirection) in the palette's WindowText of the group.
QPixmap arrowPixmap(int direction, QPalette::ColorGroup group, int size, const QPalette& palette, double ratio);
// Normal/Off from the Active group, Disabled/Off from the Disabled group.
QIcon arrowIcon(int direction, int size, const QPalette& palette, double ratio);
std::pair<QIcon, QIcon> leftRightArrowIcons(QStyle::PixelMetric metric, const QStyle* style, double ratio);
// The arrow at the style's large, small, tool-bar and icon-view icon sizes.
QIcon multiSizeArrowIcon(int direction, const QStyle* style, double ratio);

} // namespace Icons
