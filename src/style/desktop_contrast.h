#pragma once

// The desktop's contrast setting, as the freedesktop settings portal gives
// it (namespace "org.freedesktop.appearance", key "contrast": 1 asks for
// higher contrast, 0 for none): asked once without waiting on the bus, and
// followed as the portal announces a change. Where no portal answers, or
// it answers with something else, the desktop says nothing.

#include <QDBusConnection>
#include <QObject>

#include <optional>

class QDBusPendingCallWatcher;
class QDBusVariant;

class DesktopContrast : public QObject
{
    Q_OBJECT

public:
    static const QString portalService;
    static const QString portalPath;
    static const QString settingsInterface;
    static const QString appearanceNamespace;
    static const QString contrastKey;
    static const QString changedSignal;

    // Asks the portal on `bus`; a bus not connected never answers.
    explicit DesktopContrast(const QDBusConnection& bus, QObject* parent = nullptr);
    ~DesktopContrast() override;

    // True where the desktop asks for higher contrast, false where it asks
    // for none; nothing until and unless the portal said.
    std::optional<bool> high() const { return m_high; }
    // Whether the portal's announcements are followed: from the bus's
    // answer to the first question on.
    bool follows() const { return m_subscribed; }

signals:
    void changed();

private slots:
    void settingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    void answered(QDBusPendingCallWatcher* call);
    // Follows the portal's announcements of changed settings.
    void subscribe();
    // The setting's value, unwrapped from the variants it comes in; an
    // answer of another type is ignored.
    void take(const QVariant& value);

    QDBusConnection m_bus;
    std::optional<bool> m_high;
    bool m_subscribed = false;
};
