#include "style/tag_set_delegate.h"

#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/tag_set.h"

#include <QPalette>

TagSetDelegate::TagSetDelegate(QObject* parent)
    : AbstractVeskoItemDelegate(parent)
{
}

void TagSetDelegate::decorateCard(CardStyle& card, const QModelIndex& index) const
{
    if (tagSetIdRole == -1)
        return;
    bool ok = false;
    const int id = index.data(tagSetIdRole).toInt(&ok);
    if (!ok || id < 0 || !Archive::getArray(TagSet::_getArrayId()))
        return;
    const auto tagSet = Archive::findObject<TagSet>(static_cast<Archive::ObjectId>(id));
    if (!tagSet)
        return;
    card.state &= ~QStyle::State_Editing;
    card.state.setFlag(QStyle::State_Enabled, tagSet->isEnabled());
    card.flags |= CardStyle::HasLeftBand;
    QColor colour = QColor::fromRgba(tagSet->getColour());
    if (colour == QColor(Qt::transparent))
        colour = QPalette().color(QPalette::AlternateBase);
    card.leftBandBrush = QBrush(colour);
}
