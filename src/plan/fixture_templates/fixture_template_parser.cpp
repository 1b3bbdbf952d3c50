/*
 * Reads fixture template XML into a FixtureTemplateBuilder and adds a folder's templates to the
 * library. parseDocuments passes each file to readTemplate, which loads it into a builder of its
 * own; parse then sets up tables that lead from attribute and element names to handlers. The
 * handlers go through the builder's setters, so clamping, refusal and derived values work as for
 * an edit, and they note in m_seen what was found. The source model comes from a key, a uuid or,
 * failing both, a pair of legacy numbers. A refused value ends the reading as an error, and the
 * template is then left out of the library.
 */
#include "plan/fixture_templates/fixture_template_parser.h"

#include "fixture_library/fixture_library.h"
#include "fixture_library/fixture_library_types.h"
#include "plan/fixture_templates/fixture_template_builder.h"
#include "plan/fixture_templates/fixture_template_writer.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QUuid>

#include <map>

namespace {

Q_LOGGING_CATEGORY(templateLog, "kivorra.fixture_templates")

// A template the program writes is a few hundred bytes; a larger file is not
// handed to the XML reader, whose texts it would otherwise hold whole.
constexpr qint64 MaxTemplateFileBytes = 1024 * 1024;

using TB = FixtureTemplateBuilder;
using TP = FixtureTemplateParser;

// Keeps a real 0 apart from text that is no number. Empty text, a minus sign or a number beyond 32
// bits gives nullopt, and the callers then leave the property as it was.
std::optional<std::uint32_t> templateUnsigned(const QString& text)
{
    bool ok = false;
    const std::uint32_t value = text.toUInt(&ok);
    return ok ? std::optional<std::uint32_t>(value) : std::nullopt;
}

} // namespace

QString fixtureTemplateTagName(unsigned tag)
{
    // Property ids and parser tags share these keys as well as m_seen, so their numbers must not
    // overlap; the map would silently drop the second of two equal keys. The words do repeat:
    // "width" stands for both Columns and ElementWidth, so a word has a meaning only within its
    // element. Ids without an entry, such as LineLength, give "ERROR".
    static const std::map<unsigned, const char*> names{
        {TB::Name, "name"},           {TB::ElementName, "ElementName"},   {TB::Columns, "width"},
        {TB::Rows, "height"},         {TB::StartCorner, "startPosition"}, {TB::Direction, "direction"},
        {TB::StartOffset, "StartOffset"}, {TB::ElementCount, "ElementCount"}, {TB::ElementWidth, "width"},
        {TB::ElementHeight, "height"}, {TB::GapHorizontal, "horizontal"}, {TB::GapVertical, "vertical"},
        {TB::Spacing, "Spacing"},     {TB::ElementsPerPoint, "ElementsPerPoint"}, {TB::PointCount, "PointCount"},
        {TB::Uuid, "UUID"},           {TP::TemplateRoot, "FixtureTemplate"}, {TP::SourceManuId, "sourceManuId"},
        {TP::SourceTypeId, "sourceTypeId"}, {TP::SourceKey, "sourceKey"}, {TP::ElementSize, "ElementSize"},
        {TP::Gap, "Gap"},             {TP::ArrayParametersTag, "ArrayParameters"}, {TP::Dimensions, "Dimensions"},
        {TP::Flow, "Flow"},           {TP::Patch, "Patch"},               {TP::SourceUuid, "sourceUuid"},
    };
    const auto found = names.find(tag);
    return QLatin1String(found == names.end() ? "ERROR" : found->second);
}

FixtureTemplateParser::FixtureTemplateParser(const FixtureLibrary& library)
    : m_library(library)
{
}

// The three ways to name a source, by key, by uuid and by legacy numbers, meet here.
void FixtureTemplateParser::setSourceModel(FixtureTemplateBuilder& builder, const FixtureModelKey& key)
{
    builder.setFixtureModelKey(m_library, key);
}

// Makes a handler for an element whose text is one number. Text that is no number is passed over
// without an error and the tag stays unseen. The handler captures this parser, so it must not
// outlive it.
FixtureTemplateParser::ElementHandler FixtureTemplateParser::makeUintParser(unsigned tag)
{
    return [this, tag](QXmlStreamReader& reader, FixtureTemplateBuilder& builder) {
        // A child element inside the number is an error of the reader, which the next test picks
        // up before the text is used.
        const QString text = reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        if (reader.hasError())
            return;
        if (const auto value = templateUnsigned(text)) {
            if (!builder.setValue(tag, *value)) {
                reader.raiseError(builder.refusal());
                return;
            }
            m_seen.set(tag);
        }
    };
}

