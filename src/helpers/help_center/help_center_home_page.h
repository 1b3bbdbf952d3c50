#pragma once

// The help centre's first page: a card to the documentation, a card to the
// walkthroughs, a card to the keyboard shortcuts, and how to reach support
// by mail.

#include "helpers/helper_page.h"

class CardButton;
class HelpCenterActions;
class QLabel;

class HelpCenterHomePage : public HelperPage
{
    Q_OBJECT

public:
    // supportAddress: the edition's support mail address; without one the
    // contact lines stay hidden.
    HelpCenterHomePage(HelperWidget& helper, HelpCenterActions& actions, const QString& supportAddress);
    ~HelpCenterHomePage() override;

    void retranslate() override;

    CardButton* documentationButton() const { return m_documentation; }
    CardButton* walkthroughsButton() const { return m_walkthroughs; }
    CardButton* shortcutsButton() const { return m_shortcuts; }
    QLabel* contactLabel() const { return m_contact; }
    QLabel* mailLabel() const { return m_mail; }

private:
    QString m_address;
    CardButton* m_documentation;
    CardButton* m_walkthroughs;
    CardButton* m_shortcuts;
    QLabel* m_contact;
    QLabel* m_mail;
};
