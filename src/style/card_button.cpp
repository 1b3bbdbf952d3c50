/*
 * Copies the tool button's current look into a card whenever one is needed, for drawing and for
 * reading the subtitle alike.
 */
#include "style/card_button.h"

#include "style/vesko_style.h"

#include <QKeyEvent>
#include <QStyleOptionToolButton>

CardButton::CardButton(QWidget* parent)
    : CardStyledWidget<PellinToolButton>(parent)
{
    const int side = style()->pixelMetric(QStyle::PM_ToolBarIconSize);
    setIconSize(QSize(side, side));
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
}

QString CardButton::shownSubtitle() const
{
    // Filled on a copy, so the stored card stays as it is; the call is virtual, so a subclass's
    // subtitle counts.
    CardStyle shown = card;
    initCardStyleOption(shown);
    return (shown.flags & CardStyle::HasSubtitle) ? shown.subtitle : QString();
}

void CardButton::keyPressEvent(QKeyEvent* event)
{
    // The keypad's Enter carries KeypadModifier, hence the mask; with Shift or Ctrl held the key
    // goes to the base class.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && isEnabled()) {
        event->accept();
        click();
        return;
    }
    CardStyledWidget<PellinToolButton>::keyPressEvent(event);
}

void CardButton::initCardStyleOption(CardStyle& card) const
{
    QStyleOptionToolButton option;
    initStyleOption(&option);
    card.rect = QRectF(option.rect);
    card.style = qobject_cast<const VeskoStyle*>(style());
    card.palette = option.palette;
    card.state = option.state;
    if (card.flags & CardStyle::HasIcon)
        card.icon = option.icon;
    card.iconSize = option.iconSize;
    card.title = option.text;
}
