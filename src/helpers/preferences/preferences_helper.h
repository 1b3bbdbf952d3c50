#pragma once

// The preferences helper: the theme, the language of the texts, the default
// fade time of new scenes and, where the edition has a release feed, notices
// of beta releases, on one page. Edits apply on Finish; Cancel leaves the
// preferences as they were, after asking when something was changed. Given the application's undo framework, project
// edits made while it is open become one undo step.

#include "helpers/helper_widget.h"

class PreferencesPropertyWidget;
class UndoFramework;
class VeskoPreferences;

class PreferencesHelper : public HelperWidget
{
    Q_OBJECT

public:
    enum Page : HelperPageId { SettingsPage = 0 };

    explicit PreferencesHelper(VeskoPreferences& preferences, QWidget* parent = nullptr,
                               UndoFramework* undo = nullptr);

    void retranslate() override;
    // Changed choices are asked about before Cancel drops them.
    bool canCancel() override;
    PreferencesPropertyWidget* widget() const { return m_widget; }

private:
    void buildPage(VeskoPreferences& preferences);

    PreferencesPropertyWidget* m_widget = nullptr;
};
