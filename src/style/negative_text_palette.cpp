/*
 * Looks the error colour up in the application's style and puts it into a widget's palette as
 * WindowText.
 */
#include "style/negative_text_palette.h"

#include "style/vesko_style.h"

#include <QApplication>
#include <QWidget>

QColor negativeTextColour()
{
    const auto* style = qobject_cast<const VeskoStyle*>(QApplication::style());
    return style ? style->colour(VeskoStyle::ErrorText) : QColor();
}

void useNegativeTextColour(QWidget& widget)
{
    const QColor negative = negativeTextColour();
    // Under another style the widget keeps its palette as it is.
    if (!negative.isValid())
        return;
    QPalette palette = widget.palette();
    palette.setColor(QPalette::All, QPalette::WindowText, negative);
    widget.setPalette(palette);
}
