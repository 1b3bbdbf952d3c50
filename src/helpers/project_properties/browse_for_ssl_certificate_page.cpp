/*
 * Turns the user's choice of a PEM file into the certificate editor's pending path. On activation
 * the page picks a starting place, and on Import it has the editor class examine the chosen file
 * before anything is stored. It shares the editor with the web interface page, so a path set here
 * is what that page's buttons then reflect.
 */
#include "helpers/project_properties/browse_for_ssl_certificate_page.h"

#include "helpers/project_properties/web_interface_properties_editor.h"
#include "pellin_core/settings/versioned_settings.h"
#include "style/future_variant.h"

#include <QStandardPaths>

const char* const BrowseForSslCertificatePage::settingsKey = "File/LastSslCertificate";

BrowseForSslCertificatePage::BrowseForSslCertificatePage(DialogService& dialogs, HelperWidget& helper,
                                                         WebInterfacePropertiesEditor& editor,
                                                         VersionedSettings& settings)
    : HelperFileBrowserPage(dialogs, helper)
    , m_editor(editor)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("browseForSslCertificatePage"));
    setMode(0);
    retranslate();
}

void BrowseForSslCertificatePage::retranslate()
{
    setTitle(tr("Select a certificate"));
    setDialogTitle(tr("Select a certificate"));
    setNameFilters({tr("Certificate files (*.pem)")});
    setFinishButtonText(tr("Import"));
}

void BrowseForSslCertificatePage::onActivated()
{
    // A pending removal reads as an empty string, just like no pending change, so both fall
    // through to the remembered file and then to the documents folder.
    const QString pending = m_editor.value(WebInterfacePropertiesEditor::PendingPath).toString();
    if (!pending.isEmpty()) {
        setPath(pending);
        return;
    }
    QString start = m_settings.value(QString::fromLatin1(settingsKey)).toString();
    if (start.isEmpty()) {
        const QStringList documents = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation);
        start = documents.isEmpty() ? QString() : documents.first();
    }
    setDefaultPath(start);
}

bool BrowseForSslCertificatePage::importChosen()
{
    const QString chosen = path();
    if (const QString problem = WebInterfacePropertiesEditor::importProblem(chosen); !problem.isEmpty()) {
        // The returned object may be null. Parented to the page, it goes away with the page at the
        // latest, or as soon as the answer arrives.
        if (FutureVariant* answer = showMessageAsync(tr("This certificate cannot be used"), problem, tr("OK"))) {
            answer->setParent(this);
            connect(answer, &FutureVariant::variantReady, answer, &QObject::deleteLater);
        }
        return false;
    }
    m_editor.setValue(WebInterfacePropertiesEditor::PendingPath, chosen);
    m_settings.setValue(QString::fromLatin1(settingsKey), chosen);
    return true;
}
