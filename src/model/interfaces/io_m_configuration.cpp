#include "model/interfaces/io_m_configuration.h"

#include "model/interfaces/io_m_instance_status_variable.h"
#include "model/interfaces/io_m_property_editor_params.h"
#include "model/interfaces/io_m_property_editor_template.h"
#include "model/interfaces/io_m_property_template.h"
#include "model/interfaces/io_m_property_values.h"
#include "model/interfaces/io_m_trigger_condition_action_template.h"
#include "model/interfaces/io_module_paths.h"

#include "archive/member_io.h"
#include "archive/stream.h"

#include <algorithm>

namespace {

// The smallest binary size of an entry, for checking counts before anything
// is allocated: a string is at least its 4-byte length, a variant its 4-byte
// type and its null flag, a begin tag 2 bytes.
constexpr quint64 MinString = 4;
constexpr quint64 MinVariant = 5;
constexpr quint64 MinTag = 2;

// Template classes by object array.
constexpr std::uint32_t TriggerArray = 16;
constexpr std::uint32_t ConditionArray = 17;
constexpr std::uint32_t ActionArray = 18;

QString confinedOrEmpty(const QString& path)
{
    return IoModulePaths::isConfined(path) ? path : QString();
}

// A list section of strings: tag 7, uint32 count, the strings.
void writeStringList(Archive::OutStream& out, const QStringList& list)
{
    out.beginTag(Archive::TagList, true);
    out << static_cast<quint32>(list.size());
    for (const QString& text : list)
        out << text;
    out.endTag(Archive::TagList);
}

void readStringList(Archive::InStream& in, QStringList& list)
{
    in.beginTag(Archive::TagList);
    const quint32 count = in.readCount(MinString);
    QStringList read;
    read.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        QString text;
        in >> text;
        read.append(text);
    }
    in.endTag(Archive::TagList);
    list = std::move(read);
}

// A vector section of tagged records: tag 6, uint32 count, each record in its own tag.
template <class R>
void writeRecords(Archive::OutStream& out, const std::vector<R>& records)
{
    out.beginTag(Archive::TagVector, true);
    out << static_cast<quint32>(records.size());
    for (const R& record : records)
        Archive::writeRecord(out, record);
    out.endTag(Archive::TagVector);
}

template <class R>
void readRecords(Archive::InStream& in, std::vector<R>& records, quint64 minRecordSize)
{
    in.beginTag(Archive::TagVector);
    const quint32 count = in.readCount(MinTag + minRecordSize);
    std::vector<R> read;
    read.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        R record;
        Archive::readRecord(in, record);
        read.push_back(std::move(record));
    }
    in.endTag(Archive::TagVector);
    records = std::move(read);
}

// The current item form: uint32 count, per item the text and the value.
void writeItems(Archive::OutStream& out, const IoMDropdownItems& items)
{
    out << static_cast<quint32>(items.size());
    for (const IoMDropdownItem& item : items)
        out << item.text << item.value;
}

void readItems(Archive::InStream& in, IoMDropdownItems& items)
{
    const quint32 count = in.readCount(MinString + MinVariant);
    IoMDropdownItems read;
    read.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        IoMDropdownItem item;
        in >> item.text >> item.value;
        read.push_back(std::move(item));
    }
    items = std::move(read);
}

// Versions 133 to 274: a list of pairs.
void readItemPairs(Archive::InStream& in, IoMDropdownItems& items)
{
    in.beginTag(Archive::TagList);
    const quint32 count = in.readCount(MinTag + MinString + MinVariant);
    IoMDropdownItems read;
    read.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        IoMDropdownItem item;
        in.beginTag(Archive::TagPair);
        in >> item.text >> item.value;
        in.endTag(Archive::TagPair);
        read.push_back(std::move(item));
    }
    in.endTag(Archive::TagList);
    items = std::move(read);
}

