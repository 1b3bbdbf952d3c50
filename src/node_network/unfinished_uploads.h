#pragma once

// The project uploads that were started and are not known to have
// completed, per controller: an upload cut by a dropped session, a restarted
// controller or the program itself ending (killed, crashed) stays recorded
// until an upload to that controller succeeds, so that the program can say,
// when it meets the controller again, that the controller did not take the
// last upload and still runs what it ran before. Kept in the settings store
// when one is given (written at once: a killed program leaves it behind),
// in memory otherwise.

#include "model/output/node_key.h"

#include <QString>

#include <optional>
#include <set>

class VersionedSettings;

class UnfinishedUploads
{
public:
    static constexpr const char* UploadsKey = "Network/UnfinishedUploads";
    // Controllers recorded at most: a damaged store cannot grow the set.
    static constexpr std::size_t MaxRecorded = 64;

    explicit UnfinishedUploads(VersionedSettings* settings = nullptr);

    // A controller's key as the store keeps it ("7;K1234", the serial
    // percent-encoded) and back; none for a text that names no controller.
    static QString keyText(const NodeKey& key);
    static std::optional<NodeKey> keyOf(const QString& text);

    void started(const NodeKey& key);
    void completed(const NodeKey& key);
    bool isUnfinished(const NodeKey& key) const { return m_keys.count(key) != 0; }

private:
    void save();

    VersionedSettings* m_settings;
    std::set<NodeKey> m_keys;
};
