#pragma once

// The drop-down of a searchable combo box: a search field on top of a list of
// the combo box's items, of which only those whose text contains what was
// typed (ignoring case) stay listed. The keyboard stays in the search field;
// the arrow keys move through the list and Return chooses. Choosing reports
// the index of the combo box's own model.

#include <QModelIndex>
#include <QAbstractItemView>
#include <QWidget>

class QAbstractItemModel;
class QComboBox;
class QSortFilterProxyModel;
class SearchField;
class ShrinkWrappedListView;

class SearchableComboBoxPopup : public QWidget
{
    Q_OBJECT

public:
    explicit SearchableComboBoxPopup(QComboBox* comboBox);

    void setSourceModel(QAbstractItemModel* model);
    void setCurrentSourceIndex(const QModelIndex& sourceIndex, QAbstractItemView::ScrollHint hint);
    void setShrinkWrapped(bool shrinkWrapped);
    void setSpacing(int spacing);

    SearchField* searchField() const { return m_searchField; }
    ShrinkWrappedListView* listView() const { return m_listView; }
    QSortFilterProxyModel* proxy() const { return m_proxy; }

signals:
    void itemSelected(const QModelIndex& sourceIndex);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private slots:
    void setFilterText(const QString& text);

private:
    bool handleSearchKey(int key);
    void makeCurrent(int row);
    // The source index of a list index when its item may be chosen; invalid
    // otherwise.
    QModelIndex choosable(const QModelIndex& listIndex) const;
    void choose(const QModelIndex& sourceIndex);

    SearchField* m_searchField;
    ShrinkWrappedListView* m_listView;
    QSortFilterProxyModel* m_proxy;
    QComboBox* m_comboBox;
};
