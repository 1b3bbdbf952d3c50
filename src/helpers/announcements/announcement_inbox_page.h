#pragma once

// The inbox: every notice of the announcement store, newest first (notices
// first seen at the same time keep the store's order), as cards.

#include "helpers/helper_list_page.h"

class AnnouncementDatabase;
class QSortFilterProxyModel;

class AnnouncementInboxPage : public HelperListPage
{
    Q_OBJECT

public:
    AnnouncementInboxPage(HelperWidget& helper, AnnouncementDatabase& announcements);

    void retranslate() override;
    QSortFilterProxyModel* proxy() const { return m_proxy; }

private:
    QSortFilterProxyModel* m_proxy;
};
