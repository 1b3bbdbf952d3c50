#pragma once

// A row of column headings that announces where it laid them out, so that a
// table below can keep its columns as wide as their headings.

#include <QHBoxLayout>

class ColumnHeaderLayout : public QHBoxLayout
{
    Q_OBJECT

public:
    using QHBoxLayout::QHBoxLayout;

    void setGeometry(const QRect& rect) override;
    // The width of the heading at that index; 0 without one.
    int columnWidth(int index) const;

signals:
    void columnsChanged();
};
