#pragma once

// A notice in the user's inbox: the release notes of the running version,
// the news of newer releases, a message from the maker's release feed. Each
// kind is a class of its own with a fixed type identifier; its instance
// identifier tells its notices apart, so that the read state stored under
// the pair follows the notice from one run to the next.

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <QUuid>

#include <cstdint>

class Announcement
{
public:
    enum Priority : std::int32_t
    {
        Normal = 0,
        High = 1,
    };

    struct Key
    {
        QUuid typeId;
        QByteArray instanceId;

        friend bool operator==(const Key& a, const Key& b)
        {
            return a.typeId == b.typeId && a.instanceId == b.instanceId;
        }
        friend bool operator!=(const Key& a, const Key& b) { return !(a == b); }
    };

    virtual ~Announcement() = default;

    virtual QUuid typeId() const = 0;
    virtual QByteArray instanceId() const = 0;
    virtual QString title() const = 0;
    // May be empty.
    virtual QString text() const = 0;
    // After this many seconds a read notice is unread again; 0 or less: never.
    virtual std::int64_t snoozeSeconds() const = 0;
    virtual Priority priority() const = 0;
    // Still summarised after it was read.
    virtual bool isSticky() const = 0;

    Key key() const { return Key{typeId(), instanceId()}; }
};

Q_DECLARE_METATYPE(Announcement::Key)
Q_DECLARE_METATYPE(Announcement::Priority)
