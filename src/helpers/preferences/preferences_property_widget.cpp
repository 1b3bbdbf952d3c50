#include "helpers/preferences/preferences_property_widget.h"

#include "appengine/services/preferences_property_model.h"
#include "appengine/services/vesko_preferences.h"
#include "helpers/helper_page.h"
#include "pellin_core/language_formats.h"
#include "pellin_widgets/input/natural_time_edit_widget.h"
#include "style/switch_control.h"
#include "style/vesko_app_theme.h"

#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// The item whose data equals the value; none when no item's does.
void selectByData(QComboBox* box, const QVariant& value)
{
    const QSignalBlocker blocker(box);
    box->setCurrentIndex(value.isValid() ? box->findData(value.toString()) : -1);
}

} // namespace

PreferencesPropertyWidget::PreferencesPropertyWidget(PreferencesPropertyModel& model, QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent), m_model(model)
{
    setObjectName(QStringLiteral("preferencesWidget"));
    m_themeLabel = new QLabel(this);
    m_theme = new QComboBox(this);
    m_theme->setObjectName(QStringLiteral("themeBox"));
    m_theme->addItem(QString(), VeskoAppTheme::lightThemeName);
    m_theme->addItem(QString(), VeskoAppTheme::darkThemeName);
    m_theme->addItem(QString(), VeskoAppTheme::highContrastThemeName);
    m_languageLabel = new QLabel(this);
    m_language = new QComboBox(this);
    m_language->setObjectName(QStringLiteral("languageBox"));
    m_language->addItem(QString(), QString());
    // Language names are shown in their own language, untranslated.
    m_language->addItem(QStringLiteral("English (United Kingdom)"), QStringLiteral("en-GB"));
    m_language->addItem(QStringLiteral("English (United States)"), QStringLiteral("en-US"));
    m_languageNote = new QLabel(this);
    m_languageNote->setObjectName(QStringLiteral("languageFormatsNote"));
    m_languageNote->setWordWrap(true);
    m_languageNote->hide();
    m_fadeTimeLabel = new QLabel(this);
    m_fadeTime = new NaturalTimeEditWidget(this);
    m_fadeTime->setObjectName(QStringLiteral("fadeTimeField"));
    m_betaLabel = new QLabel(this);
    m_betaLabel->setWordWrap(true);
    m_beta = new SwitchControl(this);
    m_beta->setObjectName(QStringLiteral("betaSwitch"));
    m_beta->setCheckable(true);

    // Each caption names the field under it: Alt with its letter goes there.
    m_themeLabel->setBuddy(m_theme);
    m_languageLabel->setBuddy(m_language);
    m_fadeTimeLabel->setBuddy(m_fadeTime);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_themeLabel);
    layout->addWidget(m_theme);
    layout->addItem(HelperPage::createSpacer());
    layout->addWidget(m_languageLabel);
    layout->addWidget(m_language);
    layout->addWidget(m_languageNote);
    layout->addItem(HelperPage::createSpacer());
    layout->addWidget(m_fadeTimeLabel);
    layout->addWidget(m_fadeTime);
    layout->addItem(HelperPage::createSpacer());
    layout->addWidget(m_betaLabel);
    layout->addWidget(m_beta);
    layout->addStretch(1);
    setTabOrder(m_theme, m_language);
    setTabOrder(m_language, m_fadeTime);
    setTabOrder(m_fadeTime, m_beta);
    setFocusProxy(m_theme);
    connect(m_language, &QComboBox::currentIndexChanged, this, &PreferencesPropertyWidget::updateLanguageNote);
    retranslate();
    load();
}

void PreferencesPropertyWidget::updateLanguageNote()
{
    // The texts change at once; the fields already made keep the formats
    // the program started with, so a language that writes dates and numbers
    // otherwise says when its formats come.
    const bool chosen = m_language->currentIndex() >= 0;
    m_languageNote->setVisible(chosen && formatLocaleFor(m_language->currentData().toString()) != QLocale());
}

