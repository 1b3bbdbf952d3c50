/*
 * Keeps the inbox's entries in the order they were added and mirrors their read state into the
 * settings store. A notice comes in through add(), which first restores what the store holds under
 * its key; markAsRead() writes to both sides, while remove() touches only the list. Each of these
 * changes is announced through the list model, whose signals also discard the cached summary, and
 * ends in refreshAction(), which brings the action's icon and visibility up to date.
 */
#include "appengine/guidance/announcement_database.h"

#include "appengine/guidance/announcement_model.h"
#include "pellin_core/settings/versioned_settings.h"
#include "style/action_text.h"
#include "style/icons.h"

#include <QAction>
#include <QCoreApplication>

namespace {

// Appended to settingsGroup(), these name the three values kept for a notice. Changing one would
// orphan what earlier runs stored, and notices already read would come back as unread.
const QString timestampKey = QStringLiteral("/Timestamp");
const QString stateKey = QStringLiteral("/State");
const QString snoozeKey = QStringLiteral("/SnoozeUntil");

// The variables exist only so that both types are registered by name during static initialisation.
[[maybe_unused]] const int registeredKeyType = qRegisterMetaType<Announcement::Key>("Announcement::Key");
[[maybe_unused]] const int registeredPriorityType =
    qRegisterMetaType<Announcement::Priority>("Announcement::Priority");

QString moreUnread(int count)
{
    return QCoreApplication::translate("QObject", "%n more unread notification(s)", nullptr, count);
}

QString unread(int count)
{
    return QCoreApplication::translate("QObject", "%n unread notification(s)", nullptr, count);
}

} // namespace

AnnouncementDatabase::AnnouncementDatabase(VersionedSettings& settings, Clock clock)
    : m_settings(settings)
    , m_clock(std::move(clock))
{
    m_action = new QAction(this);
    m_action->setObjectName(QStringLiteral("notificationsAction"));
    m_action->setVisible(false);
    m_model = new AnnouncementModel(*this, this);
    // The summary is built on demand and cached, so a change to the entries must reach the model's
    // signals, or summary() would go on returning the old text.
    const auto invalidate = [this] { m_summary.reset(); };
    connect(m_model, &QAbstractItemModel::modelReset, this, invalidate);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, invalidate);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, invalidate);
    connect(m_model, &QAbstractItemModel::dataChanged, this, invalidate);
    // The entries are still empty here, so this sets the plain icon. The action has to exist
    // already.
    refreshIcon();
    retranslate();
}

AnnouncementDatabase::~AnnouncementDatabase() = default;

// The instance identifier is arbitrary bytes, so it is written in hex to keep a slash or other
// special character out of the settings path: the bytes "a/b" become "612f62".
QString AnnouncementDatabase::settingsGroup(const Announcement::Key& key)
{
    return QStringLiteral("Announcements/") + key.typeId.toString(QUuid::WithBraces).toLower() + QLatin1Char('/')
           + QString::fromLatin1(key.instanceId.toHex());
}

VersionedSettings& AnnouncementDatabase::settings() const
{
    return m_settings;
}

QDateTime AnnouncementDatabase::now() const
{
    return m_clock ? m_clock().toUTC() : QDateTime::currentDateTimeUtc();
}

void AnnouncementDatabase::restoreState(Entry& entry) const
{
    VersionedSettings& store = settings();
    const QString group = settingsGroup(entry.announcement->key());
    // Taken once, so that the first-seen time and the snooze check use the same moment.
    const QDateTime current = now();
    const QDateTime seen = store.value(group + timestampKey).toDateTime();
    // No valid timestamp means the key was never seen: it is recorded as unread from now on, and
    // there is no snooze to look at.
    if (!seen.isValid()) {
        store.setValue(group + timestampKey, current);
        store.setValue(group + stateKey, 0u);
        entry.timestamp = current;
        entry.state = 0;
        return;
    }
    entry.timestamp = seen.toUTC();
    // Anything but a read mark counts as unread.
    entry.state = store.value(group + stateKey, 0u).toUInt() == 1 ? 1 : 0;
    // A snooze that is due turns the notice unread and is removed, so that it acts once. With 3600
    // seconds and a read mark set at 10:00, the stored time is 11:00; a notice added at 11:00 or
    // later is unread, one added at 10:59 is still read.
    const QDateTime snooze = store.value(group + snoozeKey).toDateTime();
    if (snooze.isValid() && snooze <= current) {
        store.remove(group + snoozeKey);
        entry.state = 0;
        store.setValue(group + stateKey, 0u);
    }
}

void AnnouncementDatabase::add(std::unique_ptr<Announcement> announcement)
{
    if (!announcement || rowOf(announcement->key()) >= 0)
        return;
    Entry entry;
    entry.announcement = std::move(announcement);
    // The state is restored before the row is inserted, so whoever reacts to the new row reads its
    // final state.
    restoreState(entry);
    // The new row's index is the count before the insertion. The push_back may move the entries in
    // memory, so a pointer from entry() doesn't survive it, whereas one from find() or at() does.
    const int row = count();
    m_model->beginInsertRows(QModelIndex(), row, row);
    m_entries.push_back(std::move(entry));
    m_model->endInsertRows();
    refreshAction();
}

