#pragma once

// The preferences dialog: the theme, the language of the texts, notices of
// beta releases (offered only where the edition has a release feed) and the
// default fade time of new scenes. Edits apply when the dialog is accepted.

#include <QDialog>

class PreferencesPropertyModel;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class VeskoPreferences;

class PreferencesHelper : public QDialog
{
    Q_OBJECT

public:
    explicit PreferencesHelper(VeskoPreferences& preferences, QWidget* parent = nullptr);

    QComboBox* themeBox() const { return m_theme; }
    QLineEdit* languageEdit() const { return m_language; }
    QCheckBox* betaBox() const { return m_beta; }
    QSpinBox* fadeTimeBox() const { return m_fadeTime; }

    void accept() override;

private:
    PreferencesPropertyModel& m_model;
    QComboBox* m_theme = nullptr;
    QLineEdit* m_language = nullptr;
    QCheckBox* m_beta = nullptr;
    QSpinBox* m_fadeTime = nullptr;
};
