#pragma once

// The two ways on from the help centre's home page: "Browse the
// documentation" and "Walkthroughs". The dialog connects them.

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

private:
    QAction* m_documentation;
    QAction* m_walkthroughs;
};
