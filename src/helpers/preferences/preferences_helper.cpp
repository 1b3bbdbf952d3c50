#include "helpers/preferences/preferences_helper.h"

#include "appengine/services/vesko_preferences.h"
#include "helpers/helper_undo_manager.h"
#include "helpers/preferences/preferences_page.h"
#include "helpers/preferences/preferences_property_widget.h"

#include <memory>

namespace {

std::unique_ptr<HelperUndoManager> preferencesUndo(UndoFramework* undo)
{
    return undo ? std::make_unique<HelperUndoManager>(*undo) : nullptr;
}

} // namespace

PreferencesHelper::PreferencesHelper(VeskoPreferences& preferences, QWidget* parent, UndoFramework* undo)
    : HelperWidget(preferencesUndo(undo), parent)
{
    setObjectName(QStringLiteral("preferencesHelper"));
    buildPage(preferences);
    retranslate();
    goToPage(SettingsPage);
}

void PreferencesHelper::buildPage(VeskoPreferences& preferences)
{
    m_widget = new PreferencesPropertyWidget(preferences.propertyModel());
    auto* page = new PreferencesPage(*this, m_widget);
    page->setButtonMask(HelperNavigation::Finish | HelperNavigation::Cancel);
    page->setFinishHandler([this] {
        m_widget->apply();
        return true;
    });
    addPage(SettingsPage, page);
}

void PreferencesHelper::retranslate()
{
    setWindowTitle(tr("Preferences"));
    setTitle(tr("Preferences"));
    if (undoManager())
        undoManager()->text = tr("Preferences");
    HelperWidget::retranslate();
}

bool PreferencesHelper::canCancel()
{
    if (m_widget && m_widget->isEdited() && !confirmDiscardChanges())
        return false;
    return HelperWidget::canCancel();
}
