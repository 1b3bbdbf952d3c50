#pragma once

// A trigger, condition or action type that a module offers.

#include "archive/record_code.h"
#include "model/interfaces/io_m_property_template.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

class IoMTriggerConditionActionTemplate
{
public:
    ARCHIVE_RECORD_CODE(IoMTriggerConditionActionTemplate, 279)

    enum Type : std::uint8_t {
        Trigger = 0,
        Condition = 1,
        Action = 2,
        None = 255,
    };

    const QString& getIcon() const { return m_icon; }
    // Refuses (and returns false for) a path that leaves the module's folder.
    bool setIcon(const QString& path);

    // The rate limit is not stored: a loaded template has none.
    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const IoMTriggerConditionActionTemplate&) const = default;

    QString name;
    QStringList aka;
    IoMPropertyTemplates properties;
    std::uint8_t type = None;
    bool rateLimit = false;

private:
    QString m_icon;
};
