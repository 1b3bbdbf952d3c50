#pragma once

// The ways on from the help centre's home page: "Browse the
// documentation", "Walkthroughs" and "Keyboard shortcuts". The dialog
// connects them.

#include <QObject>

class QAction;

class HelpCenterActions : public QObject
{
    Q_OBJECT

public:
    explicit HelpCenterActions(QObject* parent = nullptr);
    ~HelpCenterActions() override;

    void retranslate();
    QAction* documentationAction() const { return m_documentation; }
    QAction* walkthroughsAction() const { return m_walkthroughs; }
    QAction* shortcutsAction() const { return m_shortcuts; }

private:
    QAction* m_documentation;
    QAction* m_walkthroughs;
    QAction* m_shortcuts;
};
