#include "helpers/preferences/preferences_helper.h"

#include "appengine/services/preferences_property_model.h"
#include "appengine/services/vesko_preferences.h"
#include "style/vesko_app_theme.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

PreferencesHelper::PreferencesHelper(VeskoPreferences& preferences, QWidget* parent)
    : QDialog(parent), m_model(preferences.propertyModel())
{
    setWindowTitle(tr("Preferences"));
    m_theme = new QComboBox(this);
    m_theme->addItem(tr("Dark"), VeskoAppTheme::darkThemeName);
    m_theme->addItem(tr("Light"), VeskoAppTheme::lightThemeName);
    m_theme->setCurrentIndex(
        std::max(0, m_theme->findData(m_model.value(VeskoPreferences::Theme).toString())));

    m_language = new QLineEdit(this);
    m_language->setPlaceholderText(tr("System language"));
    m_language->setText(m_model.value(VeskoPreferences::Language).toString());

    m_beta = new QCheckBox(tr("Notify me about beta releases"), this);
    m_beta->setChecked(m_model.value(VeskoPreferences::NotifyBetaReleases).toBool());
    m_beta->setVisible(m_model.flags(VeskoPreferences::NotifyBetaReleases) & PreferencesPropertyModel::Visible);

    m_fadeTime = new QSpinBox(this);
    m_fadeTime->setRange(0, 24 * 60 * 60 * 1000);
    m_fadeTime->setSingleStep(100);
    m_fadeTime->setSuffix(QStringLiteral(" ms"));
    m_fadeTime->setValue(static_cast<int>(m_model.value(VeskoPreferences::DefaultFadeTime).toLongLong()));

    auto* form = new QFormLayout;
    form->addRow(tr("Theme"), m_theme);
    form->addRow(tr("Language"), m_language);
    form->addRow(tr("Default scene fade time"), m_fadeTime);
    form->addRow(QString(), m_beta);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &PreferencesHelper::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &PreferencesHelper::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void PreferencesHelper::accept()
{
    m_model.setValue(VeskoPreferences::Theme, m_theme->currentData());
    // Stored as typed: "en-GB" and "en_GB" name the same catalogue.
    m_model.setValue(VeskoPreferences::Language, m_language->text().trimmed());
    m_model.setValue(VeskoPreferences::DefaultFadeTime, QVariant(qint64(m_fadeTime->value())));
    if (m_model.flags(VeskoPreferences::NotifyBetaReleases) & PreferencesPropertyModel::Visible)
        m_model.setValue(VeskoPreferences::NotifyBetaReleases, m_beta->isChecked());
    QDialog::accept();
}
