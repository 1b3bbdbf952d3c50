#pragma once

// The project each controller last took whole from this computer: its
// identity, its name and when the upload completed, so that the next upload
// to that controller can say what it replaces. Kept in the settings store
// when one is given (written at once), in memory otherwise; at most
// MaxRecorded controllers, the one uploaded to longest ago forgotten first.
// Entries read back from a damaged store are dropped, names cut to
// MaxNameLength.

#include "model/output/node_key.h"

#include <QDateTime>
#include <QString>
#include <QUuid>

#include <map>
#include <optional>

class VersionedSettings;

class CompletedUploads
{
public:
    static constexpr const char* UploadsKey = "Network/CompletedUploads";
    static constexpr std::size_t MaxRecorded = 64;
    static constexpr qsizetype MaxNameLength = 256;

    struct Upload
    {
        QUuid project;
        QString name;
        // UTC.
        QDateTime completed;
        // Another computer held the controller's session after this upload:
        // it may have uploaded since, and the controller does not say who
        // uploaded what it runs.
        bool otherComputerSince = false;

        bool operator==(const Upload&) const = default;
    };

    explicit CompletedUploads(VersionedSettings* settings = nullptr);

    void record(const NodeKey& key, Upload upload);
    std::optional<Upload> lastOf(const NodeKey& key) const;
    // Another computer held the controller's session: this computer's last
    // upload to it is no longer known to be what it runs.
    void otherComputerConnected(const NodeKey& key);

private:
    void save();

    VersionedSettings* m_settings;
    std::map<NodeKey, Upload> m_uploads;
};
