#pragma once

// Scrolls its single widget in one direction only. Across, the widget always
// has the viewport's size, so a vertical area never shows a horizontal bar.
// Keeps the scroll position while the content shrinks until the user scrolls
// back, and can scroll while the user drags near its ends. The area is no Tab
// stop of its own (it has no look to show the focus by): Tab goes through
// its widget's controls, and the one the keys reach (by Tab or otherwise) is
// scrolled into view.

#include <QAbstractScrollArea>

class SemiScrollArea : public QAbstractScrollArea
{
public:
    explicit SemiScrollArea(Qt::Orientation orientation, QWidget* parent = nullptr);
    ~SemiScrollArea() override;

    Qt::Orientation orientation() const { return m_orientation; }
    void setOrientation(Qt::Orientation orientation);

    QWidget* widget() const { return m_widget; }
    // Owned; the previous widget is deleted.
    void setWidget(QWidget* widget);
    bool widgetResizable() const { return m_widgetResizable; }
    void setWidgetResizable(bool resizable);
    bool autoScrollEnabled() const { return m_autoScrollEnabled; }
    void setAutoScrollEnabled(bool enabled);
    bool autoScrolling() const { return m_autoScrollTimer != -1; }

    void ensureVisible(int position, int margin);
    void ensureWidgetVisible(QWidget* child, int margin);

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool viewportEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void timerEvent(QTimerEvent* event) override;

private:
    QScrollBar* scrollBar() const;
    void applyPolicies();
    void layoutWidget();
    void updateScrollRange();
    void placeWidget();
    void autoScrollAt(const QPoint& viewportPosition);
    void stopAutoScroll();

    QWidget* m_widget = nullptr;
    Qt::Orientation m_orientation;
    bool m_widgetResizable = false;
    bool m_rangeExtended = false;
    bool m_autoScrollEnabled = false;
    int m_autoScrollMargin = 16;
    int m_autoScrollStep = 20;
    int m_autoScrollTimer = -1;
    bool m_autoScrollForward = true;
    bool m_wheelEnabled = true;
    // Ended as the area goes: the focus moves while QWidget's destructor
    // hides it, when it is no area any more.
    QMetaObject::Connection m_focusFollowed;
};
