#pragma once

// The list of walkthroughs, step-by-step guided tasks, as cards: a click on
// an enabled card asks for that walkthrough (`walkthroughActivated`), a
// disabled one does nothing. Its button forgets which walkthroughs the user
// has seen, after asking, so that the automatic ones appear again.

#include "helpers/helper_page.h"

#include <QUuid>

class CardButton;
class QAbstractItemModel;
class QListView;
class QModelIndex;
class VersionedSettings;
class VeskoHeaderLabel;
class VeskoItemDelegate;
class WalkthroughSortFilterModel;

class WalkthroughsPage : public HelperPage
{
    Q_OBJECT

public:
    // walkthroughs: the library's list (title, enabled flag, UUID under
    // Qt::UserRole + 1); settings: where the seen flags are kept.
    WalkthroughsPage(HelperWidget& helper, QAbstractItemModel& walkthroughs, VersionedSettings& settings);
    ~WalkthroughsPage() override;

    void retranslate() override;
    void confirmReset();

    VeskoHeaderLabel* header() const { return m_header; }
    QListView* list() const { return m_list; }
    CardButton* resetButton() const { return m_reset; }

signals:
    void walkthroughActivated(const QUuid& uuid);

private:
    void onClicked(const QModelIndex& index);

    VersionedSettings& m_settings;
    VeskoHeaderLabel* m_header;
    QListView* m_list;
    CardButton* m_reset;
    WalkthroughSortFilterModel* m_sorted;
    VeskoItemDelegate* m_delegate;
};
