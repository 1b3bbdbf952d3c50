/*
 * Drives a whole document while a subclass supplies its content. load finds the version and the
 * first element and hands the reader to parse, which can use parseAttributes and parseChildren
 * with tables of its own; save writes the head and calls write. The reader's error state is the
 * way failures travel: parseChildren stops on it and load reports it. The version, the reading
 * mode and the current names are members shared by nested calls, so one object works on one
 * document at a time.
 */
#pragma once

// The small XML reader and writer base of the fixture template files: a
// document's "StreamVersion" processing instruction, then one root element
// read through tables of element and attribute handlers whose names match
// whatever their case. A handler may throw a text: it becomes the reader's
// error and the remaining attributes are still read.

#include <QCoreApplication>
#include <QIODevice>
#include <QString>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cstdint>
#include <functional>
#include <map>
#include <utility>

// Names that differ only in case are one key: a table cannot hold both "Gap" and "GAP", and
// assigning the second replaces the handler of the first.
struct XmlNameLess
{
    bool operator()(const QString& a, const QString& b) const { return a.compare(b, Qt::CaseInsensitive) < 0; }
};

template <typename Target>
class XmlStreamer
{
public:
    // How unknown child elements are read past: skipping their children, or
    // searching them (only while a named root is looked for).
    enum ReadTextMode : std::uint32_t { SkipChildren = 2, SearchChildren = 3 };
    using ElementHandler = std::function<void(QXmlStreamReader&, Target&)>;
    using AttributeHandler = std::function<void(const QXmlStreamAttribute&, Target&)>;
    using ElementTable = std::map<QString, ElementHandler, XmlNameLess>;
    using AttributeTable = std::map<QString, AttributeHandler, XmlNameLess>;

    virtual ~XmlStreamer() = default;
    // Called with the reader on the root's start element. When the root was looked for by name,
    // parse must stop on the matching end element, because parseChildren reads on from there.
    virtual void parse(QXmlStreamReader& reader, Target& target) = 0;
    virtual void write(QXmlStreamWriter& writer, const Target& target) = 0;

    // Ok and the reader's error text (empty when ok).
    std::pair<bool, QString> load(QIODevice& device, Target& target, const QString& rootName = QString())
    {
        QXmlStreamReader reader(&device);
        // A document without a readable StreamVersion counts as version 0, not as the member's
        // initial 3.
        version = 0;
        while (!reader.atEnd() && !reader.hasError()) {
            const auto token = reader.readNext();
            if (token == QXmlStreamReader::StartElement || token == QXmlStreamReader::ProcessingInstruction)
                break;
        }
        while (!reader.hasError() && reader.tokenType() == QXmlStreamReader::ProcessingInstruction) {
            if (reader.processingInstructionTarget() == QLatin1String("StreamVersion")) {
                bool ok = false;
                // Data such as "3a" does not convert and gives 0. If the instruction is repeated
                // in this run, the last one counts.
                const std::uint32_t found = reader.processingInstructionData().toString().toUInt(&ok);
                version = ok ? found : 0;
            }
            reader.readNext();
        }
        while (!reader.hasError() && !reader.atEnd() && reader.tokenType() != QXmlStreamReader::StartElement)
            reader.readNext();
        if (reader.hasError() || reader.tokenType() != QXmlStreamReader::StartElement) {
            const QString error = reader.hasError() ? reader.errorString()
                                                    : QCoreApplication::translate("XmlStreamer", "No root element");
            return {false, QCoreApplication::translate("XmlStreamer", "Error near line %1: ").arg(reader.lineNumber())
                               + error};
        }
        if (rootName.isEmpty()) {
            parse(reader, target);
        } else {
            const std::uint32_t previous = readTextMode;
            // Unknown elements are searched only until the named root turns up. Its handler puts
            // the previous mode back before parse, so that unknown elements inside the root are
            // skipped; the reset after parseChildren covers a name that was not found.
            readTextMode = SearchChildren;
            ElementTable table;
            table[rootName] = [this, previous](QXmlStreamReader& r, Target& t) {
                readTextMode = previous;
                parse(r, t);
            };
            parseChildren(reader, target, table);
            readTextMode = previous;
        }
        return {!reader.hasError(), reader.hasError() ? reader.errorString() : QString()};
    }

    // The result covers the XML writer's errors only. The device is neither flushed nor closed
    // here, so the caller must still check its own commit or close.
    bool save(QIODevice& device, const Target& target)
    {
        QXmlStreamWriter writer(&device);
        writer.setAutoFormatting(true);
        writer.setAutoFormattingIndent(4);
        writer.writeStartDocument(QStringLiteral("1.0"), true);
        writer.writeProcessingInstruction(QStringLiteral("StreamVersion"), QString::number(version));
        write(writer, target);
        writer.writeEndDocument();
        return !writer.hasError();
    }

    // Call it while the reader is on the start element, since the attributes are gone once it
    // moves on. Unknown attributes are ignored. An error raised here makes the next parseChildren
    // return at once.
    void parseAttributes(QXmlStreamReader& reader, Target& target, const AttributeTable& table)
    {
        const QXmlStreamAttributes attributes = reader.attributes();
        for (const QXmlStreamAttribute& attribute : attributes) {
            currentAttribute = attribute.name().toString();
            const auto handler = table.find(currentAttribute);
            if (handler == table.end())
                continue;
            try {
                handler->second(attribute, target);
            } catch (const QString& error) {
                reader.raiseError(error);
            }
        }
    }

    // Reads the children of the current element up to its end tag. Each handler must consume its
    // own element up to that element's end: the loop ends at the first end tag it meets, so a
    // handler that stops early or reads too far would upset it.
    void parseChildren(QXmlStreamReader& reader, Target& target, const ElementTable& table)
    {
        if (reader.hasError())
            return;
        while (reader.readNextStartElement()) {
            // Nested calls overwrite this name, so a handler that needs it must read it before it
            // goes into its own children.
            currentElement = reader.name().toString();
            const auto handler = table.find(currentElement);
            if (handler != table.end())
                handler->second(reader, target);
            else if (readTextMode == SearchChildren)
                parseChildren(reader, target, table);
            else
                reader.readElementText(QXmlStreamReader::SkipChildElements);
            if (reader.hasError())
                return;
        }
    }

    std::uint32_t version = 3;
    std::uint32_t readTextMode = SkipChildren;
    QString currentElement;
    QString currentAttribute;
};
