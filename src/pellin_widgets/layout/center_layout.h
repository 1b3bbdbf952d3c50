#pragma once

// A layout of one item that it centres in its rectangle. An item that wants to
// grow gets a chosen share of the room (half the width, say) rather than all
// of it, which keeps a page's content at a readable width in a large window.
// The margins only limit the room; the item is centred in the whole rectangle.

#include <QLayout>
#include <QSize>

class CenterLayout : public QLayout
{
    Q_OBJECT

public:
    explicit CenterLayout(QWidget* parent = nullptr);
    ~CenterLayout() override;

    double horizontalFraction() const { return m_horizontalFraction; }
    double verticalFraction() const { return m_verticalFraction; }
    // Clamped to 0..1.
    void setHorizontalFraction(double fraction);
    void setVerticalFraction(double fraction);

    // Replaces (and deletes) the item held before.
    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    Qt::Orientations expandingDirections() const override;
    void invalidate() override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    void updateCache() const;

    QLayoutItem* m_item = nullptr;
    mutable bool m_cacheValid = false;
    mutable QSize m_itemMaximumSize;
    mutable QSize m_itemSizeHint;
    mutable QSize m_minimumSize;
    mutable QSize m_sizeHint;
    double m_horizontalFraction = 1.0;
    double m_verticalFraction = 1.0;
};
