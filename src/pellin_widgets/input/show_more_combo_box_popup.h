#pragma once

// The drop-down of a show-more combo box: a shrink-wrapped list of the
// filtered rows with a "More..." button under it, opened under the combo box
// and kept on its screen. Choosing a row reports the row of the combo box's
// own model.

#include <QFrame>
#include <QModelIndex>
#include <QAbstractItemView>

class QComboBox;
class QToolButton;
class QVBoxLayout;
class ShowMoreComboBoxFilterModel;
class ShrinkWrappedListView;

class ShowMoreComboBoxPopup : public QFrame
{
    Q_OBJECT

public:
    explicit ShowMoreComboBoxPopup(QComboBox* comboBox);

    void setModel(ShowMoreComboBoxFilterModel* model);
    void setCurrentSourceIndex(const QModelIndex& sourceIndex, QAbstractItemView::ScrollHint hint);
    void placeBelowComboBox();
    void showMore();

    ShrinkWrappedListView* listView() const { return m_listView; }
    QToolButton* moreButton() const { return m_moreButton; }

signals:
    void itemSelected(const QModelIndex& sourceIndex);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool isChoosable(const QModelIndex& sourceIndex) const;
    void choose(const QModelIndex& sourceIndex);

    ShrinkWrappedListView* m_listView;
    QVBoxLayout* m_layout;
    QToolButton* m_moreButton;
    ShowMoreComboBoxFilterModel* m_model = nullptr;
    QComboBox* m_comboBox;
};
