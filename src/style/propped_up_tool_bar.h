#pragma once

// A tool bar never smaller than one tool button at its icon size, so an
// empty one keeps its height.

#include <QToolBar>

class ProppedUpToolBar : public QToolBar
{
    Q_OBJECT

public:
    explicit ProppedUpToolBar(QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;
};
