#include "helpers/announcements/announcement_inbox_page.h"

#include "appengine/guidance/announcement_database.h"
#include "appengine/guidance/announcement_model.h"
#include "helpers/announcements/announcement_inbox_item_delegate.h"

#include <QSortFilterProxyModel>

AnnouncementInboxPage::AnnouncementInboxPage(HelperWidget& helper, AnnouncementDatabase& announcements)
    : HelperListPage(helper), m_proxy(new QSortFilterProxyModel(this))
{
    setObjectName(QStringLiteral("announcementInboxPage"));
    m_proxy->setSourceModel(announcements.model());
    m_proxy->setSortRole(AnnouncementModel::TimestampRole);
    m_proxy->setDynamicSortFilter(true);
    m_proxy->sort(0, Qt::DescendingOrder);
    setModel(m_proxy);
    setItemDelegate(new AnnouncementInboxItemDelegate(this));
}

void AnnouncementInboxPage::retranslate()
{
    setTitle(tr("Inbox"));
}
