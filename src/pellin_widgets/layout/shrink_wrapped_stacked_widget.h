#pragma once

// A stack whose size hints follow the current page, except in the directions
// set full size, where they are the whole stack's (its largest page). Its
// minimum may follow the current page alone while its hint stays the whole
// stack's: a window keeps its size from page to page, and a page shorter
// than the largest scrolls no sooner than it must.

#include <QStackedWidget>

class ShrinkWrappedStackedWidget : public QStackedWidget
{
public:
    explicit ShrinkWrappedStackedWidget(QWidget* parent = nullptr);

    Qt::Orientations shrinkWrapped() const { return m_fullSizeDirections; }
    void setShrinkWrapped(Qt::Orientations directions);
    bool minimumFromCurrentPage() const { return m_minimumFromCurrentPage; }
    void setMinimumFromCurrentPage(bool fromPage);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The page shown's, when the minimum follows it (a scroll area around
    // the stack asks this before it lets the stack shrink).
    int heightForWidth(int width) const override;
    bool hasHeightForWidth() const override;

protected:
    bool event(QEvent* event) override;

private:
    Qt::Orientations m_fullSizeDirections;
    bool m_minimumFromCurrentPage = false;
};
