/*
 * Ties the project property pages together: it creates them, decides where each Finish and Cancel
 * leads, and works out whether anything would be lost. Profile and locale edits become undo
 * commands when their page is finished, while a certificate change waits in the shared editor
 * until canFinish applies it. The browse page is reached from the web interface page through the
 * editor's action and returns there, not to the menu. The page handlers do their own navigation
 * and return false.
 */
#include "helpers/project_properties/project_properties_helper.h"

#include "appengine/services/undo_framework.h"
#include "archive/typed_access.h"
#include "commands/set_property_command.h"
#include "helpers/helper_undo_manager.h"
#include "helpers/project_profile_properties_page.h"
#include "helpers/project_properties/browse_for_ssl_certificate_page.h"
#include "helpers/project_properties/project_locale_edit_page.h"
#include "helpers/project_properties/project_properties_menu_page.h"
#include "helpers/project_properties/web_interface_properties_editor.h"
#include "helpers/project_properties/web_interface_properties_page.h"
#include "model/core/project_profile.h"
#include "model/core/project_properties.h"
#include "property_models/project_profile_property_model.h"
#include "style/future_variant.h"

#include <QAction>

#include <memory>

ProjectPropertiesHelper::ProjectPropertiesHelper(const Sources& sources, QWidget* parent)
    : HelperWidget(std::make_unique<HelperUndoManager>(sources.undo), parent), m_undo(sources.undo)
{
    setObjectName(QStringLiteral("projectPropertiesHelper"));
    // Must exist before createPages, which hands references to it to two of the pages. The undo
    // framework is likewise held by reference and has to outlive the helper.
    m_certificate = new WebInterfacePropertiesEditor(sources.workingFolderPath, this);
    createPages(sources);
    // The editor owns the action but knows nothing of pages; the jump to the file browser is added
    // here.
    connect(m_certificate->action(WebInterfacePropertiesEditor::SetCertificateAction), &QAction::triggered, this,
            [this] { goToPage(BrowsePage); });
    retranslate();
    goToPage(MenuPage);
}

ProjectPropertiesHelper::~ProjectPropertiesHelper() = default;

void ProjectPropertiesHelper::createPages(const Sources& sources)
{
    m_menu = new ProjectPropertiesMenuPage(*this);
    // The menu has no Cancel button, only Finish, which it labels "Close".
    m_menu->setButtonMask(HelperNavigation::Finish);
    addPage(MenuPage, m_menu);
    connect(m_menu, &HelperMenuPage::activated, this, &ProjectPropertiesHelper::onMenuActivated);

    const HelperNavigationMask pageButtons = HelperNavigation::Finish | HelperNavigation::Cancel;
    m_profile = new ProjectProfilePropertyModel(this);
    m_profilePage = new ProjectProfilePropertiesPage(*this, *m_profile);
    m_profilePage->setButtonMask(pageButtons);
    m_profilePage->setFinishHandler([this] {
        commitProfile();
        goBackToPage(MenuPage);
        return false;
    });
    // Typing that Commit would keep is asked about before Cancel drops it,
    // as every helper asks before its edits are reverted.
    m_profilePage->setCancelHandler([this] {
        if (profileIsEdited() && !confirmDiscardChanges())
            return false;
        // The profile model is shared by the whole helper and hasEdits compares it on every page,
        // so dropped text has to be replaced with the committed profile. Otherwise it would still
        // count as an edit back on the menu.
        reloadProfile();
        goBackToPage(MenuPage);
        return false;
    });
    addPage(ProfilePage, m_profilePage);

    m_localePage = new ProjectLocaleEditPage(*this, sources.undo);
    m_localePage->setButtonMask(pageButtons);
    m_localePage->setFinishHandler([this] {
        m_localePage->commit();
        goBackToPage(MenuPage);
        return false;
    });
    // Nothing is reloaded on Cancel: the page refills its fields when it is next activated, and
    // hasEdits ignores them while another page is shown.
    m_localePage->setCancelHandler([this] {
        if (m_localePage->hasUncommittedEdits() && !confirmDiscardChanges())
            return false;
        goBackToPage(MenuPage);
        return false;
    });
    addPage(LocalePage, m_localePage);

    // The certificate change stays pending until the helper closes.
    m_webPage = new WebInterfacePropertiesPage(*this, *m_certificate);
    m_webPage->setButtonMask(pageButtons);
    m_webPage->setFinishHandler([this] {
        goBackToPage(MenuPage);
        return false;
    });
    // Drops the whole pending change, including one left from an earlier visit to this page that
    // was ended with Finish.
    m_webPage->setCancelHandler([this] {
        if (m_certificate->hasPendingChange() && !confirmDiscardChanges())
            return false;
        m_certificate->revert();
        goBackToPage(MenuPage);
        return false;
    });
    addPage(WebInterfacePage, m_webPage);

    m_browsePage = new BrowseForSslCertificatePage(sources.dialogs, *this, *m_certificate, sources.settings);
    m_browsePage->setButtonMask(pageButtons);
    // A refused file leaves the browser open, so another one can be chosen.
    m_browsePage->setFinishHandler([this] {
        if (m_browsePage->importChosen())
            goBackToPage(WebInterfacePage);
        return false;
    });
    // Leaves the editor alone: a path or removal that was already pending before browsing stays
    // pending.
    m_browsePage->setCancelHandler([this] {
        goBackToPage(WebInterfacePage);
        return false;
    });
    addPage(BrowsePage, m_browsePage);
}

