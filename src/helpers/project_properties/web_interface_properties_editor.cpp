/*
 * Keeps a certificate change in memory until apply carries it out on disk. The optional pending
 * path has three states: unset for no change, empty for a removal, and otherwise the file to
 * import. Setters and clearCertificate only alter that state and refresh the two actions; apply
 * then removes the installed file or has install check and copy the new one. The installed flag is
 * a cached look at the disk, taken at construction and on revert and updated by a successful
 * apply.
 */
#include "helpers/project_properties/web_interface_properties_editor.h"

#include "appengine/services/pem_certificate.h"
#include "pellin_core/io/save_file_commit.h"
#include "pellin_widgets/app/set_project_modified_event.h"
#include "style/action_text.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {

// The certificate file also holds its private key, hence no access for group or others.
constexpr QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// An empty text means the file is usable; importProblem and install both rely on that.
QString verdictText(PemCertificate::Verdict verdict)
{
    using V = PemCertificate::Verdict;
    // A free function has no tr(), so the class name is given as context to keep these texts with
    // the rest of the class's translations.
    const char* const context = "WebInterfacePropertiesEditor";
    switch (verdict) {
    case V::Usable: return {};
    case V::Unreadable: return QCoreApplication::translate(context, "The file cannot be read.");
    case V::TooLarge: return QCoreApplication::translate(context, "The file is larger than 64 KiB.");
    case V::NotPem: return QCoreApplication::translate(context, "The file is not a PEM certificate file.");
    case V::NoCertificate: return QCoreApplication::translate(context, "The file holds no certificate.");
    case V::NoPrivateKey:
        return QCoreApplication::translate(context, "The file holds no private key for the certificate.");
    case V::KeyMismatch:
        return QCoreApplication::translate(context, "The private key in the file does not belong to the certificate.");
    }
    return {};
}

} // namespace

WebInterfacePropertiesEditor::WebInterfacePropertiesEditor(const QString& workingFolderPath, QObject* parent)
    : AbstractPropertyModel(parent)
{
    // For a folder "/work/p" the file is "/work/p/custom_certificate/certificate.pem". With an
    // empty path both members stay empty, and that is what hasProject tests.
    if (!workingFolderPath.isEmpty()) {
        m_folder = workingFolderPath + QStringLiteral("/custom_certificate/");
        m_file = m_folder + QStringLiteral("certificate.pem");
    }
    m_setAction = new QAction(this);
    m_setAction->setObjectName(QStringLiteral("setCertificateAction"));
    m_clearAction = new QAction(this);
    m_clearAction->setObjectName(QStringLiteral("clearCertificateAction"));
    connect(m_clearAction, &QAction::triggered, this, &WebInterfacePropertiesEditor::clearCertificate);
    m_installed = hasProject() && QFile::exists(m_file);
    updateActions();
    retranslate();
}

WebInterfacePropertiesEditor::~WebInterfacePropertiesEditor() = default;

QVariant WebInterfacePropertiesEditor::value(unsigned propertyId) const
{
    if (propertyId == PendingPath && m_pending)
        return *m_pending;
    return {};
}

bool WebInterfacePropertiesEditor::setValue(unsigned propertyId, const QVariant& value)
{
    if (propertyId != PendingPath)
        return false;
    // Even an empty text sets the optional, which is what makes it a pending removal. The path is
    // not examined here; callers use importProblem first, and install checks again.
    m_pending = value.toString();
    updateActions();
    return true;
}

QAction* WebInterfacePropertiesEditor::action(int index) const
{
    switch (index) {
    case SetCertificateAction: return m_setAction;
    case ClearCertificateAction: return m_clearAction;
    default: return nullptr;
    }
}

void WebInterfacePropertiesEditor::retranslate()
{
    setActionText(m_clearAction, tr("Clear certificate"), tr("Remove the custom SSL certificate"));
    updateActions();
}

bool WebInterfacePropertiesEditor::hasCertificate() const
{
    // With a certificate installed and a removal pending this is false, so the actions already
    // show the state that apply would bring about.
    return m_pending ? !m_pending->isEmpty() : m_installed;
}

void WebInterfacePropertiesEditor::updateActions()
{
    const bool has = hasCertificate();
    m_clearAction->setVisible(has);
    setActionText(m_setAction, has ? tr("Edit certificate") : tr("Set certificate"),
                  tr("Import a custom SSL certificate"));
}

QString WebInterfacePropertiesEditor::importProblem(const QString& path)
{
    return verdictText(PemCertificate::checkFile(path));
}

// A pending path turns into a pending removal instead of being unset, because unsetting it would
// bring the installed certificate back into view. With nothing pending and nothing installed there
// is nothing to do.
void WebInterfacePropertiesEditor::clearCertificate()
{
    if (m_pending)
        m_pending->clear();
    else if (m_installed)
        m_pending = QString();
    updateActions();
}

// Each failure returns before any member changes, which is what keeps the change pending for
// another try.
std::optional<QString> WebInterfacePropertiesEditor::apply()
{
    if (!m_pending)
        return std::nullopt;
    if (!hasProject())
        return tr("No project is open.");
    if (m_pending->isEmpty()) {
        // A file that is already gone counts as removed.
        if (QFile::exists(m_file) && !QFile::remove(m_file))
            return tr("The installed certificate cannot be removed.");
    } else if (std::optional<QString> problem = install(*m_pending)) {
        return problem;
    }
    // Has to come before the reset, as it reads the pending path.
    m_installed = !m_pending->isEmpty();
    m_pending.reset();
    updateActions();
    // The event queue takes ownership of the event, so it must be allocated with new.
    QCoreApplication::postEvent(QCoreApplication::instance(), new SetProjectModifiedEvent);
    return std::nullopt;
}

std::optional<QString> WebInterfacePropertiesEditor::install(const QString& path)
{
    // Examined again: the file may have changed since it was chosen.
    QByteArray pem;
    // The bytes written below are the ones this check returned, not a second read of the file, so
    // they cannot differ from what was examined.
    if (const QString problem = verdictText(PemCertificate::checkFile(path, &pem)); !problem.isEmpty())
        return problem;
    if (!QDir().mkpath(m_folder))
        return tr("The certificate folder cannot be created.");
    // A temporary file beside the old one, renamed over it only when whole.
    QSaveFile file(m_file);
    if (!file.open(QIODevice::WriteOnly))
        return tr("The certificate cannot be written.");
    // Set before the contents go in rather than after, as they include the private key.
    file.setPermissions(OwnerOnly);
    // A short or failed write must not be committed; discarding leaves the old file in place.
    if (file.write(pem) != pem.size()) {
        SaveFileCommit::discard(file);
        return tr("The certificate cannot be written.");
    }
    QString reason;
    if (!SaveFileCommit::commit(file, &reason))
        return tr("The certificate cannot be written: %1").arg(reason);
    if (!QFile::setPermissions(m_file, OwnerOnly))
        return tr("The certificate cannot be written.");
    return std::nullopt;
}

void WebInterfacePropertiesEditor::revert()
{
    // Looks at the disk again instead of trusting the cached flag.
    m_installed = hasProject() && QFile::exists(m_file);
    m_pending.reset();
    updateActions();
}
