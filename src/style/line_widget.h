#pragma once

// A horizontal or vertical separator line two (scaled) pixels thick that
// stretches along its direction.

#include "pellin_widgets/input/proxy_widget.h"

#include <QFrame>

class LineWidget : public ProxyWidget<QFrame>
{
    Q_OBJECT

public:
    explicit LineWidget(QWidget* parent = nullptr);
    explicit LineWidget(Qt::Orientation orientation, QWidget* parent = nullptr);

    void setOrientation(Qt::Orientation orientation);
    Qt::Orientation orientation() const;

    QSize sizeHint() const override { return minimumSizeHint(); }
    QSize minimumSizeHint() const override;

    static int thickness();
};
