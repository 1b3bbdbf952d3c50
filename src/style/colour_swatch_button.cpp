#include "style/colour_swatch_button.h"

#include "pellin_core/gui/interface_scale.h"
#include "pellin_widgets/colour/colour_words.h"
#include "style/vesko_style.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOption>

ColourSwatchButton::ColourSwatchButton(QWidget* parent)
    : CardStyledWidget<QWidget>(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // A tile is a Tab stop worked by Space or Return, as a button is: a
    // keyboard user reached no colour or level tile at all.
    setFocusPolicy(Qt::TabFocus);
    nameForReader();
}

ColourSwatchButton::~ColourSwatchButton() = default;

void ColourSwatchButton::setColour(const QColor& colour)
{
    if (colour == m_colour)
        return;
    m_colour = colour;
    nameForReader();
    update();
}

void ColourSwatchButton::changeEvent(QEvent* event)
{
    CardStyledWidget<QWidget>::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        nameForReader();
}

void ColourSwatchButton::nameForReader()
{
    // A name the tile was given by its maker stays.
    if (accessibleName() != m_namedAs)
        return;
    m_namedAs = ColourWords::nameOf(m_colour);
    setAccessibleName(m_namedAs);
    setAccessibleDescription(m_colour.isValid() ? m_colour.name(QColor::HexRgb).toUpper() : QString());
}

QSize ColourSwatchButton::minimumSizeHint() const
{
    const int side = int(Pellin::dpiScaled(48));
    return QSize(side, side);
}

void ColourSwatchButton::initCardStyleOption(CardStyle& card) const
{
    QStyleOption option;
    option.initFrom(this);
    card.rect = QRectF(option.rect);
    card.style = qobject_cast<const VeskoStyle*>(style());
    card.palette = option.palette;
    // Every group, so that a tile of an inactive window shows its colour too.
    if (m_colour.isValid())
        card.palette.setBrush(QPalette::All, QPalette::Base, QBrush(m_colour));
    card.state = option.state & ~QStyle::State_MouseOver;
}

void ColourSwatchButton::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        // A held key tells once.
        if (!event->isAutoRepeat())
            emit clicked(data);
        event->accept();
        return;
    }
    CardStyledWidget<QWidget>::keyPressEvent(event);
}

void ColourSwatchButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    if (rect().contains(event->position().toPoint()))
        emit clicked(data);
}