// Version 132 and earlier: a map from text to value, so the items come in text order.
void readItemMap(Archive::InStream& in, IoMDropdownItems& items)
{
    in.beginTag(Archive::TagMap);
    const quint32 count = in.readCount(MinString + MinVariant);
    IoMDropdownItems read;
    read.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        IoMDropdownItem item;
        in >> item.text >> item.value;
        read.push_back(std::move(item));
    }
    in.endTag(Archive::TagMap);
    std::stable_sort(read.begin(), read.end(),
                     [](const IoMDropdownItem& a, const IoMDropdownItem& b) { return a.text < b.text; });
    items = std::move(read);
}

IoMPropertyEditorTemplate::Params defaultParams(std::uint8_t type)
{
    switch (type) {
    case IoMPropertyEditorTemplate::Dropdown:
        return IoMDropdownParams();
    case IoMPropertyEditorTemplate::Spinbox:
        return IoMSpinboxParams();
    case IoMPropertyEditorTemplate::DoubleSpinbox:
        return IoMDoubleSpinboxParams();
    case IoMPropertyEditorTemplate::IpAddress:
        return IoMIpAddressParams();
    case IoMPropertyEditorTemplate::Toggle:
        return IoMToggleParams();
    case IoMPropertyEditorTemplate::LineEdit:
        return IoMLineEditParams();
    case IoMPropertyEditorTemplate::MultipleDropdown:
        return IoMMultipleDropdownParams();
    default:
        return std::monostate();
    }
}

struct ParamsReader
{
    Archive::InStream& in;

    void operator()(std::monostate&) const {}
    void operator()(IoMDropdownParams& p) const
    {
        if (in.version >= 275)
            readItems(in, p.items);
        else if (in.version >= 133)
            readItemPairs(in, p.items);
        else
            readItemMap(in, p.items);
        in >> p.defaultIndex;
    }
    void operator()(IoMSpinboxParams& p) const
    {
        in >> p.min >> p.max >> p.step >> p.suffix >> p.defaultValue;
        if (in.version >= 169)
            in >> p.specialValueText;
        if (in.version >= 463)
            in >> p.base;
    }
    void operator()(IoMDoubleSpinboxParams& p) const
    {
        in >> p.min >> p.max >> p.step >> p.suffix >> p.decimals;
        if (in.version >= 169)
            in >> p.specialValueText;
        if (in.version >= 532)
            in >> p.defaultValue;
    }
    void operator()(IoMIpAddressParams& p) const { in >> p.defaultValue; }
    void operator()(IoMToggleParams& p) const { in >> p.defaultValue; }
    void operator()(IoMLineEditParams& p) const { in >> p.placeholder >> p.validator >> p.defaultValue; }
    void operator()(IoMMultipleDropdownParams& p) const
    {
        readItems(in, p.items);
        in >> p.defaultSelection >> p.placeholder >> p.allowAny;
    }
};

struct ParamsWriter
{
    Archive::OutStream& out;

    void operator()(const std::monostate&) const {}
    void operator()(const IoMDropdownParams& p) const
    {
        writeItems(out, p.items);
        out << p.defaultIndex;
    }
    void operator()(const IoMSpinboxParams& p) const
    {
        out << p.min << p.max << p.step << p.suffix << p.defaultValue << p.specialValueText << p.base;
    }
    void operator()(const IoMDoubleSpinboxParams& p) const
    {
        out << p.min << p.max << p.step << p.suffix << p.decimals << p.specialValueText << p.defaultValue;
    }
    void operator()(const IoMIpAddressParams& p) const { out << p.defaultValue; }
    void operator()(const IoMToggleParams& p) const { out << p.defaultValue; }
    void operator()(const IoMLineEditParams& p) const { out << p.placeholder << p.validator << p.defaultValue; }
    void operator()(const IoMMultipleDropdownParams& p) const
    {
        writeItems(out, p.items);
        out << p.defaultSelection << p.placeholder << p.allowAny;
    }
};