void PreferencesPropertyWidget::retranslate()
{
    m_themeLabel->setText(tr("Theme"));
    m_languageLabel->setText(tr("Language"));
    m_fadeTimeLabel->setText(tr("Default fade time for scenes"));
    m_betaLabel->setText(tr("Do you want to be notified about beta releases?"));
    m_language->setItemText(0, tr("Use system setting"));
    m_languageNote->setText(tr("Dates, times and numbers keep their present formats until the program is started "
                               "again; the texts change at once."));
    m_theme->setItemText(m_theme->findData(VeskoAppTheme::lightThemeName), tr("Light"));
    m_theme->setItemText(m_theme->findData(VeskoAppTheme::darkThemeName), tr("Dark"));
    m_theme->setItemText(m_theme->findData(VeskoAppTheme::highContrastThemeName), tr("High contrast"));
}

void PreferencesPropertyWidget::load()
{
    for (const int id : m_model.propertyIds()) {
        updateValue(id, m_model.value(id));
        updateFlags(id, m_model.flags(id));
    }
}

void PreferencesPropertyWidget::updateValue(int id, const QVariant& value)
{
    switch (id) {
    case VeskoPreferences::Theme:
        selectByData(m_theme, value);
        m_shownTheme = m_theme->currentData();
        break;
    case VeskoPreferences::Language:
        selectByData(m_language, value);
        updateLanguageNote();
        break;
    case VeskoPreferences::NotifyBetaReleases: {
        const QSignalBlocker blocker(m_beta);
        m_beta->setChecked(value.toBool());
        break;
    }
    case VeskoPreferences::DefaultFadeTime: {
        bool ok = false;
        const qlonglong time = value.toLongLong(&ok);
        if (ok && time >= 0 && time < NaturalTimeValidator::NoTime)
            m_fadeTime->setTime(millisecs(time));
        else
            m_fadeTime->clear();
        break;
    }
    default: break;
    }
}

void PreferencesPropertyWidget::updateFlags(int id, int flags)
{
    if (id != VeskoPreferences::NotifyBetaReleases)
        return;
    const bool shown = (flags & PreferencesPropertyModel::Visible) != 0;
    m_betaLabel->setVisible(shown);
    m_beta->setVisible(shown);
}

void PreferencesPropertyWidget::apply()
{
    if (m_theme->currentIndex() >= 0 && m_theme->currentData() != m_shownTheme)
        m_model.setValue(VeskoPreferences::Theme, m_theme->currentData());
    if (m_language->currentIndex() >= 0)
        m_model.setValue(VeskoPreferences::Language, m_language->currentData().toString());
    if (m_fadeTime->time() != NaturalTimeValidator::NoTime)
        m_model.setValue(VeskoPreferences::DefaultFadeTime, QVariant(qint64(m_fadeTime->time())));
    if (m_model.flags(VeskoPreferences::NotifyBetaReleases) & PreferencesPropertyModel::Visible)
        m_model.setValue(VeskoPreferences::NotifyBetaReleases, m_beta->isChecked());
}

bool PreferencesPropertyWidget::isEdited() const
{
    const auto differs = [this](int id, const QVariant& shown) { return shown != m_model.value(id); };
    if (m_theme->currentIndex() >= 0 && differs(VeskoPreferences::Theme, m_theme->currentData()))
        return true;
    if (m_language->currentIndex() >= 0 && differs(VeskoPreferences::Language, m_language->currentData().toString()))
        return true;
    if (m_fadeTime->time() != NaturalTimeValidator::NoTime
        && m_model.value(VeskoPreferences::DefaultFadeTime).toLongLong() != qint64(m_fadeTime->time()))
        return true;
    return (m_model.flags(VeskoPreferences::NotifyBetaReleases) & PreferencesPropertyModel::Visible)
           && m_model.value(VeskoPreferences::NotifyBetaReleases).toBool() != m_beta->isChecked();
}
