#pragma once

// The custom SSL certificate of the controllers' web server: a PEM file in
// the open project's working folder ("custom_certificate/certificate.pem"),
// packed into the project file when it is saved. A new certificate or its
// removal stays pending until apply, which copies or removes the file and
// marks the project modified; revert drops it. Action 0 sets or edits the
// certificate, action 1 clears it (shown only while there is one).
//
// The file is examined before anything is copied (PEM, a certificate, its
// private key, at most 64 KiB) and written owner-only in place of the old
// one through a temporary file in the same folder, so a failed copy keeps
// the installed certificate. Its contents are never logged. Without an open
// project (no working folder) nothing is ever written.

#include "pellin_widgets/property/abstract_property_model.h"

#include <QString>

#include <optional>

class QAction;

class WebInterfacePropertiesEditor : public AbstractPropertyModel
{
    Q_OBJECT

public:
    enum Property : unsigned { PendingPath = 0 };
    enum ActionIndex : int { SetCertificateAction = 0, ClearCertificateAction = 1 };

    // workingFolderPath: the open project's working folder; empty without one.
    explicit WebInterfacePropertiesEditor(const QString& workingFolderPath, QObject* parent = nullptr);
    ~WebInterfacePropertiesEditor() override;

    // Id 0: the pending path (empty for a pending removal) while a change is
    // pending; otherwise invalid.
    QVariant value(unsigned propertyId) const override;
    // Id 0 makes the text the pending path; an empty text a pending removal.
    bool setValue(unsigned propertyId, const QVariant& value) override;
    std::vector<unsigned> propertyIds() const override { return {}; }
    QAction* action(int index) const override;
    void retranslate() override;

    // The pending state when a change is pending, else whether one is installed.
    bool hasCertificate() const;
    bool isInstalled() const { return m_installed; }
    bool hasPendingChange() const { return m_pending.has_value(); }
    bool hasProject() const { return !m_folder.isEmpty(); }
    QString certificateFolder() const { return m_folder; }
    QString certificateFile() const { return m_file; }

    // Why the file cannot become the certificate; empty when it can.
    static QString importProblem(const QString& path);

    // Commits the pending change; nothing pending is success. On failure
    // returns what went wrong and keeps the change pending.
    std::optional<QString> apply();
    void revert();
    void clearCertificate();

private:
    std::optional<QString> install(const QString& path);
    void updateActions();

    QString m_folder;
    QString m_file;
    bool m_installed = false;
    std::optional<QString> m_pending;
    QAction* m_setAction = nullptr;
    QAction* m_clearAction = nullptr;
};