struct DefaultValueOf
{
    QVariant operator()(const std::monostate&) const { return QVariant(); }
    QVariant operator()(const IoMDropdownParams& p) const
    {
        // An index beyond the items (which no package should give) names no item.
        if (p.defaultIndex < 0 || static_cast<std::size_t>(p.defaultIndex) >= p.items.size())
            return QVariant();
        return p.items[static_cast<std::size_t>(p.defaultIndex)].value;
    }
    QVariant operator()(const IoMSpinboxParams& p) const { return QVariant(p.defaultValue); }
    QVariant operator()(const IoMDoubleSpinboxParams& p) const { return QVariant(p.defaultValue); }
    QVariant operator()(const IoMIpAddressParams& p) const { return QVariant(p.defaultValue); }
    QVariant operator()(const IoMToggleParams& p) const { return QVariant(p.defaultValue); }
    QVariant operator()(const IoMLineEditParams& p) const { return QVariant(p.defaultValue); }
    QVariant operator()(const IoMMultipleDropdownParams& p) const
    {
        QVariantList values;
        for (std::size_t i = 0; i < p.items.size() && i < p.defaultSelection.size(); ++i)
            if (p.defaultSelection.test(i))
                values.append(p.items[i].value);
        return values;
    }
};

} // namespace

// ---- paths and value maps ----

bool IoModulePaths::isConfined(const QString& path)
{
    if (path.isEmpty())
        return true;
    if (path.startsWith(QLatin1Char('/')) || path.startsWith(QLatin1Char('\\')))
        return false;
    // Drive letters, URL schemes and Qt resource paths all carry a colon.
    if (path.contains(QLatin1Char(':')) || path.contains(QChar(0)))
        return false;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == QLatin1Char('/') || path[i] == QLatin1Char('\\')) {
            if (QStringView(path).mid(start, i - start) == QLatin1String(".."))
                return false;
            start = i + 1;
        }
    }
    return true;
}

void IoModuleStreams::writePropertyValues(Archive::OutStream& out, const IoMPropertyValues& values)
{
    out.beginTag(Archive::TagMap, true);
    out << static_cast<quint32>(values.size());
    for (const auto& [name, value] : values)
        out << name << value;
    out.endTag(Archive::TagMap);
}

void IoModuleStreams::readPropertyValues(Archive::InStream& in, IoMPropertyValues& values)
{
    in.beginTag(Archive::TagMap);
    const quint32 count = in.readCount(MinString + MinVariant);
    IoMPropertyValues read;
    for (quint32 i = 0; i < count; ++i) {
        QString name;
        QVariant value;
        in >> name >> value;
        read.insert_or_assign(name, value);
    }
    in.endTag(Archive::TagMap);
    values = std::move(read);
}

// ---- IoMPropertyEditorTemplate ----

void IoMPropertyEditorTemplate::setType(std::uint8_t type)
{
    if (type == m_type)
        return;
    m_type = type;
    m_params = defaultParams(type);
}

QVariant IoMPropertyEditorTemplate::defaultValue() const
{
    return std::visit(DefaultValueOf(), m_params);
}

void IoMPropertyEditorTemplate::load(Archive::InStream& in)
{
    std::uint8_t type = None;
    in >> type;
    Params params = defaultParams(type);
    std::visit(ParamsReader{in}, params);
    m_type = type;
    m_params = std::move(params);
}

void IoMPropertyEditorTemplate::save(Archive::OutStream& out) const
{
    out << m_type;
    std::visit(ParamsWriter{out}, m_params);
}

// ---- IoMPropertyTemplate ----

void IoMPropertyTemplate::load(Archive::InStream& in)
{
    IoMPropertyTemplate read;
    in >> read.name >> read.type;
    Archive::readRecord(in, read.editor);
    if (in.version >= 127)
        readStringList(in, read.aka);
    if (in.version >= 143)
        in >> read.variablesEnabled;
    *this = std::move(read);
}

void IoMPropertyTemplate::save(Archive::OutStream& out) const
{
    out << name << type;
    Archive::writeRecord(out, editor);
    writeStringList(out, aka);
    out << variablesEnabled;
}

// ---- IoMTriggerConditionActionTemplate ----

bool IoMTriggerConditionActionTemplate::setIcon(const QString& path)
{
    if (!IoModulePaths::isConfined(path))
        return false;
    m_icon = path;
    return true;
}

