#pragma once

// The tag sets in the order of their numbers, each shown as its number,
// ": " and its name (its own, "Custom %1" for an unnamed custom set, else
// its kind's name).

#include "models/tag_sort_filter_model.h"

class NumberedTagSetModel : public TagSortFilterModel
{
    Q_OBJECT

public:
    explicit NumberedTagSetModel(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};
