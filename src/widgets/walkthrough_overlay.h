#pragma once

// The layer a running walkthrough draws over the whole main window: it dims
// the window except the area of the current step and keeps the pointer out
// of everything else. Hidden while no walkthrough runs; then it takes no
// events at all.

#include <QRect>
#include <QWidget>

class QEvent;

class WalkthroughOverlay : public QWidget
{
    Q_OBJECT

public:
    explicit WalkthroughOverlay(QWidget* window);
    ~WalkthroughOverlay() override;

    // The area the current step points at, in window coordinates; shows the
    // overlay. An empty area dims the whole window.
    void highlight(const QRect& area);
    // Hides the overlay: the window takes input again.
    void clear();
    const QRect& highlightedArea() const { return m_area; }

    // True when the event must not reach its receiver: while shown, mouse
    // presses, releases and double clicks outside the highlighted area.
    bool filterEvent(QObject* receiver, QEvent* event) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* m_window;
    QRect m_area;
};