void IoMTriggerConditionActionTemplate::load(Archive::InStream& in)
{
    IoMTriggerConditionActionTemplate read;
    QString icon;
    in >> read.name >> icon;
    read.m_icon = confinedOrEmpty(icon);
    // A property template is at least its name, type byte, editor tag and kind.
    readRecords(in, read.properties, MinString + 1 + MinTag + 1);
    if (in.version >= 127)
        readStringList(in, read.aka);
    if (in.version >= 540)
        in >> read.type;
    *this = std::move(read);
}

void IoMTriggerConditionActionTemplate::save(Archive::OutStream& out) const
{
    out << name << m_icon;
    writeRecords(out, properties);
    writeStringList(out, aka);
    out << type;
}

// ---- IoMInstanceStatusVariable ----

void IoMInstanceStatusVariable::load(Archive::InStream& in)
{
    in >> key >> label >> type;
}

void IoMInstanceStatusVariable::save(Archive::OutStream& out) const
{
    out << key << label << type;
}

// ---- IoMConfiguration ----

const IoMConfiguration::Templates& IoMConfiguration::templatesFor(std::uint32_t arrayId) const
{
    static const Templates none;
    const auto it = m_templates.find(arrayId);
    return it == m_templates.end() ? none : it->second;
}

void IoMConfiguration::setTemplates(std::uint32_t arrayId, Templates list)
{
    m_templates.insert_or_assign(arrayId, std::move(list));
}

bool IoMConfiguration::setIcon(const QString& path)
{
    if (!IoModulePaths::isConfined(path))
        return false;
    m_icon = path;
    return true;
}

void IoMConfiguration::load(Archive::InStream& in)
{
    constexpr quint64 MinPropertyTemplate = MinString + 1 + MinTag + 1;
    constexpr quint64 MinTemplate = MinString + MinString + MinTag + 4;

    IoMConfiguration read;
    in >> read.shortName;
    readRecords(in, read.instanceProperties, MinPropertyTemplate);
    if (in.version >= 150)
        readRecords(in, read.moduleProperties, MinPropertyTemplate);

    in.beginTag(Archive::TagMap);
    const quint32 count = in.readCount(4 + MinTag + 4);
    for (quint32 i = 0; i < count; ++i) {
        quint32 arrayId = 0;
        in >> arrayId;
        Templates list;
        readRecords(in, list, MinTemplate);
        read.m_templates.insert_or_assign(arrayId, std::move(list));
    }
    in.endTag(Archive::TagMap);

    if (in.version <= 539) {
        // These versions stored no template kinds and, before 143, no
        // variables-enabled flags: both follow from the template's class.
        for (auto& [arrayId, list] : read.m_templates) {
            for (IoMTriggerConditionActionTemplate& t : list) {
                switch (arrayId) {
                case TriggerArray:
                    t.type = IoMTriggerConditionActionTemplate::Trigger;
                    break;
                case ConditionArray:
                    t.type = IoMTriggerConditionActionTemplate::Condition;
                    for (IoMPropertyTemplate& property : t.properties)
                        property.variablesEnabled = true;
                    break;
                case ActionArray:
                    t.type = IoMTriggerConditionActionTemplate::Action;
                    if (in.version <= 142)
                        for (IoMPropertyTemplate& property : t.properties)
                            property.variablesEnabled = true;
                    break;
                default:
                    t.type = IoMTriggerConditionActionTemplate::None;
                    break;
                }
            }
        }
    }

    if (in.version >= 150) {
        in >> read.triggersCanMatchAnyInstance;
        if (in.version >= 206)
            readRecords(in, read.instanceStatusVariables, MinString + MinString + 1);
        if (in.version >= 207) {
            QString icon;
            in >> icon;
            read.m_icon = confinedOrEmpty(icon);
        }
    }
    *this = std::move(read);
}

void IoMConfiguration::save(Archive::OutStream& out) const
{
    out << shortName;
    writeRecords(out, instanceProperties);
    writeRecords(out, moduleProperties);
    out.beginTag(Archive::TagMap, true);
    out << static_cast<quint32>(m_templates.size());
    for (const auto& [arrayId, list] : m_templates) {
        out << arrayId;
        writeRecords(out, list);
    }
    out.endTag(Archive::TagMap);
    out << triggersCanMatchAnyInstance;
    writeRecords(out, instanceStatusVariables);
    out << m_icon;
}
