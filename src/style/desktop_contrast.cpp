#include "style/desktop_contrast.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

const QString DesktopContrast::portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString DesktopContrast::portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString DesktopContrast::settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString DesktopContrast::appearanceNamespace = QStringLiteral("org.freedesktop.appearance");
const QString DesktopContrast::contrastKey = QStringLiteral("contrast");
const QString DesktopContrast::changedSignal = QStringLiteral("SettingChanged");

DesktopContrast::DesktopContrast(const QDBusConnection& bus, QObject* parent) : QObject(parent), m_bus(bus)
{
    if (!m_bus.isConnected())
        return;
    // Not waited for: the program starts in its own theme and takes the
    // desktop's as the answer comes.
    QDBusMessage read =
        QDBusMessage::createMethodCall(portalService, portalPath, settingsInterface, QStringLiteral("Read"));
    read << appearanceNamespace << contrastKey;
    auto* call = new QDBusPendingCallWatcher(m_bus.asyncCall(read), this);
    connect(call, &QDBusPendingCallWatcher::finished, this, &DesktopContrast::answered);
}

DesktopContrast::~DesktopContrast()
{
    if (m_subscribed)
        m_bus.disconnect(QString(), portalPath, settingsInterface, changedSignal, this,
                         SLOT(settingChanged(QString, QString, QDBusVariant)));
}

void DesktopContrast::answered(QDBusPendingCallWatcher* call)
{
    call->deleteLater();
    subscribe();
    const QDBusPendingReply<QDBusVariant> reply = *call;
    // A desktop without the portal, or without the key, says nothing.
    if (reply.isError())
        return;
    take(reply.value().variant());
}

void DesktopContrast::subscribe()
{
    // Once the bus has answered: asked for as the process's first connection
    // was made, the announcements never came. From whoever sends them on the
    // portal's path, as only the portal does.
    if (m_subscribed)
        return;
    m_subscribed = m_bus.connect(QString(), portalPath, settingsInterface, changedSignal, this,
                                 SLOT(settingChanged(QString, QString, QDBusVariant)));
}

void DesktopContrast::settingChanged(const QString& group, const QString& key, const QDBusVariant& value)
{
    if (group == appearanceNamespace && key == contrastKey)
        take(value.variant());
}

void DesktopContrast::take(const QVariant& value)
{
    // The portal's Read wraps the value in a second variant; its signal
    // does not. A few levels at most: the bus's input sets no other limit.
    QVariant inner = value;
    for (int level = 0; level < 4 && inner.userType() == qMetaTypeId<QDBusVariant>(); ++level)
        inner = inner.value<QDBusVariant>().variant();
    // Anything but a number says nothing, and leaves what was said.
    if (inner.typeId() != QMetaType::UInt && inner.typeId() != QMetaType::Int)
        return;
    const bool high = inner.toLongLong() == 1;
    if (m_high == high)
        return;
    m_high = high;
    emit changed();
}