// The counterpart of makeUintParser for attributes. The handler is given no reader to raise an
// error on, so it throws the refusal text as a QString.
FixtureTemplateParser::AttributeHandler FixtureTemplateParser::makeUintAttributeParser(unsigned tag)
{
    return [this, tag](const QXmlStreamAttribute& attribute, FixtureTemplateBuilder& builder) {
        if (const auto value = templateUnsigned(attribute.value().toString())) {
            // A refused value ends the reading as the reader's error.
            if (!builder.setValue(tag, *value))
                throw builder.refusal();
            m_seen.set(tag);
        }
    };
}

// Makes a handler for an element that carries its numbers as attributes. The attribute names come
// from fixtureTemplateTagName, so a changed word there changes what is read here. The element is
// marked as seen even when none of its attributes can be used.
FixtureTemplateParser::ElementHandler FixtureTemplateParser::makeUintParsers(unsigned elementTag,
                                                                             std::initializer_list<unsigned> attributeTags)
{
    AttributeTable table;
    for (unsigned tag : attributeTags)
        table[fixtureTemplateTagName(tag)] = makeUintAttributeParser(tag);
    // The table is captured by value, because the local one is gone by the time the handler runs.
    return [this, elementTag, table](QXmlStreamReader& reader, FixtureTemplateBuilder& builder) {
        m_seen.set(elementTag);
        parseAttributes(reader, builder, table);
        // Moves on to the element's end, past any children, so that the caller's loop goes on with
        // the next sibling.
        reader.skipCurrentElement();
    };
}

// Empty text is passed on as well: an empty ElementName brings back the source model's name. The
// result of setValue is not needed, since the two properties read this way, ElementName and Uuid,
// are not refused.
FixtureTemplateParser::ElementHandler FixtureTemplateParser::makeStringParser(unsigned tag)
{
    return [this, tag](QXmlStreamReader& reader, FixtureTemplateBuilder& builder) {
        const QString text = reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        if (reader.hasError())
            return;
        builder.setValue(tag, text);
        m_seen.set(tag);
    };
}

void FixtureTemplateParser::parse(QXmlStreamReader& reader, FixtureTemplateBuilder& builder)
{
    // Kept for readTemplate, which calls a file clean only if its root is a FixtureTemplate.
    m_rootName = reader.name().toString();
    AttributeTable attributes;
    attributes[QStringLiteral("name")] = [this](const QXmlStreamAttribute& attribute, FixtureTemplateBuilder& b) {
        b.setValue(TB::Name, attribute.value().toString());
        m_seen.set(TB::Name);
    };
    attributes[QStringLiteral("sourceKey")] = [this](const QXmlStreamAttribute& attribute, FixtureTemplateBuilder& b) {
        FixtureModelKey key;
        // Text that is no key leaves SourceKey unseen, so the legacy numbers below still get their
        // turn. A readable key counts as seen even if the library has no such model.
        if (key.fromString(attribute.value().toString())) {
            setSourceModel(b, key);
            m_seen.set(SourceKey);
        }
    };
    if (version >= 3) {
        attributes[QStringLiteral("sourceUuid")] = [this](const QXmlStreamAttribute& attribute,
                                                          FixtureTemplateBuilder& b) {
            const QUuid uuid = QUuid::fromString(attribute.value().toString());
            const FixtureModel* model = uuid.isNull() ? nullptr : m_library.getFixtureModel(uuid);
            // The uuid takes effect only if the library knows the model, whose own key is then
            // used. An unknown one leaves the source as it is.
            if (model) {
                setSourceModel(b, model->getSpec().key);
                m_seen.set(SourceKey);
                m_seen.set(SourceUuid);
            }
        };
    }
    // Each of the two legacy numbers is useless alone, so both are only stored here and combined
    // once the whole element has been read.
    attributes[QStringLiteral("sourceManuId")] = [this](const QXmlStreamAttribute& attribute, FixtureTemplateBuilder&) {
        if (const auto value = templateUnsigned(attribute.value().toString())) {
            m_legacyManufacturer = static_cast<std::uint16_t>(*value & 0xFFFFu);
            m_seen.set(SourceManuId);
        }
    };
    attributes[QStringLiteral("sourceTypeId")] = [this](const QXmlStreamAttribute& attribute, FixtureTemplateBuilder&) {
        if (const auto value = templateUnsigned(attribute.value().toString())) {
            m_legacyType = static_cast<std::uint16_t>(*value & 0xFFFFu);
            m_seen.set(SourceTypeId);
        }
    };

    ElementTable elements;
    elements[QStringLiteral("ElementName")] = makeStringParser(TB::ElementName);
    elements[QStringLiteral("ElementSize")] = makeUintParsers(ElementSize, {TB::ElementWidth, TB::ElementHeight});
    elements[QStringLiteral("Gap")] = makeUintParsers(Gap, {TB::GapHorizontal, TB::GapVertical});
    elements[QStringLiteral("ArrayParameters")] = [this](QXmlStreamReader& r, FixtureTemplateBuilder& b) {
        parseArray(r, b);
    };
    elements[QStringLiteral("Patch")] = [this](QXmlStreamReader& r, FixtureTemplateBuilder& b) { parsePatch(r, b); };
    elements[QStringLiteral("UUID")] = makeStringParser(TB::Uuid);

    // Attributes come first: the reader offers them only at the start of the element, and the
    // source model they name gives the footprint behind the limits to which the Patch values are
    // clamped. The template's own element sizes then replace the model's defaults.
    parseAttributes(reader, builder, attributes);
    parseChildren(reader, builder, elements);

    // Needs both numbers and no readable key or known uuid. Sizes read by now are kept, since the
    // builder takes the model's only where none is set.
    if (m_seen.test(SourceManuId) && m_seen.test(SourceTypeId) && !m_seen.test(SourceKey)) {
        // The mask drops the top bit of the manufacturer number: 32773 (0x8005) becomes 5.
        setSourceModel(builder, FixtureModelKey::fromLegacy(m_legacyManufacturer & 0x7FFFu, m_legacyType));
        m_seen.set(SourceKey);
    }
    // Versions 0 and 1 kept sizes and gaps at a tenth of today's scale.
    if (version <= 1) {
        // Done after the children, when the file's numbers are in the builder: a width of 25
        // becomes 250.
        for (unsigned id : {TB::ElementWidth, TB::ElementHeight, TB::GapHorizontal, TB::GapVertical})
            builder.setValue(id, builder.value(id).toUInt() * 10u);
    }
    // A patch that needs more points than a template has would give elements
    // beyond the last patch point; such a template is refused as a whole.
    if (const QString refusal = builder.patchRefusal(); !refusal.isEmpty() && !reader.hasError())
        reader.raiseError(refusal);
}

