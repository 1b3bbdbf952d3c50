/*
 * Builds a card afresh from the widget's state, the subset and the name lookup, for currentCard
 * and so for the press handler. A mouse press goes with that card to handleEvent, and
 * actionPressed toggles the id's membership in the subset. The subset and the lookup are not
 * deleted here, and either may be null.
 */
#include "style/object_card.h"

#include "io/name_lookup.h"
#include "io/ordered_subset_of_object_ids.h"
#include "pellin_widgets/layout/drag_box_layout_change_event.h"
#include "style/icons.h"
#include "style/vesko_style.h"

#include <QStyleOptionFrame>

ObjectCard::ObjectCard(OrderedSubsetOfObjectIds* subset, NameLookup* nameLookup, QWidget* parent)
    : CardStyledWidget<QFrame>(parent), m_subset(subset), m_nameLookup(nameLookup)
{
    card.layout = CardStyle::Medium;
    updateGeometry();
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_Hover);
    loadIcons();
}

ObjectCard::~ObjectCard() = default;

void ObjectCard::loadIcons()
{
    m_dragHandleIcon = Icons::loadIcon(QStringLiteral("drag_handle"));
    m_addIcon = Icons::loadIcon(QStringLiteral("add"));
    m_deleteIcon = Icons::loadIcon(QStringLiteral("delete"));
}

CardStyle ObjectCard::currentCard() const
{
    // Works on a copy because initCardStyleOption appends actions and sets flags; filling the
    // member itself would pile them up from call to call.
    CardStyle copy = card;
    initCardStyleOption(copy);
    return copy;
}

void ObjectCard::initCardStyleOption(CardStyle& out) const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    out.rect = QRectF(option.rect);
    out.style = qobject_cast<const VeskoStyle*>(style());
    out.palette = option.palette;
    out.state = option.state;
    // The id starts at -1, meaning none: the title stays empty and the card counts as outside the
    // subset.
    const bool known = m_objectId >= 0;
    out.title = m_nameLookup && known ? m_nameLookup->lookup(std::uint32_t(m_objectId)) : QString();
    const bool included = m_subset && known && m_subset->contains(std::uint32_t(m_objectId));
    // Must come before the hover state is cleared below, or a card outside the subset would never
    // show its add action.
    if (out.state & QStyle::State_MouseOver)
        out.actions.push_back(CardAction{0, included ? m_deleteIcon : m_addIcon, QStyle::State_Enabled});
    if (included) {
        out.flags |= CardStyle::HasIcon;
        out.icon = m_dragHandleIcon;
        const int side = style()->pixelMetric(QStyle::PM_ListViewIconSize, nullptr, this);
        out.iconSize = QSize(side, side);
        out.opacity = m_dragging ? 0.5 : 1.0;
    } else {
        out.backgroundColour = out.palette.brush(QPalette::Window).color();
        out.state &= ~QStyle::State_MouseOver;
    }
}

void ObjectCard::mousePressEvent(QMouseEvent* event)
{
    handleEvent(event, currentCard());
}

bool ObjectCard::actionPressed(int)
{
    if (m_subset && m_objectId >= 0)
        m_subset->setInSubset(std::uint32_t(m_objectId), !m_subset->contains(std::uint32_t(m_objectId)));
    return true;
}

bool ObjectCard::actionReleased(int)
{
    return true;
}

bool ObjectCard::actionToolTip(const QPoint&, QWidget*, const QRect&, int)
{
    return true;
}

bool ObjectCard::event(QEvent* event)
{
    if (event->type() == QEvent::StyleChange) {
        loadIcons();
    } else if (event->type() == DragBoxLayoutChangeEvent::type()) {
        // A layout event that isn't finished means the drag is still running, which halves an
        // included card's opacity.
        m_dragging = !static_cast<DragBoxLayoutChangeEvent*>(event)->finished();
        repaint();
    }
    return CardStyledWidget<QFrame>::event(event);
}
