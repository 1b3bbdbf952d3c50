#pragma once

// A list view whose size hint follows its rows: the width of the widest row
// and the summed row heights, each direction on demand, so that a popup or a
// form grows with what it lists instead of showing a fixed box with a scroll
// bar. The hint is cached and dropped whenever the model's rows change.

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

private:
    void invalidateSizeHint();

    mutable QSize m_cachedSizeHint{-1, -1};
    int m_shrinkWrapDirections = WrapWidth | WrapHeight;
    std::vector<QMetaObject::Connection> m_modelConnections;
};
