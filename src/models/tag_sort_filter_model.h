#pragma once

// The tag model sorted by tag-set order for the lists that show tags.

#include <QSortFilterProxyModel>

class TagSortFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit TagSortFilterModel(QObject* parent = nullptr);
    ~TagSortFilterModel() override;
};
