#pragma once

// A list view whose size hint follows its rows: the width of the widest row
// and the summed row heights, each direction on demand, so that a popup or a
// form grows with what it lists instead of showing a fixed box with a scroll
// bar. The hint is cached and dropped whenever the model's rows change; the
// size of each row is kept too, so that a row added to a long list (the
// fixture library's) costs one row's measuring, not the whole list's.

#include <QListView>
#include <QMetaObject>
#include <QSize>

#include <vector>

class ShrinkWrappedListView : public QListView
{
    Q_OBJECT

public:
    enum Direction { WrapWidth = 1, WrapHeight = 2 };

    explicit ShrinkWrappedListView(QWidget* parent = nullptr);

    int shrinkWrapDirections() const { return m_shrinkWrapDirections; }
    void setShrinkWrapDirections(int directions);

    void setModel(QAbstractItemModel* model) override;
    void setRootIndex(const QModelIndex& index) override;
    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;

private:
    struct RowSize
    {
        int width = -1; // -1: not measured yet
        int height = -1;
    };

    void invalidateSizeHint();
    void forgetRowSizes();
    void onRowsInserted(const QModelIndex& parent, int first, int last);
    void onRowsRemoved(const QModelIndex& parent, int first, int last);
    void onDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void measureRows() const;

    mutable QSize m_cachedSizeHint{-1, -1};
    // The rows of the root index, in order, once measured.
    mutable std::vector<RowSize> m_rowSizes;
    mutable bool m_rowSizesKnown = false;
    int m_shrinkWrapDirections = WrapWidth | WrapHeight;
    std::vector<QMetaObject::Connection> m_modelConnections;
};
