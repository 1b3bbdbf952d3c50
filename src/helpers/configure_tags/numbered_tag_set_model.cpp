/*
 * Sorts tag sets by number and gives their rows a numbered name as display text, leaving other
 * roles to the base model.
 */
#include "helpers/configure_tags/numbered_tag_set_model.h"

#include "model/core/tag_set.h"
#include "models/tag_model.h"
#include "text_utils/text_utils.h"

NumberedTagSetModel::NumberedTagSetModel(QObject* parent)
    : TagSortFilterModel(parent)
{
    setTagSetSortMode(ByUserNumber);
}

QVariant NumberedTagSetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // The array is checked first, because an id alone does not tell a tag set from another object.
    if (role == Qt::DisplayRole &&
        TagSortFilterModel::data(index, TagModel::ArrayRole).toInt() == int(TagSet::_getArrayId()))
        return TextUtils::tagSetName(TagSortFilterModel::data(index, TagModel::ObjectIdRole).toUInt(), true).text;
    return TagSortFilterModel::data(index, role);
}
