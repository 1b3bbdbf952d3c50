#pragma once

// The page of the "Home" tab: the ways into programming suggestions,
// walkthroughs and online help, one card for each action it is given.

#include <QList>
#include <QWidget>

class QAction;

class HomeWidget : public QWidget
{
    Q_OBJECT

public:
    explicit HomeWidget(const QList<QAction*>& actions, QWidget* parent = nullptr);
    ~HomeWidget() override;
};
