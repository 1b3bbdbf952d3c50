/*
 * Draws tag rows by their active state and turns presses on them into a call of a stored function
 * with the tag's id. A row's depth in the model decides its kind, and the kind decides both its
 * focus mark and whether it reacts to input. While no function is set, a press on a chip is still
 * consumed but has no effect.
 */
#include "appengine/simulation/widgets/tag_simulation_delegate.h"

#include "models/tag_set_simulation_proxy_model.h"
#include "playback/playback_api.h"
#include "playback/playback_engine.h"

#include <QKeyEvent>
#include <QMouseEvent>

TagSimulationDelegate::TagSimulationDelegate(QObject* parent)
    : TaggingItemDelegate(parent)
{
}

TagSimulationDelegate::Activate TagSimulationDelegate::activateOn(PlaybackEngine& engine)
{
    // The engine is captured by reference, so it must outlive each copy of the function. Its time
    // is read at each activation, not once when the function is made.
    return
        [&engine](std::uint32_t tagId) { PlaybackAPI::activateTag(engine, tagId, PlaybackAPI::getEngineTime(engine)); };
}

int TagSimulationDelegate::rowKind(const QModelIndex& index) const
{
    return index.parent().isValid() ? TagChip : TagSetHeading;
}

void TagSimulationDelegate::decorateCard(CardStyle& card, const QModelIndex& index) const
{
    if (index.data(TagSetSimulationProxyModel::ActiveRole).toBool()) {
        card.backgroundColour = card.palette.color(QPalette::Highlight);
        card.frameColour = card.backgroundColour;
        card.titleColour = card.palette.color(QPalette::HighlightedText);
    }
    if (rowKind(index) == TagSetHeading)
        card.state &= ~QStyle::State_HasFocus;
    card.elideMode = Qt::ElideMiddle;
}

bool TagSimulationDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem&,
                                        const QModelIndex& index)
{
    if (!index.isValid() || rowKind(index) != TagChip)
        return false;
    bool activates = false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    // Qt reports the second press of two quick clicks as a double click, so without this case that
    // click would be lost.
    case QEvent::MouseButtonDblClick:
        activates = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        break;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        activates = key == Qt::Key_Space || key == Qt::Key_Select;
        break;
    }
    default:
        break;
    }
    if (!activates)
        return false;
    // A row whose id does not convert to a number activates nothing, yet its event is still
    // consumed below.
    bool ok = false;
    const std::uint32_t tagId = index.data(Qt::UserRole).toUInt(&ok);
    if (ok && m_activate)
        m_activate(tagId);
    return true;
}
