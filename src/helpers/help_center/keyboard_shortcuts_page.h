#pragma once

// The help centre's list of the program's keyboard shortcuts: each command
// with its keys, as the application reports them when the page is shown.

#include "helpers/help_center/help_center_services.h"
#include "helpers/helper_page.h"

class QTreeWidget;
class VeskoHeaderLabel;

class KeyboardShortcutsPage : public HelperPage
{
    Q_OBJECT

public:
    KeyboardShortcutsPage(HelperWidget& helper, HelpCenterServices::ShortcutSource shortcuts);
    ~KeyboardShortcutsPage() override;

    void retranslate() override;
    // Fills the list from the source.
    void refresh();

    QTreeWidget* list() const { return m_list; }

private:
    HelpCenterServices::ShortcutSource m_shortcuts;
    VeskoHeaderLabel* m_header;
    QTreeWidget* m_list;
};
