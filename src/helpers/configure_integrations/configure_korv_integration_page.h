#pragma once

// The partner-processor step of "Configure Integration": two cards, one to
// refresh the integration's configuration from the partner's report file and
// one to connect (pair) a processor with the controller. The page does no
// work itself; it announces the choice and the helper answers with the
// matching pages. Its own undo manager keeps whatever those pages record
// apart until the helper finishes.

#include "helpers/helper_page.h"

class CardButton;
class UndoFramework;
class VeskoTitleLabel;

class ConfigureKorvIntegrationPage : public HelperPage
{
    Q_OBJECT

public:
    ConfigureKorvIntegrationPage(UndoFramework& undo, HelperWidget& helper);

    void retranslate() override;

    CardButton* importButton() const { return m_importButton; }
    CardButton* connectButton() const { return m_connectButton; }

signals:
    void importRequested();
    void connectRequested();

private:
    VeskoTitleLabel* m_title = nullptr;
    CardButton* m_importButton = nullptr;
    CardButton* m_connectButton = nullptr;
};
