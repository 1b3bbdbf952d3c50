#pragma once

// A property of a module, its instances or its triggers, conditions and actions.

#include "archive/record_code.h"
#include "model/interfaces/io_m_property_editor_template.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <vector>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

class IoMPropertyTemplate
{
public:
    ARCHIVE_RECORD_CODE(IoMPropertyTemplate, 278)

    enum Type : std::uint8_t {
        Int = 0,
        String = 1,
        Double = 2,
        Bool = 3,
        IpAddress = 4,
        Serial = 100,
        DigitalIn = 101,
        DigitalOut = 102,
        AnalogIn = 103,
        UniverseKey = 104,
        None = 255,
    };

    QVariant defaultValue() const { return editor.defaultValue(); }

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const IoMPropertyTemplate&) const = default;

    bool variablesEnabled = false;
    QString name;
    QStringList aka;
    std::uint8_t type = None;
    IoMPropertyEditorTemplate editor;
};

using IoMPropertyTemplates = std::vector<IoMPropertyTemplate>;
