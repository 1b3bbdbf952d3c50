#include "models/tag_model.h"

#include "archive/array_change.h"

TagModel::TagModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

TagModel::~TagModel() = default;

int TagModel::rowCount(const QModelIndex& parent) const
{
    // Rows come with the open project; none without one.
    return 0;
}

QVariant TagModel::data(const QModelIndex&, int) const
{
    return {};
}

void TagModel::onTagArrayChanged(const Archive::ArrayChange<Tag>&)
{
}

void TagModel::onTagSetArrayChanged(const Archive::ArrayChange<TagSet>&)
{
}
