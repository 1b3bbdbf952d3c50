#pragma once

// The rounded card in the middle of an overlay; the overlays put their
// contents into it.

#include <QWidget>

class VeskoOverlayFrame : public QWidget
{
    Q_OBJECT

public:
    explicit VeskoOverlayFrame(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
