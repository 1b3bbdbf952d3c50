#pragma once

// The credentials per controller, keyed by the controller's node key.

#include "archive/object_base.h"
#include "model/media_playback/credentials.h"
#include "model/media_playback/wyx_project.h"
#include "model/output/node_key.h"

#include <QString>

#include <map>

namespace Wyx {

class PasswordStore : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(381)

    // The user name of the older form, which held one password per controller.
    static inline const QString LegacyUserName = QStringLiteral("admin");

    // Archives up to 366 hold one password per controller, which becomes
    // the credentials of the user "admin".
    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    void setCredentials(const NodeKey& key, const Credentials& credentials) { m_entries[key] = credentials; }
    // Two empty texts when the key has none.
    Credentials credentials(const NodeKey& key) const;

    const std::map<NodeKey, Credentials>& getEntries() const { return m_entries; }

private:
    std::map<NodeKey, Credentials> m_entries;
};

} // namespace Wyx
