#pragma once

// The preferences helper: the theme, the language of the texts, notices of
// beta releases (offered only where the edition has a release feed) and the
// default fade time of new scenes, on one page. Edits apply on Finish;
// Cancel leaves the preferences as they were. Given the application's undo
// framework, project edits made while it is open become one undo step.

#include "helpers/helper_widget.h"

class PreferencesPropertyModel;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;
class UndoFramework;
class VeskoPreferences;

class PreferencesHelper : public HelperWidget
{
    Q_OBJECT

public:
    enum Page : HelperPageId { SettingsPage = 0 };

    explicit PreferencesHelper(VeskoPreferences& preferences, QWidget* parent = nullptr,
                               UndoFramework* undo = nullptr);

    QComboBox* themeBox() const { return m_theme; }
    QLineEdit* languageEdit() const { return m_language; }
    QCheckBox* betaBox() const { return m_beta; }
    QSpinBox* fadeTimeBox() const { return m_fadeTime; }

private:
    void buildPage();
    bool apply();

    PreferencesPropertyModel& m_model;
    QComboBox* m_theme = nullptr;
    QLineEdit* m_language = nullptr;
    QCheckBox* m_beta = nullptr;
    QSpinBox* m_fadeTime = nullptr;
};
