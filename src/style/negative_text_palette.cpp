#include "style/negative_text_palette.h"

#include "style/vesko_style.h"

#include <QApplication>
#include <QWidget>

void useNegativeTextColour(QWidget& widget)
{
    auto* style = qobject_cast<VeskoStyle*>(QApplication::style());
    if (!style)
        return;
    QPalette palette = widget.palette();
    palette.setColor(QPalette::All, QPalette::WindowText, style->colour(VeskoStyle::Negative));
    widget.setPalette(palette);
}
