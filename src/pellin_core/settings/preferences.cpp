/*
 * Keeps each registered preference in memory beside its key, so reading by id never touches the
 * store. Registration loads the value once, looking in the settings of older versions too. A
 * change goes to the store first, then into the map entry, and is announced last, so a slot that
 * reads the id back gets the new value. Saving and loading convert between the type the program
 * uses and the type the store holds.
 */
#include "pellin_core/settings/preferences.h"

#include <QMetaType>

namespace {

int typeOf(const QVariant& value)
{
    return value.isValid() ? value.metaType().id() : 0;
}

} // namespace

Preferences::Preferences(const SoftwareVersion& version, QObject* parent)
    : QObject(parent)
    , m_settings(version)
{
}

Preferences::Preferences(const QString& organisation, const QString& application, const SoftwareVersion& version,
                         QObject* parent)
    : QObject(parent)
    , m_settings(organisation, application, version)
{
}

void Preferences::addPreference(uint id, const QString& key, const QVariant& defaultValue)
{
    addPreference(id, key, defaultValue, typeOf(defaultValue));
}

void Preferences::addPreference(uint id, const QString& key, const QVariant& defaultValue, int storageType)
{
    Entry& entry = m_entries[id];
    entry.key = key;
    entry.defaultValue = defaultValue;
    entry.valueType = typeOf(defaultValue);
    entry.storageType = storageType;
    // loadValue looks the id up and needs its key and value type, so the entry is filled in before
    // this call; without it the bare default would come back.
    entry.value = loadValue(id, defaultValue);
    // Asked with an invalid default, so null means that neither this version nor the older ones it
    // inherits from hold the key.
    entry.stored = !m_settings.value(key, QVariant(), true).isNull();
}

QVariant Preferences::value(uint id) const
{
    const auto found = m_entries.find(id);
    return found == m_entries.end() ? QVariant() : found->second.value;
}

void Preferences::setValue(uint id, const QVariant& value)
{
    const auto found = m_entries.find(id);
    if (found == m_entries.end())
        return;
    // An equal value changes nothing, also where it is the default: a value
    // the user never set is not written for them.
    if (found->second.value == value)
        return;
    saveValue(id, value);
    Entry& entry = found->second;
    entry.stored = true;
    entry.value = value;
    entry.valueType = typeOf(value);
    emit valueChanged(id, value);
}

void Preferences::resetToDefault(uint id)
{
    const auto found = m_entries.find(id);
    if (found == m_entries.end())
        return;
    // The default is written under the key like a chosen value, and the key is not removed; when
    // it already is the current value, nothing is written.
    setValue(id, QVariant(found->second.defaultValue));
}

void Preferences::setEnabled(uint id, bool enabled)
{
    if (enabled) {
        if (id >= m_disabled.size())
            return; // never disabled
        m_disabled.reset(id);
    } else {
        Pellin::safeBitvectorSet(m_disabled, id, true);
    }
    emit enabledChanged(id, enabled);
}

bool Preferences::isStored(uint id) const
{
    const auto found = m_entries.find(id);
    return found != m_entries.end() && found->second.stored;
}

bool Preferences::isEnabled(uint id) const
{
    return !Pellin::safeBitvectorTest(m_disabled, id);
}

bool Preferences::usesKey(const QString& key) const
{
    for (const auto& [id, entry] : m_entries) {
        if (entry.key == key)
            return true;
    }
    return false;
}

std::optional<QVariant> Preferences::settingsValue(const QString& key, const QVariant& defaultValue)
{
    if (usesKey(key))
        return std::nullopt;
    return m_settings.value(key, defaultValue, true);
}

bool Preferences::removeSettingsKey(const QString& key)
{
    if (usesKey(key))
        return false;
    m_settings.remove(key, true);
    return true;
}

void Preferences::saveValue(uint id, const QVariant& value)
{
    const auto found = m_entries.find(id);
    if (found == m_entries.end())
        return;
    const Entry& entry = found->second;
    if (typeOf(value) == entry.storageType) {
        m_settings.setValue(entry.key, value);
        return;
    }
    QVariant stored = value;
    // An int 5 registered with a text storage type goes into the store as "5".
    stored.convert(QMetaType(entry.storageType));
    m_settings.setValue(entry.key, stored);
}

QVariant Preferences::loadValue(uint id, const QVariant& defaultValue)
{
    const auto found = m_entries.find(id);
    if (found == m_entries.end())
        return defaultValue;
    const Entry& entry = found->second;
    QVariant loaded = m_settings.value(entry.key, defaultValue, true);
    if (loaded.isNull())
        return defaultValue;
    // A settings file may give numbers back as text: for an int preference "5" becomes 5 here.
    if (typeOf(loaded) != entry.valueType)
        loaded.convert(QMetaType(entry.valueType));
    return loaded;
}
