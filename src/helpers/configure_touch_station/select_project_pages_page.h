#pragma once

// The "Select which project pages are shown" step of the touch-station
// helper: the project pages (Welcome, Tags, Schedule) as check-mark cards
// with their descriptions, a settings button on the checked pages that have
// settings, and a card that leads to renaming the pages. The check marks go
// to the page coordinator at once; leaving backwards or forwards stores them
// as the stations' project pages. Page types without a card keep their state.

#include "helpers/helper_page.h"
#include "model/stations/touch_enumerations.h"

class CardButton;
class PageModelCoordinator;
class PageTypeFilterModel;
class ProjectPageCardDelegate;
class ProjectPageTemplatesModel;
class QListView;
class VeskoHeaderLabel;

class SelectProjectPagesPage : public HelperPage
{
    Q_OBJECT

public:
    SelectProjectPagesPage(HelperWidget& helper, PageModelCoordinator& pages);
    ~SelectProjectPagesPage() override;

    void retranslate() override;
    void styleChanged() override;
    bool canLeave(HelperLeaveReason reason) override;

    ProjectPageTemplatesModel& templates() const { return *m_model; }
    QListView* list() const { return m_list; }
    CardButton* renameButton() const { return m_rename; }
    ProjectPageCardDelegate* delegate() const { return m_delegate; }

protected:
    // Return on a card with settings opens them, as the button drawn on the
    // card does (Tab cannot stop on a button drawn inside a list row).
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void pageSettingsRequested(Touch::PageTemplateType type);
    void renamePagesRequested();

private:
    void onItemChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles);

    PageModelCoordinator& m_pages;
    ProjectPageTemplatesModel* m_model = nullptr;
    PageTypeFilterModel* m_filter = nullptr;
    VeskoHeaderLabel* m_header = nullptr;
    QListView* m_list = nullptr;
    CardButton* m_rename = nullptr;
    ProjectPageCardDelegate* m_delegate = nullptr;
};
