#pragma once

// The preferences' editors: theme and language choices, the default fade
// time of scenes and, where the edition has a release feed, whether to be
// told about beta releases. A stored value that matches no choice leaves its
// box without a current item, and such a box stores nothing.

#include "pellin_widgets/translatable_widget.h"

#include <QWidget>

class NaturalTimeEditWidget;
class PreferencesPropertyModel;
class QComboBox;
class QLabel;
class SwitchControl;

class PreferencesPropertyWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PreferencesPropertyWidget)

public:
    explicit PreferencesPropertyWidget(PreferencesPropertyModel& model, QWidget* parent = nullptr);

    void retranslate() override;
    // Shows the model's values and flags, signals blocked.
    void load();
    // Stores what the editors show.
    void apply();
    // True when apply would change a stored value.
    bool isEdited() const;

    QComboBox* themeBox() const { return m_theme; }
    QComboBox* languageBox() const { return m_language; }
    NaturalTimeEditWidget* fadeTimeField() const { return m_fadeTime; }
    SwitchControl* betaSwitch() const { return m_beta; }
    QLabel* betaLabel() const { return m_betaLabel; }
    // Shown while the chosen language writes dates and numbers otherwise
    // than the formats the program runs with.
    QLabel* languageNote() const { return m_languageNote; }

private:
    void updateValue(int id, const QVariant& value);
    void updateFlags(int id, int flags);
    void updateLanguageNote();

    PreferencesPropertyModel& m_model;
    QLabel* m_themeLabel = nullptr;
    QComboBox* m_theme = nullptr;
    // The theme the box showed as it was filled: only another one chosen
    // there is stored (a theme never chosen gives way to the desktop's
    // high contrast, which applying another preference must not end).
    QVariant m_shownTheme;
    QLabel* m_languageLabel = nullptr;
    QComboBox* m_language = nullptr;
    QLabel* m_languageNote = nullptr;
    QLabel* m_fadeTimeLabel = nullptr;
    NaturalTimeEditWidget* m_fadeTime = nullptr;
    QLabel* m_betaLabel = nullptr;
    SwitchControl* m_beta = nullptr;
};
