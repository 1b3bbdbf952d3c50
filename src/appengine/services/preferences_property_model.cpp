#include "appengine/services/preferences_property_model.h"

#include "appengine/services/vesko_preferences.h"

PreferencesPropertyModel::PreferencesPropertyModel(VeskoPreferences& preferences) : m_preferences(preferences) {}

QVariant PreferencesPropertyModel::value(int id) const
{
    return m_preferences.value(static_cast<uint>(id));
}

bool PreferencesPropertyModel::setValue(int id, const QVariant& value)
{
    m_preferences.setValue(static_cast<uint>(id), value);
    return true;
}

int PreferencesPropertyModel::flags(int id) const
{
    if (id == VeskoPreferences::NotifyBetaReleases && !m_preferences.hasReleaseFeed())
        return Enabled;
    return Enabled | Visible;
}

QList<int> PreferencesPropertyModel::propertyIds() const
{
    return {VeskoPreferences::Theme, VeskoPreferences::Language, VeskoPreferences::NotifyBetaReleases,
            VeskoPreferences::DefaultFadeTime};
}

void PreferencesPropertyModel::notifyValueChanged(int id)
{
    emit valueChanged(id, value(id));
}

void PreferencesPropertyModel::notifyFlagsChanged(int id)
{
    emit flagsChanged(id, flags(id));
}
