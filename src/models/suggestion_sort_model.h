#pragma once

// The home page's order of the suggestions: the open ones first, then the
// done ones, then the ignored ones (their state under role 259), each group
// in the order of its source rows.

#include <QSortFilterProxyModel>

class SuggestionSortModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    static constexpr int StateRole = 259;

    // The source stays the one given here.
    SuggestionSortModel(QAbstractItemModel* source, QObject* parent = nullptr);
    ~SuggestionSortModel() override;

    void setSourceModel(QAbstractItemModel* source) override;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};
