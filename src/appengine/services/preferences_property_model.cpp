/*
 * Adapts the preference store to an id-based property interface for an editor. Reads and writes go
 * straight to the store, so no value is kept here that could go stale. Neither write nor store
 * change is announced by setValue itself: whoever learns of a change calls a notify method, which
 * reads the current state again and emits it.
 */
#include "appengine/services/preferences_property_model.h"

#include "appengine/services/vesko_preference_ids.h"
#include "pellin_core/settings/preferences.h"

PreferencesPropertyModel::PreferencesPropertyModel(Preferences& preferences, bool hasReleaseFeed)
    : m_preferences(preferences)
    , m_hasReleaseFeed(hasReleaseFeed)
{
}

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
    // Without a release feed this one id stays Enabled but loses Visible, so the flags are 1
    // instead of 3.
    if (id == VeskoPreferenceIds::NotifyBetaReleases && !m_hasReleaseFeed)
        return Enabled;
    return Enabled | Visible;
}

QList<int> PreferencesPropertyModel::propertyIds() const
{
    return {VeskoPreferenceIds::Theme, VeskoPreferenceIds::Language, VeskoPreferenceIds::NotifyBetaReleases,
            VeskoPreferenceIds::DefaultFadeTime};
}

void PreferencesPropertyModel::notifyValueChanged(int id)
{
    emit valueChanged(id, value(id));
}

void PreferencesPropertyModel::notifyFlagsChanged(int id)
{
    emit flagsChanged(id, flags(id));
}
