/*
 * Turns a template record into XML and puts it on disk. writeFile settles the target path, opens
 * it through QSaveFile and calls the base class's save, which writes the document head and then
 * calls write for the root element; the path is returned only after a successful commit. write
 * leaves out some optional values, such as gaps that are both zero, so a missing element stands
 * for that value. The calls in write fix the order of the elements, since the stream goes forward
 * only.
 */
#include "plan/fixture_templates/fixture_template_writer.h"

#include "fixture_library/fixture_library.h"
#include "fixture_library/fixture_library_types.h"
#include "os/file_system.h"
#include "pellin_core/io/save_file_commit.h"

#include <QDebug>
#include <QDir>
#include <QSaveFile>
#include <QUuid>

namespace {

constexpr std::uint32_t TemplateSourceCustomId = 100;

void writeTemplateNumber(QXmlStreamWriter& writer, const char* name, std::uint32_t value)
{
    writer.writeTextElement(QLatin1String(name), QString::number(value));
}

} // namespace

FixtureTemplateWriter::FixtureTemplateWriter(const FixtureLibrary& library)
    : m_library(library)
{
}

void FixtureTemplateWriter::write(QXmlStreamWriter& writer, const FixtureTemplateParameters& parameters)
{
    writer.writeStartElement(QStringLiteral("FixtureTemplate"));
    writer.writeAttribute(QStringLiteral("name"), parameters.name);
    // A key with this manufacturer id is written as the model's UUID when the library finds the
    // model. In the other cases, and below version 3, the key's own text is written, so the root
    // carries exactly one of the two attributes.
    const FixtureModel* custom = version >= 3 && parameters.sourceKey.getManufacturerId() == TemplateSourceCustomId
                                     ? m_library.findDefinition(parameters.sourceKey)
                                     : nullptr;
    if (custom)
        writer.writeAttribute(QStringLiteral("sourceUuid"), custom->getSpec().uuid.toString(QUuid::WithBraces));
    else
        writer.writeAttribute(QStringLiteral("sourceKey"), parameters.sourceKey.toString());
    if (!parameters.elementName.isEmpty())
        writer.writeTextElement(QStringLiteral("ElementName"), parameters.elementName);
    // An empty element stays open for attributes until something else is written, so its
    // attributes must follow at once.
    writer.writeEmptyElement(QStringLiteral("ElementSize"));
    writer.writeAttribute(QStringLiteral("width"), QString::number(parameters.elementWidth));
    writer.writeAttribute(QStringLiteral("height"), QString::number(parameters.elementHeight));
    // One gap that is not zero is enough to write both.
    if (parameters.gapHorizontal != 0 || parameters.gapVertical != 0) {
        writer.writeEmptyElement(QStringLiteral("Gap"));
        writer.writeAttribute(QStringLiteral("horizontal"), QString::number(parameters.gapHorizontal));
        writer.writeAttribute(QStringLiteral("vertical"), QString::number(parameters.gapVertical));
    }
    const ArrayParameters& layout = parameters.layout;
    writer.writeStartElement(QStringLiteral("ArrayParameters"));
    writer.writeEmptyElement(QStringLiteral("Dimensions"));
    writer.writeAttribute(QStringLiteral("width"), QString::number(layout.getColumns()));
    writer.writeAttribute(QStringLiteral("height"), QString::number(layout.getRows()));
    writer.writeEmptyElement(QStringLiteral("Flow"));
    writer.writeAttribute(QStringLiteral("startPosition"),
                          QLatin1String(ArrayParameters::startPositionWord(layout.getStartPosition())));
    writer.writeAttribute(QStringLiteral("direction"), QLatin1String(ArrayParameters::directionWord(layout.getDirection())));
    if (layout.getStartOffset() != 0)
        writeTemplateNumber(writer, "StartOffset", layout.getStartOffset());
    if (layout.getElementCount() != 0)
        writeTemplateNumber(writer, "ElementCount", layout.getElementCount());
    writer.writeEndElement();
    writer.writeStartElement(QStringLiteral("Patch"));
    // -1 is left out; the cast would turn it into 4294967295.
    if (parameters.spacing != -1)
        writeTemplateNumber(writer, "Spacing", static_cast<std::uint32_t>(parameters.spacing));
    // Modes 0 and 1 each write their own count; another mode writes neither.
    if (parameters.patchMode == 0)
        writeTemplateNumber(writer, "ElementsPerPoint", parameters.elementsPerPoint);
    else if (parameters.patchMode == 1)
        writeTemplateNumber(writer, "PointCount", parameters.pointCount);
    writer.writeEndElement();
    // A record with a null UUID gets a new one here. The record is const and stays null, so the
    // new UUID is found only in the file, and a second write of the same record would make a
    // different one.
    const QUuid uuid = parameters.uuid.isNull() ? QUuid::createUuid() : parameters.uuid;
    writer.writeTextElement(QStringLiteral("UUID"), uuid.toString(QUuid::WithBraces));
    writer.writeEndElement();
}

QString FixtureTemplateWriter::templateFolderPath(const FixtureLibrary& library)
{
    return library.getLibraryPath(FixtureLibraryTypes::SourceTemplates);
}

// A given path is used as it stands; the checks of the name, the making of the folder and the
// search for a free name apply to an empty path alone.
QString FixtureTemplateWriter::writeFile(const FixtureLibrary& library, const FixtureTemplateParameters& parameters,
                                         const QString& path)
{
    QString target = path;
    if (target.isEmpty()) {
        // The template's name becomes a file name: it must stay one name in the folder.
        if (!Pellin::isPlainFileName(parameters.name))
            return QString();
        const QString folderPath = templateFolderPath(library);
        if (!QDir().mkpath(folderPath))
            return QString();
        const QDir folder(folderPath);
        // The pattern only narrows the list, as Lamp*.xml also finds Lampshade.xml; the loop
        // compares whole names. With Lamp.xml and Lamp_1.xml taken, n reaches 2 and the result is
        // Lamp_2.xml.
        const QStringList taken = folder.entryList({parameters.name + QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
        QString fileName = parameters.name + QStringLiteral(".xml");
        for (int n = 1; taken.contains(fileName); ++n)
            fileName = parameters.name + QStringLiteral("_%1.xml").arg(n);
        target = folder.absolutePath() + QLatin1Char('/') + fileName;
    }
    QSaveFile file(target);
    // QSaveFile normally fills a temporary file and swaps it in on commit, so a failed save leaves
    // the old file alone. The fallback allows writing straight to the target where the folder
    // takes no temporary file, and that protection is then lost.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly)) {
        qDebug() << "Error: cannot open destination file";
        return QString();
    }
    FixtureTemplateWriter writer(library);
    // Must be set before save, which puts it in the document head, and write reads it to choose
    // between UUID and key.
    writer.version = 3;
    if (!writer.save(file, parameters)) {
        SaveFileCommit::discard(file);
        return QString();
    }
    QString error;
    if (!SaveFileCommit::commit(file, &error)) {
        qDebug().noquote() << "Error:" << error;
        return QString();
    }
    return target;
}