void ProjectPropertiesHelper::retranslate()
{
    setWindowTitle(tr("Project Properties"));
    setTitle(tr("Project Properties"));
    // The text is set again on each language change, so it follows the language of the window
    // title.
    if (undoManager())
        undoManager()->text = tr("Project Properties");
    if (m_profilePage)
        m_profilePage->setFinishButtonText(tr("Commit"));
    HelperWidget::retranslate();
}

// Accepts the menu's enum type or anything that converts to a number. The option plus one is the
// page id, so WebInterface, 2, opens page 3, while 3, -1 or the text "abc" is ignored. The Option
// and Page enums must therefore keep the same order.
void ProjectPropertiesHelper::onMenuActivated(const QVariant& value)
{
    bool ok = value.metaType() == QMetaType::fromType<ProjectPropertiesMenuPage::Option>();
    const int option = ok ? int(value.value<ProjectPropertiesMenuPage::Option>()) : value.toInt(&ok);
    if (ok && option >= ProjectPropertiesMenuPage::Profile && option <= ProjectPropertiesMenuPage::WebInterface)
        goToPage(option + 1);
}

// Only the profile is loaded here; the locale page loads itself when activated, and the
// certificate editor looked at the disk when it was constructed.
bool ProjectPropertiesHelper::start()
{
    if (!Archive::findCommittedObject<ProjectProperties>(0))
        return false;
    reloadProfile();
    return true;
}

// Discards whatever was typed into the profile model. Without a project the model is left as it
// is.
void ProjectPropertiesHelper::reloadProfile()
{
    if (const auto properties = Archive::findCommittedObject<ProjectProperties>(0))
        m_profile->setProfile(properties->getProjectProfile());
}

ProjectProfile ProjectPropertiesHelper::editedProfile() const
{
    // Starts from an empty profile instead of the committed one, so a field added to
    // ProjectProfile has to be filled here too, or a commit would write its default value.
    ProjectProfile profile;
    profile.name = m_profile->value(ProjectProfilePropertyModel::Name).toString();
    profile.author = m_profile->value(ProjectProfilePropertyModel::Author).toString();
    profile.notes = m_profile->value(ProjectProfilePropertyModel::Notes).toString();
    return profile;
}

// False without a project, since there is nothing to compare with.
bool ProjectPropertiesHelper::profileIsEdited() const
{
    const auto properties = Archive::findCommittedObject<ProjectProperties>(0);
    return properties && editedProfile() != properties->getProjectProfile();
}

bool ProjectPropertiesHelper::commitProfile()
{
    const ProjectProfile profile = editedProfile();
    using Command = SetPropertyCommand<ProjectProperties, ProjectProfile, const ProjectProfile&>;
    std::unique_ptr<Command> command = std::make_unique<Command>(
        0u, profile, &ProjectProperties::getProjectProfile, tr("Set Project Profile"),
        &ProjectProperties::setProjectProfile, &getArrayIdForType<ProjectProperties>, false, -1);
    return m_undo.push(command);
}

bool ProjectPropertiesHelper::hasEdits() const
{
    // The pages' working copies: typing Commit would keep, a certificate
    // change Close would apply. The locale page's fields are loaded as it
    // shows: only the shown page's are an edit.
    const bool localeEdited = m_localePage && getCurrentPage() == m_localePage && m_localePage->hasUncommittedEdits();
    // A pending certificate counts on every page, because it can still be applied or dropped after
    // its own page was left.
    return HelperWidget::hasEdits() || profileIsEdited() || localeEdited || m_certificate->hasPendingChange();
}

bool ProjectPropertiesHelper::canFinish()
{
    // An empty optional means success, also when nothing was pending. After a failure the change
    // is still pending, so closing again makes another attempt.
    if (const std::optional<QString> problem = m_certificate->apply()) {
        tell(tr("The certificate could not be changed"), *problem);
        return false;
    }
    return true;
}

void ProjectPropertiesHelper::tell(const QString& title, const QString& text)
{
    // Ownership of the answer moves to the helper, which bounds its lifetime if no answer ever
    // comes; otherwise it deletes itself once answered.
    if (FutureVariant* answer = showMessageAsync(title, text, tr("OK"))) {
        answer->setParent(this);
        connect(answer, &FutureVariant::variantReady, answer, &QObject::deleteLater);
    }
}
