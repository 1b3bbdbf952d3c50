/*
 * Keeps a button's accessible name, tool tip and filled rectangle in step with one colour. A new
 * colour is stored first, then put into words by retranslate and painted at the next update; the
 * constructor calls retranslate as well, so the default colour has its words from the start.
 */
#include "pellin_widgets/colour/colour_button.h"

#include "pellin_core/gui/checkerboard_brush.h"
#include "pellin_core/gui/interface_scale.h"
#include "pellin_widgets/colour/colour_words.h"
#include "pellin_widgets/colour/grey_level.h"

#include <QPainter>

ColourButton::ColourButton(QWidget* parent)
    : TranslatableWidget<QPushButton, Ui::NoForm>(parent)
{
    retranslate();
}

void ColourButton::setColour(const RGBData& colour)
{
    if (colour == m_colour)
        return;
    m_colour = colour;
    retranslate();
    update();
}

void ColourButton::setMargin(int margin)
{
    if (margin == m_margin)
        return;
    m_margin = margin;
    update();
}

void ColourButton::retranslate()
{
    const QColor c = rgbDataColour(m_colour);
    // An invalid colour is described as black, so the tip reads rgb(0,0,0).
    const QColor shown = c.isValid() ? c : QColor(0, 0, 0);
    // A name the button was given by its maker stays. Named before its tool
    // tip changes, so that the tip is its description and not its name.
    if (accessibleName() == m_namedAs) {
        m_namedAs = ColourWords::nameOf(m_colour.isComplete() ? c : QColor());
        setAccessibleName(m_namedAs);
    }
    setToolTip(tr("rgb(%1,%2,%3)").arg(shown.red()).arg(shown.green()).arg(shown.blue()));
}

// The base button calls this during a click, before its own clicked(bool), so the colour goes out
// first.
void ColourButton::nextCheckState()
{
    emit clicked(m_colour);
    QPushButton::nextCheckState();
}

void ColourButton::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    if (!m_colour.isComplete())
        return;
    const int m = int(Pellin::dpiScaled(m_margin));
    // A scaled margin of 4 on a 40 by 24 button leaves 32 by 16 to fill.
    const QRect inner(m, m, width() - 2 * m, height() - 2 * m);
    if (inner.isEmpty())
        return;
    QPainter painter(this);
    if (m_colour.alpha != 255)
        painter.fillRect(inner, CheckerboardBrush(10));
    painter.fillRect(inner, rgbDataColour(m_colour));
}
