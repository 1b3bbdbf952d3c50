#pragma once

// The application's progress bar; a layout never squeezes it below its
// natural size.

#include <QProgressBar>

class VeskoProgressBar : public QProgressBar
{
    Q_OBJECT

public:
    explicit VeskoProgressBar(QWidget* parent = nullptr);

    QSize minimumSizeHint() const override { return sizeHint(); }
};
