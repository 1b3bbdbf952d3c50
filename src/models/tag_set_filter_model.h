#pragma once

// Keeps the tag sets (and their tags) that a subclass accepts; all by default.

#include <QSortFilterProxyModel>

class TagSetFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit TagSetFilterModel(QObject* parent = nullptr);
    ~TagSetFilterModel() override;
};
