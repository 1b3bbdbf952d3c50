#pragma once

// The user's inbox of notices for this run of the program, with what each
// notice's key keeps in the settings store: when it was first seen, whether
// it was read and until when it is snoozed. A notice read in one run stays
// read in the next; one with a re-notify interval is unread again once that
// has passed. Offers the list model of the inbox, the "Notifications"
// action (hidden while the list is empty; its owner connects what it opens)
// and the summary the landing page's notifications card shows.

#include "appengine/guidance/announcement.h"
#include "appengine/guidance/announcement_entry.h"
#include "appengine/guidance/announcement_rows.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class AnnouncementModel;
class QAction;
class VersionedSettings;

class AnnouncementDatabase : public QObject, public AnnouncementRows
{
    Q_OBJECT

public:
    using Entry = AnnouncementEntry;

    struct Summary
    {
        QString text;
        Announcement::Priority priority = Announcement::Normal;
    };

    using Clock = std::function<QDateTime()>;

    // The store keeps what was read and dismissed; the clock defaults to the
    // current UTC time.
    explicit AnnouncementDatabase(VersionedSettings& settings, Clock clock = {});
    ~AnnouncementDatabase() override;

    // A notice whose key is listed already is dropped: one key, one entry.
    void add(std::unique_ptr<Announcement> announcement);
    void markAsRead(const Announcement::Key& key);
    // Forgets the entry for this run; what the store keeps of it stays.
    void remove(const Announcement::Key& key);

    Announcement* find(const Announcement::Key& key) const;
    Announcement* at(int row) const;
    int count() const override { return int(m_entries.size()); }
    bool isRead(const Announcement::Key& key) const;
    QDateTime timestamp(const Announcement::Key& key) const;
    const Entry* entry(int row) const override;
    int unreadCount() const;
    bool hasUnread() const { return unreadCount() > 0; }

    const Summary& summary() const;
    AnnouncementModel* model() const { return m_model; }
    QAction* action() const { return m_action; }

    void retranslate();
    void refreshIcon();
    // The theme's icons.
    void updateIcons() { refreshIcon(); }

    // "Announcements/" and the key as the store names it.
    static QString settingsGroup(const Announcement::Key& key);

private:
    int rowOf(const Announcement::Key& key) const;
    VersionedSettings& settings() const;
    QDateTime now() const;
    void restoreState(Entry& entry) const;
    void refreshAction();
    QString describe(const Entry& entry) const;

    VersionedSettings& m_settings;
    Clock m_clock;
    std::vector<Entry> m_entries;
    mutable std::optional<Summary> m_summary;
    AnnouncementModel* m_model = nullptr;
    QAction* m_action = nullptr;
};
