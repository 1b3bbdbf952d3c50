#pragma once

// An on/off switch: a pill-shaped track in the negative (off) or positive
// (on) colour with a pill-shaped knob at its left or right end. Clicking or
// Space toggles it, as any checkable button.

#include <QAbstractButton>

class SwitchControl : public QAbstractButton
{
    Q_OBJECT

public:
    explicit SwitchControl(QWidget* parent = nullptr);

    QSize sizeHint() const override { return minimumSizeHint(); }
    QSize minimumSizeHint() const override;

    // Logical pixels.
    const int switchWidth = 60;
    const int switchHeight = 30;
    const int knobWidth = 39;
    const int gripInset = 8;

    // The track colour for the current state and enabled flag.
    QColor trackColour() const;
    // The knob's rectangle in widget coordinates.
    QRectF knobRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
