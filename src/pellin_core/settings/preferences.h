#pragma once

// The base of an application's user preferences: typed values addressed by
// small ids, each bound to a key of the versioned settings, with a default,
// change signals and a per-id enabled state. The subclass registers every id in
// its constructor; from then on the program reads and writes by id.

#include "pellin_core/id_set.h"
#include "pellin_core/settings/versioned_settings.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <map>
#include <optional>

class Preferences : public QObject
{
    Q_OBJECT

public:
    // Over the application's default store for `version`.
    explicit Preferences(const SoftwareVersion& version, QObject* parent = nullptr);
    Preferences(const QString& organisation, const QString& application, const SoftwareVersion& version,
                QObject* parent = nullptr);

    // Registers the id (again: replaces its key, default and types) and loads its
    // value; no signal. The storage type is the meta-type id the value is
    // written in; without one it is the default value's type.
    void addPreference(uint id, const QString& key, const QVariant& defaultValue);
    void addPreference(uint id, const QString& key, const QVariant& defaultValue, int storageType);

    // Invalid for an unregistered id.
    QVariant value(uint id) const;
    // Stores and announces a changed value; an equal value does nothing. An
    // unregistered id is ignored: it has no key to store under.
    void setValue(uint id, const QVariant& value);
    void resetToDefault(uint id);
    // Whether the id holds a value of its own, stored by the user (now or in
    // an earlier run), rather than its default: a default may give way to
    // what the desktop asks for, the user's choice does not.
    bool isStored(uint id) const;

    // Not persisted. Every call announces the state, except enabling an id that
    // was never disabled.
    void setEnabled(uint id, bool enabled);
    bool isEnabled(uint id) const;
    std::size_t getDisabledSetSize() const { return m_disabled.size(); }

    // Settings beside the preferences in the same store. Empty (respectively
    // false) when a registered preference uses the key: those go through the ids.
    std::optional<QVariant> settingsValue(const QString& key, const QVariant& defaultValue = QVariant());
    bool removeSettingsKey(const QString& key);

    VersionedSettings& getSettings() { return m_settings; }

signals:
    void valueChanged(uint id, const QVariant& value);
    void enabledChanged(uint id, bool enabled);

protected:
    // Writes a registered id's value, converted to its storage type.
    virtual void saveValue(uint id, const QVariant& value);
    // Reads a registered id's value with inheritance, converted to its value type.
    virtual QVariant loadValue(uint id, const QVariant& defaultValue);

private:
    struct Entry
    {
        QString key;
        QVariant value;
        QVariant defaultValue;
        int valueType = 0;
        int storageType = 0;
        bool stored = false;
    };

    bool usesKey(const QString& key) const;

    std::map<uint, Entry> m_entries;
    Pellin::Bitvector m_disabled;
    VersionedSettings m_settings;
};
