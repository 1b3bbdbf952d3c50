// The custom web-server certificate of a project, edited in memory and
// applied to a real working folder: the actions' texts follow the pending
// state, nothing is written before apply, a removal keeps the folder, a new
// certificate replaces the installed one owner-only, and every apply that
// completes marks the project modified. Files that cannot be a certificate
// (not PEM, no certificate, no or another private key, too large, missing)
// are refused before anything is copied, and nothing is ever written
// without a working folder.

#include "appengine/services/installation_certificate.h"
#include "appengine/services/pem_certificate.h"
#include "helpers/project_properties/web_interface_properties_editor.h"
#include "pellin_widgets/app/set_project_modified_event.h"
#include "support/temp_dir.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace WebInterfaceCertificateTestFile {

// Counts the modification events posted to the application.
class ModifiedEvents : public QObject
{
public:
    ModifiedEvents()
    {
        // Events posted before (by an earlier test) are not counted.
        QCoreApplication::processEvents();
        QCoreApplication::instance()->installEventFilter(this);
    }
    int count()
    {
        QCoreApplication::processEvents();
        return m_count;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == QCoreApplication::instance() && event->type() == SetProjectModifiedEvent::type())
            ++m_count;
        return false;
    }

private:
    int m_count = 0;
};

// Readable and writable by the owner, by no one else.
bool ownerOnly(const QString& path)
{
    const QFileDevice::Permissions permissions = QFile::permissions(path);
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                            | QFileDevice::ReadOther | QFileDevice::WriteOther
                                            | QFileDevice::ExeOther;
    return (permissions & others) == 0 && permissions.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool write(const QString& path, const QByteArray& data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

class WebInterfaceCertificate : public ::testing::Test
{
protected:
    void SetUp() override
    {
        project = files.file(QStringLiteral("project"));
        ASSERT_TRUE(QDir().mkpath(project));
        first = files.file(QStringLiteral("first.pem"));
        second = files.file(QStringLiteral("second.pem"));
        ASSERT_TRUE(InstallationCertificate::create(first, QStringLiteral("first.example")));
        ASSERT_TRUE(InstallationCertificate::create(second, QStringLiteral("second.example")));
    }
    QString installed() const { return project + QStringLiteral("/custom_certificate/certificate.pem"); }
    static QString actionText(const WebInterfacePropertiesEditor& editor, int index)
    {
        return editor.action(index)->text();
    }
    static bool clearShown(const WebInterfacePropertiesEditor& editor)
    {
        return editor.action(WebInterfacePropertiesEditor::ClearCertificateAction)->isVisible();
    }
    // The certificate and the key of a file made by InstallationCertificate.
    static QByteArray part(const QString& path, bool key)
    {
        const QByteArray pem = readAll(path);
        const qsizetype split = pem.indexOf("-----BEGIN PRIVATE KEY-----");
        return key ? pem.mid(split) : pem.left(split);
    }

    TestSupport::TempDir files;
    QString project;
    QString first;
    QString second;
};

TEST_F(WebInterfaceCertificate, ImportIsPendingUntilApplyWhichInstallsOwnerOnlyAndReplaces)
{
    ModifiedEvents modified;
    WebInterfacePropertiesEditor editor(project);
    EXPECT_FALSE(editor.isInstalled());
    EXPECT_EQ(actionText(editor, 0), "Set certificate");
    EXPECT_FALSE(clearShown(editor));
    EXPECT_FALSE(editor.value(0).isValid());
    EXPECT_TRUE(editor.propertyIds().empty());
    EXPECT_EQ(editor.action(2), nullptr);

    ASSERT_TRUE(editor.setValue(0, first));
    EXPECT_EQ(editor.value(0).toString(), first);
    EXPECT_EQ(actionText(editor, 0), "Edit certificate");
    EXPECT_TRUE(clearShown(editor));
    EXPECT_FALSE(QFileInfo::exists(installed()));
    EXPECT_FALSE(editor.setValue(1, first));

    EXPECT_EQ(editor.apply(), std::nullopt);
    EXPECT_EQ(readAll(installed()), readAll(first));
    EXPECT_TRUE(ownerOnly(installed()));
    EXPECT_TRUE(editor.isInstalled());
    EXPECT_FALSE(editor.hasPendingChange());
    EXPECT_EQ(modified.count(), 1);

    // Another file takes the installed one's place.
    editor.setValue(0, second);
    EXPECT_EQ(editor.apply(), std::nullopt);
    EXPECT_EQ(readAll(installed()), readAll(second));
    EXPECT_EQ(modified.count(), 2);
    // Nothing pending: apply succeeds and changes nothing.
    EXPECT_EQ(editor.apply(), std::nullopt);
    EXPECT_EQ(modified.count(), 2);
}

TEST_F(WebInterfaceCertificate, ClearThenRevertKeepsAndClearThenApplyRemovesTheFileOnly)
{
    ASSERT_TRUE(QDir().mkpath(project + QStringLiteral("/custom_certificate")));
    ASSERT_TRUE(QFile::copy(first, installed()));
    ModifiedEvents modified;
    WebInterfacePropertiesEditor editor(project);
    EXPECT_TRUE(editor.isInstalled());
    EXPECT_EQ(actionText(editor, 0), "Edit certificate");
    EXPECT_TRUE(clearShown(editor));

    editor.action(WebInterfacePropertiesEditor::ClearCertificateAction)->trigger();
    EXPECT_EQ(actionText(editor, 0), "Set certificate");
    EXPECT_FALSE(clearShown(editor));
    EXPECT_EQ(editor.value(0), QVariant(QString()));
    editor.revert();
    EXPECT_TRUE(QFileInfo::exists(installed()));
    EXPECT_TRUE(clearShown(editor));
    EXPECT_EQ(modified.count(), 0);

    editor.clearCertificate();
    EXPECT_EQ(editor.apply(), std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(installed()));
    EXPECT_TRUE(QFileInfo(project + QStringLiteral("/custom_certificate")).isDir());
    EXPECT_FALSE(editor.isInstalled());
    EXPECT_EQ(modified.count(), 1);
    // With nothing installed or pending, clear does nothing.
    editor.clearCertificate();
    EXPECT_FALSE(editor.hasPendingChange());
}

TEST_F(WebInterfaceCertificate, ImportThenClearBeforeApplyCopiesNothingAndRemovesTheInstalledOne)
{
    {
        WebInterfacePropertiesEditor editor(project);
        editor.setValue(0, first);
        editor.clearCertificate();
        EXPECT_FALSE(editor.hasCertificate());
        EXPECT_EQ(editor.apply(), std::nullopt);
        EXPECT_FALSE(QFileInfo::exists(installed()));
    }
    ASSERT_TRUE(QDir().mkpath(project + QStringLiteral("/custom_certificate")));
    ASSERT_TRUE(QFile::copy(first, installed()));
    WebInterfacePropertiesEditor editor(project);
    editor.setValue(0, second);
    editor.clearCertificate();
    EXPECT_EQ(editor.apply(), std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(installed()));
}

struct BadFile
{
    const char* name;
    std::function<QByteArray(const QString& first, const QString& second)> content;
};

TEST_F(WebInterfaceCertificate, FilesThatCannotBeACertificateAreRefusedBeforeAnythingIsCopied)
{
    const BadFile cases[] = {
        {"not PEM", [](const QString&, const QString&) { return QByteArray("just some text\n"); }},
        {"no certificate", [](const QString& a, const QString&) { return part(a, true); }},
        {"no private key", [](const QString& a, const QString&) { return part(a, false); }},
        {"another key", [](const QString& a, const QString& b) { return part(a, false) + part(b, true); }},
        {"larger than 64 KiB",
         [](const QString& a, const QString&) {
             return readAll(a) + QByteArray(PemCertificate::MaximumSize, '#');
         }},
    };
    ModifiedEvents modified;
    for (const BadFile& bad : cases) {
        const QString path = files.file(QString::fromLatin1(bad.name) + QStringLiteral(".pem"));
        ASSERT_TRUE(write(path, bad.content(first, second))) << bad.name;
        EXPECT_FALSE(WebInterfacePropertiesEditor::importProblem(path).isEmpty()) << bad.name;
        // Even when it became pending, apply examines it again.
        WebInterfacePropertiesEditor editor(project);
        editor.setValue(0, path);
        EXPECT_TRUE(editor.apply().has_value()) << bad.name;
        EXPECT_TRUE(editor.hasPendingChange()) << bad.name;
        EXPECT_FALSE(QFileInfo::exists(installed())) << bad.name;
    }
    EXPECT_FALSE(WebInterfacePropertiesEditor::importProblem(files.file(QStringLiteral("missing.pem"))).isEmpty());
    EXPECT_TRUE(WebInterfacePropertiesEditor::importProblem(first).isEmpty());
    EXPECT_EQ(PemCertificate::check(readAll(first)), PemCertificate::Verdict::Usable);
    EXPECT_EQ(PemCertificate::check(part(first, false) + part(second, true)), PemCertificate::Verdict::KeyMismatch);
    EXPECT_EQ(modified.count(), 0);
}

TEST_F(WebInterfaceCertificate, WithoutAProjectOrAFolderNothingIsWrittenAndTheChangeStaysPending)
{
    ModifiedEvents modified;
    WebInterfacePropertiesEditor none{QString()};
    EXPECT_FALSE(none.hasProject());
    none.setValue(0, first);
    EXPECT_TRUE(none.apply().has_value());
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/custom_certificate")));

    // The certificate folder's place is taken by a file: it cannot be made.
    ASSERT_TRUE(write(project + QStringLiteral("/custom_certificate"), "in the way"));
    WebInterfacePropertiesEditor blocked(project);
    blocked.setValue(0, first);
    EXPECT_TRUE(blocked.apply().has_value());
    EXPECT_TRUE(blocked.hasPendingChange());
    EXPECT_FALSE(blocked.isInstalled());
    EXPECT_EQ(modified.count(), 0);
}

} // namespace WebInterfaceCertificateTestFile
