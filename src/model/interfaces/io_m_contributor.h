#pragma once

// An author or contributor of a module package. Stream form: name, e-mail,
// then the URL's fully encoded bytes.

#include "archive/record_code.h"
#include "model/interfaces/io_m_configuration.h"
#include "model/interfaces/io_m_trigger_condition_action_template.h"

#include <QString>
#include <QUrl>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

class IoMContributor
{
public:
    ARCHIVE_RECORD_CODE(IoMContributor, 282)

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const IoMContributor&) const = default;

    QString name;
    QString email;
    QUrl url;
};
