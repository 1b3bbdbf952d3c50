#pragma once

// The application's user preferences: twelve typed values under
// "Preference/" keys, four of them also checkable actions (snapping and the
// browser, property and tool panels), and the property model through which
// the preferences dialog edits four others.

#include "appengine/services/preferences_property_model.h"
#include "appengine/services/vesko_preference_ids.h"
#include "pellin_core/settings/preferences.h"

#include <map>

class QAction;

class VeskoPreferences : public Preferences
{
    Q_OBJECT

public:
    using Id = VeskoPreferenceIds::Id;
    using enum VeskoPreferenceIds::Id;

    // Over the application's default settings store. hasReleaseFeed: whether
    // the edition has a release-feed address (the beta question is offered).
    explicit VeskoPreferences(bool hasReleaseFeed = true);
    ~VeskoPreferences() override;

    // Null for an id without action.
    QAction* actionFor(unsigned id) const;
    PreferencesPropertyModel& propertyModel() { return m_propertyModel; }
    bool hasReleaseFeed() const { return m_hasReleaseFeed; }

    void retranslate();
    void updateIcons();

private:
    void createAction(unsigned id);
    void onActionToggled(bool checked);

    std::map<unsigned, QAction*> m_actions;
    PreferencesPropertyModel m_propertyModel;
    bool m_hasReleaseFeed;
};
