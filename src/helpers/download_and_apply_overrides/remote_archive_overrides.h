#pragma once

// Fetches the override database of one controller over the local network
// and applies it to the open project. Every attempt writes into an emptied
// file; a download that grows past MaxDownloadBytes is aborted.

#include "helpers/controller_download_model.h"
#include "helpers/download_and_apply_overrides/vrod_override_database_storage.h"

#include <QString>

#include <memory>

class CommandServices;
class UndoFramework;

class RemoteArchiveOverrides : public ControllerDownloadModel
{
    Q_OBJECT

public:
    static constexpr qint64 MaxDownloadBytes = 64ll << 20;

    RemoteArchiveOverrides(NodeController& nodes, UndoFramework& undo, const CommandServices& commands,
                           const QString& serialNumber, QObject* parent = nullptr);
    ~RemoteArchiveOverrides() override;

    // Loads and applies the downloaded database; true on success, when the
    // controller is also marked as applied.
    bool apply();
    // Reads the downloaded database without changing the project: what it
    // holds (VrodOverrideDatabaseStorage::heldLines), or false when it
    // cannot be read (applyFailureText says why).
    bool list();
    // The controller sent an empty database: it holds no overrides.
    bool holdsNone();
    // Why the last apply or list failed, in words.
    QString applyFailureText() const;
    // The error kind of a download result code.
    static int overridesErrorKind(int resultCode);

    VrodOverrideDatabaseStorage& storage() { return *m_storage; }

protected:
    int prepare() override;
    bool startTransfer() override;
    int errorKindOfResult(int resultCode) const override { return overridesErrorKind(resultCode); }
    int settle(int errorKind) override;
    QString writeErrorText() const override;
    QString writeErrorCause() const override { return m_writeCause; }
    qint64 maxBytes() const override { return MaxDownloadBytes; }

private:
    std::unique_ptr<VrodOverrideDatabaseStorage> m_storage;
    QString m_writeCause;
};
