/*
 * Copies the widget's palette and recolours its window text when its style is a VeskoStyle;
 * otherwise the copy is returned unchanged.
 */
#include "widgets/credential_error_palette.h"

#include "style/vesko_style.h"

#include <QWidget>

QPalette credentialErrorPalette(const QWidget& widget)
{
    QPalette palette = widget.palette();
    if (const auto* style = qobject_cast<const VeskoStyle*>(widget.style()))
        palette.setBrush(QPalette::All, QPalette::WindowText, style->colour(VeskoStyle::ErrorText));
    return palette;
}