void AnnouncementDatabase::markAsRead(const Announcement::Key& key)
{
    // A notice that is read already is left alone, so reading it again doesn't push its snooze
    // time further back.
    const int row = rowOf(key);
    if (row < 0 || m_entries[std::size_t(row)].state == 1)
        return;
    Entry& entry = m_entries[std::size_t(row)];
    const QString group = settingsGroup(key);
    entry.state = 1;
    settings().setValue(group + stateKey, 1u);
    if (const std::int64_t snooze = entry.announcement->snoozeSeconds(); snooze > 0)
        settings().setValue(group + snoozeKey, now().addSecs(snooze));
    // Sent after the entry has changed, because listeners read the state back through the model
    // and the summary is discarded by this signal.
    const QModelIndex index = m_model->index(row, 0);
    emit m_model->dataChanged(index, index, {AnnouncementModel::ReadRole});
    refreshAction();
}

void AnnouncementDatabase::remove(const Announcement::Key& key)
{
    const int row = rowOf(key);
    if (row < 0)
        return;
    m_model->beginRemoveRows(QModelIndex(), row, row);
    // This destroys the announcement, so pointers to it from find() or at() end here.
    m_entries.erase(m_entries.begin() + row);
    m_model->endRemoveRows();
    refreshAction();
}

int AnnouncementDatabase::rowOf(const Announcement::Key& key) const
{
    for (std::size_t row = 0; row < m_entries.size(); ++row) {
        if (m_entries[row].announcement->key() == key)
            return int(row);
    }
    return -1;
}

Announcement* AnnouncementDatabase::find(const Announcement::Key& key) const
{
    // An unlisted key gives row -1, which entry() turns into null; isRead() and timestamp() rely
    // on the same path.
    return at(rowOf(key));
}

const AnnouncementDatabase::Entry* AnnouncementDatabase::entry(int row) const
{
    return row >= 0 && row < count() ? &m_entries[std::size_t(row)] : nullptr;
}

Announcement* AnnouncementDatabase::at(int row) const
{
    const Entry* found = entry(row);
    return found ? found->announcement.get() : nullptr;
}

bool AnnouncementDatabase::isRead(const Announcement::Key& key) const
{
    const Entry* found = entry(rowOf(key));
    return found && found->state == 1;
}

QDateTime AnnouncementDatabase::timestamp(const Announcement::Key& key) const
{
    const Entry* found = entry(rowOf(key));
    return found ? found->timestamp : QDateTime();
}

int AnnouncementDatabase::unreadCount() const
{
    int unreadEntries = 0;
    for (const Entry& entry : m_entries)
        unreadEntries += entry.state == 0 ? 1 : 0;
    return unreadEntries;
}

QString AnnouncementDatabase::describe(const Entry& entry) const
{
    QString text = entry.announcement->title();
    if (const QString detail = entry.announcement->text(); !detail.isEmpty())
        text += QLatin1Char('\n') + detail;
    return text;
}

// Chooses what to show: the first unread notice of high priority, else the first sticky one, read
// or not, else just the number of unread notices, else an empty text. The reference points into
// the cache and holds only until the next change or retranslate().
const AnnouncementDatabase::Summary& AnnouncementDatabase::summary() const
{
    if (m_summary)
        return *m_summary;
    Summary result;
    const int unreadEntries = unreadCount();
    const auto firstOf = [this](const std::function<bool(const Entry&)>& test) -> const Entry* {
        for (const Entry& entry : m_entries) {
            if (test(entry))
                return &entry;
        }
        return nullptr;
    };
    if (const Entry* urgent = firstOf([](const Entry& e) {
            return e.state == 0 && e.announcement->priority() == Announcement::High;
        })) {
        result.text = describe(*urgent);
        // The notice shown is itself unread, so it is left out of the count: with three unread,
        // the text ends with two more.
        if (unreadEntries >= 2)
            result.text += QStringLiteral("\n\n") + moreUnread(unreadEntries - 1);
        result.priority = Announcement::High;
    } else if (const Entry* sticky = firstOf([](const Entry& e) { return e.announcement->isSticky(); })) {
        result.text = describe(*sticky);
        // An unread sticky notice is taken off the count in the same way; a read one isn't among
        // the unread, so the full number is given.
        if (sticky->state != 1 && unreadEntries >= 2)
            result.text += QStringLiteral("\n\n") + moreUnread(unreadEntries - 1);
        else if (sticky->state == 1 && unreadEntries >= 1)
            result.text += QStringLiteral("\n\n") + unread(unreadEntries);
        result.priority = sticky->announcement->priority();
    } else if (unreadEntries >= 1) {
        result.text = unread(unreadEntries);
    }
    m_summary = result;
    return *m_summary;
}

void AnnouncementDatabase::retranslate()
{
    setActionText(m_action, tr("Notifications"), QString());
    // The cached text has translated counts in it, and no model signal is sent here to discard it.
    m_summary.reset();
}

void AnnouncementDatabase::refreshIcon()
{
    m_action->setIcon(Icons::loadIcon(hasUnread() ? QStringLiteral("notifications_new")
                                                  : QStringLiteral("notifications")));
}

void AnnouncementDatabase::refreshAction()
{
    refreshIcon();
    // Read notices keep the action visible too; only an empty list hides it.
    m_action->setVisible(!m_entries.empty());
}
