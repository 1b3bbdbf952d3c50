#pragma once

// A tool button that never paints the small menu arrow, even with a menu.

#include <QToolButton>

class ToolButtonWithoutMenuArrow : public QToolButton
{
    Q_OBJECT

public:
    explicit ToolButtonWithoutMenuArrow(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
