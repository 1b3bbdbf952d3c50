#pragma once

// Names every control for a reader of the screen as it is polished and
// shown, wherever it is made, and names it again when its tool tip changes
// (AccessibleNames); gives each menu the interface that names its items by
// their texts (MenuAccessible); keeps a combo box that shows only pictures
// described by its chosen row's name (ChosenRowDescription). Installed once
// on the application.

#include <QObject>

class QEvent;

class AccessibleNamesInstaller : public QObject
{
    Q_OBJECT

public:
    explicit AccessibleNamesInstaller(QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
