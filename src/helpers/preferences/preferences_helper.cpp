#include "helpers/preferences/preferences_helper.h"

#include "appengine/services/preferences_property_model.h"
#include "appengine/services/vesko_preferences.h"
#include "helpers/helper_page.h"
#include "helpers/helper_undo_manager.h"
#include "style/vesko_app_theme.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>

#include <memory>

namespace {

std::unique_ptr<HelperUndoManager> preferencesUndo(UndoFramework* undo)
{
    return undo ? std::make_unique<HelperUndoManager>(*undo) : nullptr;
}

} // namespace

PreferencesHelper::PreferencesHelper(VeskoPreferences& preferences, QWidget* parent, UndoFramework* undo)
    : HelperWidget(preferencesUndo(undo), parent), m_model(preferences.propertyModel())
{
    setObjectName(QStringLiteral("preferencesHelper"));
    setWindowTitle(tr("Preferences"));
    setTitle(tr("Preferences"));
    if (undoManager())
        undoManager()->text = tr("Preferences");
    buildPage();
    goToPage(SettingsPage);
}

void PreferencesHelper::buildPage()
{
    auto* page = new HelperPage(*this);
    page->setButtonMask(HelperNavigation::Finish | HelperNavigation::Cancel);
    page->setFinishHandler([this] { return apply(); });
    m_theme = new QComboBox(page);
    m_theme->addItem(tr("Dark"), VeskoAppTheme::darkThemeName);
    m_theme->addItem(tr("Light"), VeskoAppTheme::lightThemeName);
    m_theme->setCurrentIndex(
        std::max(0, m_theme->findData(m_model.value(VeskoPreferences::Theme).toString())));

    m_language = new QLineEdit(page);
    m_language->setPlaceholderText(tr("System language"));
    m_language->setText(m_model.value(VeskoPreferences::Language).toString());

    m_beta = new QCheckBox(tr("Notify me about beta releases"), page);
    m_beta->setChecked(m_model.value(VeskoPreferences::NotifyBetaReleases).toBool());
    m_beta->setVisible(m_model.flags(VeskoPreferences::NotifyBetaReleases) & PreferencesPropertyModel::Visible);

    m_fadeTime = new QSpinBox(page);
    m_fadeTime->setRange(0, 24 * 60 * 60 * 1000);
    m_fadeTime->setSingleStep(100);
    m_fadeTime->setSuffix(QStringLiteral(" ms"));
    m_fadeTime->setValue(static_cast<int>(m_model.value(VeskoPreferences::DefaultFadeTime).toLongLong()));

    auto* form = new QFormLayout(page);
    form->addRow(tr("Theme"), m_theme);
    form->addRow(tr("Language"), m_language);
    form->addRow(tr("Default scene fade time"), m_fadeTime);
    form->addRow(QString(), m_beta);
    addPage(SettingsPage, page);
}

bool PreferencesHelper::apply()
{
    m_model.setValue(VeskoPreferences::Theme, m_theme->currentData());
    // Stored as typed: "en-GB" and "en_GB" name the same catalogue.
    m_model.setValue(VeskoPreferences::Language, m_language->text().trimmed());
    m_model.setValue(VeskoPreferences::DefaultFadeTime, QVariant(qint64(m_fadeTime->value())));
    if (m_model.flags(VeskoPreferences::NotifyBetaReleases) & PreferencesPropertyModel::Visible)
        m_model.setValue(VeskoPreferences::NotifyBetaReleases, m_beta->isChecked());
    return true;
}
