#pragma once

// A label whose text runs downwards (turned 90 degrees clockwise), for the
// captions of vertical sliders; its size hints are those of a plain label
// with width and height exchanged.

#include <QLabel>

class VerticalLabel : public QLabel
{
    Q_OBJECT

public:
    explicit VerticalLabel(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
