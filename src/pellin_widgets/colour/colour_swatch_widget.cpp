/*
 * Mirrors a swatch in buttons: each swatchChanged sets the button count and recolours them in list
 * order, and a click passes on the colour of the button that sent it.
 */
#include "pellin_widgets/colour/colour_swatch_widget.h"

#include "pellin_widgets/colour/colour_swatch.h"

ColourSwatchWidget::ColourSwatchWidget(QWidget* parent)
    : WidgetArray<ColourButton, QHBoxLayout>(parent, SIGNAL(clicked()), this, SLOT(onColourSelected()))
{
}

void ColourSwatchWidget::setSwatch(ColourSwatch* swatch)
{
    if (swatch == m_swatch)
        return;
    if (m_swatch)
        disconnect(m_swatch, nullptr, this, nullptr);
    m_swatch = swatch;
    if (m_swatch) {
        connect(m_swatch, &ColourSwatch::swatchChanged, this, &ColourSwatchWidget::onSwatchChanged);
        // A destroyed swatch leaves no buttons of colours nobody keeps.
        connect(m_swatch, &QObject::destroyed, this, &ColourSwatchWidget::onSwatchChanged);
    }
    onSwatchChanged();
}

void ColourSwatchWidget::onSwatchChanged()
{
    // Also the path for a destroyed swatch: QPointer is already null when destroyed is emitted, so
    // the list is not touched and the row empties.
    if (!m_swatch) {
        setCount(0);
        return;
    }
    setCount(int(m_swatch->colours().size()));
    int i = 0;
    for (const RGBData& colour : m_swatch->colours())
        widgetAt(i++)->setColour(colour);
}

void ColourSwatchWidget::onColourSelected()
{
    if (auto* button = qobject_cast<ColourButton*>(sender()))
        emit colourSelected(button->colour());
}
