#pragma once

// A layout that places its items left to right at their preferred sizes and
// starts a new line when the next item would pass the right edge, like words
// in a paragraph. It reports its height for a width, so the surrounding layout
// makes room for as many lines as the width needs. The first item of a line is
// never wrapped, even when it is wider than the line.

#include <QLayout>
#include <QList>
#include <QStyle>

class FlowLayout : public QLayout
{
    Q_OBJECT

public:
    // A negative spacing is taken from the parent (its style, or the spacing
    // of the parent layout).
    explicit FlowLayout(QWidget* parent, int margin = -1, int horizontalSpace = -1, int verticalSpace = -1);
    explicit FlowLayout(int margin = -1, int horizontalSpace = -1, int verticalSpace = -1);
    ~FlowLayout() override;

    void addItem(QLayoutItem* item) override;
    // Appends for a negative index. Nothing for null or for the parent widget
    // itself.
    void insertWidget(int index, QWidget* widget);

    int horizontalSpacing() const;
    int verticalSpacing() const;

    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    int doLayout(const QRect& rect, bool measureOnly) const;
    int smartSpacing(QStyle::PixelMetric metric) const;

    QList<QLayoutItem*> m_items;
    int m_horizontalSpace;
    int m_verticalSpace;
};
