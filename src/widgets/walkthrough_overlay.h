#pragma once

// The layer a running walkthrough draws over the whole main window: it dims
// the window except the area its current step points at and shows the step's
// bubble next to that area. Mouse events pass through to the window; a press
// on the bubble is handed to it, a press outside both the bubble and the
// highlighted area ends the walkthrough and still reaches its widget. The
// main window feeds it from the walkthrough executor and turns its requests
// (close, back, next) into the executor's.

#include "pellin_widgets/translatable_widget.h"

#include <QPointer>
#include <QRect>
#include <QRectF>
#include <QString>

#include <cstddef>
#include <cstdint>

class QEvent;
class WalkthroughToolTip;

class WalkthroughOverlay : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    // What the running walkthrough shows now.
    struct Step
    {
        bool running = false;
        QString title;
        QString text;
        QString description;
        std::size_t index = 0;
        std::size_t count = 0;
        bool navigable = false;
        // The step's target and its area in the target's coordinates.
        QPointer<QWidget> target;
        QRect area;
        // The area is the target's whole rectangle, so it follows the
        // target's size (a list in a pop-over grows once its page shows).
        bool wholeTarget = false;
        std::uint16_t bubbleAnchor = 0;
        std::uint16_t targetAnchor = 0;
    };

    explicit WalkthroughOverlay(QWidget* window);
    ~WalkthroughOverlay() override;

    // Shown and raised while a walkthrough runs, hidden otherwise.
    void showStep(const Step& step);
    // The walkthrough ended.
    void finish();

    // The undimmed area in the overlay's coordinates; null while the step
    // points at nothing in this window.
    const QRect& highlight() const { return m_highlight; }
    WalkthroughToolTip* bubble() const { return m_bubble; }
    const QRectF& bubbleRect() const { return m_bubbleRect; }

    // For every event of the application, after the executor: true when the
    // event was consumed (a press handed to the bubble).
    bool filterApplicationEvent(QObject* receiver, QEvent* event);

    void retranslate() override;

signals:
    void closeRequested();
    void backRequested();
    void nextRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void applyTexts();
    void layOut();
    bool handlePress(QObject* receiver, QEvent* event);
    // True for the target and the widgets of this window that hold it.
    bool movesTarget(QObject* receiver) const;

    WalkthroughToolTip* m_bubble;
    Step m_step;
    QRect m_highlight;
    QRectF m_bubbleRect;
};