// Dimensions, offset and element count adjust one another in the builder, so a later child can
// change what an earlier one set. The table itself fixes no order.
void FixtureTemplateParser::parseArray(QXmlStreamReader& reader, FixtureTemplateBuilder& builder)
{
    m_seen.set(ArrayParametersTag);
    ElementTable elements;
    elements[QStringLiteral("Dimensions")] = makeUintParsers(Dimensions, {TB::Columns, TB::Rows});
    elements[QStringLiteral("StartOffset")] = makeUintParser(TB::StartOffset);
    elements[QStringLiteral("ElementCount")] = makeUintParser(TB::ElementCount);
    elements[QStringLiteral("Flow")] = [this](QXmlStreamReader& r, FixtureTemplateBuilder& b) { parseFlow(r, b); };
    parseChildren(reader, builder, elements);
}

// ElementsPerPoint and PointCount each derive the other, so the later one decides, and a matching
// pair changes nothing: with 10 elements, 4 per point already gives the 3 points that follow. A
// Spacing of -1 is no unsigned number and leaves the builder's spacing alone.
void FixtureTemplateParser::parsePatch(QXmlStreamReader& reader, FixtureTemplateBuilder& builder)
{
    m_seen.set(Patch);
    ElementTable elements;
    elements[QStringLiteral("Spacing")] = makeUintParser(TB::Spacing);
    elements[QStringLiteral("ElementsPerPoint")] = makeUintParser(TB::ElementsPerPoint);
    elements[QStringLiteral("PointCount")] = makeUintParser(TB::PointCount);
    parseChildren(reader, builder, elements);
}

