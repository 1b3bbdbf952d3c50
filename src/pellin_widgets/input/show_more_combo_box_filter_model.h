#pragma once

// The rows a show-more combo box lists: those its owner's filter function
// accepts (the common choices), or every row once "More..." was pressed.
// Without a function the short list is empty.

#include <QSortFilterProxyModel>

class ShowMoreComboBoxFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    using FilterFunction = bool (*)(const QModelIndex& sourceIndex);

    explicit ShowMoreComboBoxFilterModel(QObject* parent = nullptr);

    FilterFunction filterFunction() const { return m_filterFunction; }
    void setFilterFunction(FilterFunction function);
    bool showAll() const { return m_showAll; }
    void setShowAll(bool showAll);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    FilterFunction m_filterFunction = nullptr;
    bool m_showAll = false;
};
