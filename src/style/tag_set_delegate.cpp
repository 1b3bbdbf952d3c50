/*
 * Finds the tag set whose id a row carries and applies its colour and enabled state to the card.
 * Both entry points look it up afresh with tagSetOf on each call and share paintBand, so nothing
 * is kept between rows.
 */
#include "style/tag_set_delegate.h"

#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/tag_set.h"

#include <QPalette>

TagSetDelegate::TagSetDelegate(QObject* parent)
    : AbstractVeskoItemDelegate(parent)
{
}

namespace {

// The result is empty for a role of -1, an id that is negative or no number, an absent tag set
// array or an unknown id. Callers must test it before use.
Archive::ConstObjectPtr<TagSet> tagSetOf(const QModelIndex& index, int tagSetIdRole)
{
    if (tagSetIdRole == -1)
        return {};
    bool ok = false;
    const int id = index.data(tagSetIdRole).toInt(&ok);
    if (!ok || id < 0 || !Archive::getArray(TagSet::_getArrayId()))
        return {};
    return Archive::findObject<TagSet>(static_cast<Archive::ObjectId>(id));
}

void paintBand(CardStyle& card, const TagSet& tagSet)
{
    card.flags |= CardStyle::HasLeftBand;
    QColor colour = QColor::fromRgba(tagSet.getColour());
    // The comparison covers all four channels, so the value 0 is what becomes the neutral colour.
    if (colour == QColor(Qt::transparent))
        colour = QPalette().color(QPalette::AlternateBase);
    card.leftBandBrush = QBrush(colour);
}

} // namespace

void TagSetDelegate::decorateCard(CardStyle& card, const QModelIndex& index) const
{
    const auto tagSet = tagSetOf(index, tagSetIdRole);
    if (!tagSet)
        return;
    card.state &= ~QStyle::State_Editing;
    // The tag set's own flag replaces whatever enabled state the view gave the card.
    card.state.setFlag(QStyle::State_Enabled, tagSet->isEnabled());
    paintBand(card, *tagSet);
}

bool TagSetDelegate::decorateBand(CardStyle& card, const QModelIndex& index, int tagSetIdRole)
{
    const auto tagSet = tagSetOf(index, tagSetIdRole);
    if (!tagSet)
        return false;
    paintBand(card, *tagSet);
    return true;
}
