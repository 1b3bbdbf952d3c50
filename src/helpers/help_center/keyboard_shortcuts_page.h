#pragma once

// The help centre's list of the program's keyboard shortcuts: each command
// with its keys, as the application reports them when the page is shown.
// Every row shows whole at any width: the texts wrap within their columns,
// and the keys' column takes at most a part of the list's width. A list
// longer than the page shows says which keys reach its other rows.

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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitColumns();
    void sayHowToReachEveryRow();

    HelpCenterServices::ShortcutSource m_shortcuts;
    VeskoHeaderLabel* m_header;
    QTreeWidget* m_list;
};
