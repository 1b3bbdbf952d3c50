#pragma once

// The base of the main window's tiles (browser, properties, state tool bar):
// a widget painted as a rounded tile in the window colour, without a border,
// whose corners show the parent's background.

#include <QWidget>

class TopLevelTileWidget : public QWidget
{
    Q_OBJECT

public:
    explicit TopLevelTileWidget(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
