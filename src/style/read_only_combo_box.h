#pragma once

// A combo box that shows its current item like a label: the user cannot open,
// wheel, type into or focus it; the program still sets its current index.

#include <QComboBox>

class ReadOnlyComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit ReadOnlyComboBox(QWidget* parent = nullptr);

    void showPopup() override {}
    void hidePopup() override {}

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent*) override {}
    void mouseReleaseEvent(QMouseEvent*) override {}
    void keyPressEvent(QKeyEvent*) override {}
    void paintEvent(QPaintEvent* event) override;
};