void FixtureTemplateParser::parseFlow(QXmlStreamReader& reader, FixtureTemplateBuilder& builder)
{
    m_seen.set(Flow);
    // Makes a handler that turns a word into its number by comparing it with the words for 0 to 3,
    // with case counting. An unknown or empty word leaves the property unset and is no error. The
    // word functions are passed as plain function pointers, so the lambdas below may capture
    // nothing.
    const auto byWord = [this](unsigned tag, const char* (*word)(std::uint32_t)) {
        return [this, tag, word](const QXmlStreamAttribute& attribute, FixtureTemplateBuilder& b) {
            const QString text = attribute.value().toString();
            for (std::uint32_t number = 0; number < 4 && !text.isEmpty(); ++number) {
                if (text == QLatin1String(word(number))) {
                    b.setValue(tag, number);
                    m_seen.set(tag);
                    return;
                }
            }
        };
    };
    AttributeTable attributes;
    attributes[QStringLiteral("startPosition")]
        = byWord(TB::StartCorner, [](std::uint32_t n) { return ArrayParameters::startPositionWord(static_cast<std::uint8_t>(n)); });
    attributes[QStringLiteral("direction")] = byWord(TB::Direction, [](std::uint32_t n) { return ArrayParameters::directionWord(n); });
    parseAttributes(reader, builder, attributes);
    reader.skipCurrentElement();
}

// Returns the parameters, whether reading failed, and whether the file is a clean template. After
// a failed read the parameters hold whatever was set before the error, so the flags have to be
// looked at first.
FixtureTemplateParser::FileRead FixtureTemplateParser::readTemplate(const QString& path, const FixtureLibrary& library)
{
    FixtureTemplateParameters empty;
    empty.elementWidth = 0;
    empty.elementHeight = 0;
    empty.layout = ArrayParameters();
    QFile file(path);
    // A missing file has size 0, passes this test and is caught by open below.
    if (file.size() > MaxTemplateFileBytes) {
        qCWarning(templateLog).noquote() << QStringLiteral("The fixture template %1 cannot be used: the file holds "
                                                           "more than %2 MB.")
                                                .arg(path)
                                                .arg(MaxTemplateFileBytes / (1024 * 1024));
        return {empty, true, false};
    }
    // Neither an error nor clean, so parseDocuments does not write a new uuid to such a path. A
    // directory whose name ends in .xml, which its listing lets through, ends here too.
    if (!file.open(QIODevice::ReadOnly))
        return {empty, false, false};
    FixtureTemplateBuilder builder;
    // The builder has a preview scene that listens to it; with signals blocked, the scene does not
    // follow every value of a template that is not being shown.
    builder.blockSignals(true);
    FixtureTemplateParser parser(library);
    const auto [ok, message] = parser.load(file, builder);
    if (!ok)
        qCWarning(templateLog).noquote() << path + QStringLiteral(": ") + message;
    // Another kind of XML file may load without an error, and the root name keeps it from being
    // called clean and written over.
    return {builder.getParameters(), !ok, ok && parser.getRootName() == QLatin1String("FixtureTemplate")};
}

// The flag is the clean one, so it is false for a file that is too large, cannot be opened, fails
// to read or has another root.
std::pair<FixtureTemplateParameters, bool> FixtureTemplateParser::readFile(const QString& path,
                                                                           const FixtureLibrary& library)
{
    FileRead read = readTemplate(path, library);
    return {std::move(read.parameters), read.clean};
}

// Reads into the caller's builder with its signals live, so its preview and other listeners follow
// each value. Properties the file does not name keep what the builder held before. The result
// tells whether the file could be opened.
bool FixtureTemplateParser::readFile(const QString& path, const FixtureLibrary& library,
                                     FixtureTemplateBuilder& builder)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    FixtureTemplateParser parser(library);
    parser.load(file, builder);
    return true;
}

void FixtureTemplateParser::parseDocuments(FixtureLibrary& library)
{
    const QDir folder(FixtureTemplateWriter::templateFolderPath(library));
    if (!folder.exists())
        return;
    // Sorted by name without regard to case, so templates reach the library in a repeatable order.
    // The list is complete before the loop starts writing files.
    const QFileInfoList entries = folder.entryInfoList({QStringLiteral("*.xml")},
                                                       QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                                                       QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& entry : entries) {
        const QString path = entry.absoluteFilePath();
        auto [parameters, readError, clean] = readTemplate(path, library);
        // The reader's error (already logged with the path) may be a refused
        // value: what was read before it is no whole template.
        if (readError)
            continue;
        // A template without an id gets one, written back to its file so that the next start finds
        // the same id. This comes before addTemplate, so the library gets the template with its
        // id, and only for clean files, so a half-read or foreign file is not overwritten.
        if (parameters.uuid.isNull() && clean) {
            parameters.uuid = QUuid::createUuid();
            FixtureTemplateWriter::writeFile(library, parameters, path);
        }
        if (!library.addTemplate(parameters, path))
            qCWarning(templateLog).noquote() << QStringLiteral("The template %1 makes no fixture model: its source "
                                                               "is missing or not a single element, or its sizes, "
                                                               "counts or patch are out of range")
                                                    .arg(path);
    }
}
