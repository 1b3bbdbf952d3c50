#pragma once

// The framework's tool button: it follows the visibility of its default
// action, so hiding an action hides every button that shows it.

#include <QToolButton>

class PellinToolButton : public QToolButton
{
    Q_OBJECT

public:
    explicit PellinToolButton(QWidget* parent = nullptr);

protected:
    void actionEvent(QActionEvent* event) override;
    bool event(QEvent* event) override;
};
