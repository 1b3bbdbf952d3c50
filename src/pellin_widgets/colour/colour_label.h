#pragma once

// A framed colour preview: the colour over a checkerboard when
// semi-transparent, the checkerboard alone when a component is unset.

#include "model/core/rgb_data.h"
#include "pellin_core/gui/checkerboard_brush.h"

#include <QFrame>

class ColourLabel : public QFrame
{
    Q_OBJECT

public:
    explicit ColourLabel(QWidget* parent = nullptr);
    explicit ColourLabel(const RGBData& colour, QWidget* parent = nullptr);

    const RGBData& colour() const { return m_colour; }
    void setColour(const RGBData& colour);

signals:
    // A release inside, for a colour with every component set.
    void clicked(RGBData colour);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    RGBData m_colour;
    CheckerboardBrush m_checkerboard{10};
};
