/*
 * Presents a card whose look follows the transform it holds. initCardStyleOption() derives the
 * action buttons from the stored transform and the last pointer position, so no button list has to
 * be kept in step. paintedCard() hands that same card to the press, move and tool tip handling,
 * which keeps hit tests in line with what is drawn. The action callbacks then turn an id into a
 * signal or a tip.
 */
#include "helpers/configure_interaction_bindings/interaction_transform_card_button.h"

#include "model/interfaces/interaction_transform_definition.h"
#include "style/action_text.h"
#include "style/icons.h"

#include <QEvent>
#include <QHelpEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QToolTip>

InteractionTransformCardButton::InteractionTransformCardButton(QWidget* parent)
    : CardButton(parent)
{
    card.flags |= CardStyle::HasDisclosureArrow;
    // Without tracking, Qt sends move events only while a mouse button is held, and m_pointer
    // would miss a plain hover.
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    loadIcons();
}

InteractionTransformCardButton::~InteractionTransformCardButton() = default;

void InteractionTransformCardButton::loadIcons()
{
    const std::vector<Icons::Variant> variants{{QIcon::Normal, QIcon::Off}, {QIcon::Disabled, QIcon::Off}};
    m_editIcon = Icons::loadIcon(QStringLiteral("edit"), variants);
    m_deleteIcon = Icons::loadIcon(QStringLiteral("delete"), variants);
}

void InteractionTransformCardButton::setTransform(std::shared_ptr<const InteractionTransformDefinition> transform)
{
    m_transform = std::move(transform);
    if (m_transform)
        card.flags &= ~CardStyle::HasDisclosureArrow;
    else
        card.flags |= CardStyle::HasDisclosureArrow;
    // Swapping the arrow for two buttons can change the room the card needs, so the layout is told
    // as well as the painter.
    updateGeometry();
    update();
}

CardStyle InteractionTransformCardButton::paintedCard() const
{
    // Filling a copy keeps the pushed actions out of the stored card, where they would pile up
    // with repeated calls.
    CardStyle copy = card;
    initCardStyleOption(copy);
    return copy;
}

void InteractionTransformCardButton::initCardStyleOption(CardStyle& out) const
{
    CardButton::initCardStyleOption(out);
    if (!m_transform)
        return;
    out.actions.push_back(CardAction{EditAction, m_editIcon, QStyle::State_Enabled});
    out.actions.push_back(CardAction{DeleteAction, m_deleteIcon, QStyle::State_Enabled});
    if (!m_pointer)
        return;
    // The lookup runs on the list just built, so both actions have to be in it by now.
    const CardActionHit hit = cardActionAt(out, *m_pointer);
    for (CardAction& action : out.actions)
        if (action.id == hit.id)
            action.state |= QStyle::State_MouseOver;
}

void InteractionTransformCardButton::mousePressEvent(QMouseEvent* event)
{
    // A press taken by an action ends here; the base button does not see it and starts no click.
    if (handleEvent(event, paintedCard())) {
        event->accept();
        return;
    }
    CardButton::mousePressEvent(event);
}

void InteractionTransformCardButton::mouseMoveEvent(QMouseEvent* event)
{
    const std::optional<QPointF> before = m_pointer;
    m_pointer = event->position();
    // Moving within one action gives the same id twice and no repaint; going from edit to delete
    // gives two ids and moves the highlight.
    if (!before || cardActionAt(paintedCard(), *before).id != cardActionAt(paintedCard(), *m_pointer).id)
        update();
    CardButton::mouseMoveEvent(event);
}

void InteractionTransformCardButton::leaveEvent(QEvent* event)
{
    m_pointer.reset();
    update();
    CardButton::leaveEvent(event);
}

bool InteractionTransformCardButton::actionPressed(int id)
{
    if (id == EditAction)
        emit editClicked();
    else if (id == DeleteAction)
        emit deleteClicked();
    return true;
}

bool InteractionTransformCardButton::actionToolTip(const QPoint& globalPosition, QWidget*, const QRect& actionRect,
                                                   int id)
{
    QString text;
    if (id == EditAction)
        text = toolTipWithShortcut(tr("Edit"), QKeySequence(), tr("Edit interaction properties"));
    else if (id == DeleteAction)
        text = toolTipWithShortcut(tr("Delete"), QKeySequence(), tr("Delete interaction properties"));
    else
        return false;
    QToolTip::showText(globalPosition, text, this, actionRect);
    return true;
}

bool InteractionTransformCardButton::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        // The button never shows a tool tip of its own.
        if (!handleHelpEvent(static_cast<QHelpEvent*>(event), paintedCard()))
            QToolTip::hideText();
        return true;
    }
    if (event->type() == QEvent::StyleChange)
        loadIcons();
    return CardButton::event(event);
}
