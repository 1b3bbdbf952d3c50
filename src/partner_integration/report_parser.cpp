/*
 * Turns CSV text into entries in two passes. In the first, parseStream works as a state machine:
 * the first non-blank row after a gap is the header, which fixes the columns and the kind of
 * section, and the rows below it go to parseEntryRow or parseDeviceRow until a blank row. Device
 * rows also share m_currentDevice, the device that later component rows belong to. In the second,
 * linkParents sorts the entries and looks up parents, so an area may stand after the objects in
 * it. parse clears earlier results before it starts; parseStream adds to what is held.
 */
#include "partner_integration/report_parser.h"

#include "os/file_system.h"
#include "partner_integration/csv_row_reader.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <algorithm>
#include <cerrno>

namespace {

using ColumnKind = ReportParser::ColumnKind;

// Callers only test for a match, so plain parentheses in the patterns group without capturing.
QRegularExpression pattern(const QString& text)
{
    return QRegularExpression(text, QRegularExpression::CaseInsensitiveOption |
                                        QRegularExpression::DontCaptureOption);
}

bool isBlank(const QStringList& cells)
{
    // all_of is true for an empty range, so a row without cells and a row of empty cells such as
    // ",,," both count as blank.
    return std::all_of(cells.begin(), cells.end(), [](const QString& cell) {
        return std::all_of(cell.begin(), cell.end(), [](QChar c) { return c.isSpace(); });
    });
}

bool hasText(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return !c.isSpace(); });
}

// Inverse of collectionOfNameColumn; the two switches must be changed together.
std::optional<ColumnKind> nameColumnOf(int collection)
{
    switch (collection) {
    case 1: return ColumnKind::Area;
    case 3: return ColumnKind::Device;
    case 6: return ColumnKind::AreaScene;
    case 7: return ColumnKind::Zone;
    default: return std::nullopt;
    }
}

int collectionOfNameColumn(ColumnKind kind)
{
    switch (kind) {
    case ColumnKind::Device: return 3;
    case ColumnKind::Zone: return 7;
    case ColumnKind::Area: return 1;
    case ColumnKind::AreaScene: return 6;
    default: return 0;
    }
}

bool isNameColumn(ColumnKind kind)
{
    return collectionOfNameColumn(kind) != 0;
}

} // namespace

std::optional<int> ReportParser::ColumnMap::find(ColumnKind kind) const
{
    // lower_bound needs m_columns sorted by kind, which insert keeps up. It yields the first kind
    // not below the wanted one, possibly a greater one, hence the comparison that follows.
    const auto found = std::lower_bound(m_columns.begin(), m_columns.end(), kind,
                                        [](const auto& column, ColumnKind wanted) { return column.first < wanted; });
    if (found == m_columns.end() || found->first != kind)
        return std::nullopt;
    return found->second;
}

// Inserts at the sorted position. A kind already present keeps its first column.
void ReportParser::ColumnMap::insert(ColumnKind kind, int column)
{
    const auto at = std::lower_bound(m_columns.begin(), m_columns.end(), kind,
                                     [](const auto& entry, ColumnKind wanted) { return entry.first < wanted; });
    if (at == m_columns.end() || at->first != kind)
        m_columns.insert(at, {kind, column});
}

// The header patterns are anchored at both ends, so "Area Scene Name" fails the Area pattern and
// "Component HRef" fails the Component one. The device and button patterns are anchored only at
// the start: "/device/12/x" passes as well as "/device/12".
ReportParser::ReportParser()
    : m_columnPatterns{
          {ColumnKind::Device, pattern(QStringLiteral("^\\s*Devices?\\s*(?:(Names?\\s*)?)$"))},
          {ColumnKind::Zone, pattern(QStringLiteral("^\\s*Zones?\\s*(?:(Names?\\s*)?)$"))},
          {ColumnKind::Area, pattern(QStringLiteral("^\\s*Areas?\\s*(?:(Names?\\s*)?)$"))},
          {ColumnKind::AreaScene, pattern(QStringLiteral("^\\s*Area\\s*Scenes?\\s*(?:(Names?\\s*)?)$"))},
          {ColumnKind::HRef, pattern(QStringLiteral("^\\s*h?refs?\\s*$"))},
          {ColumnKind::Component, pattern(QStringLiteral("^\\s*Components?\\s*$"))},
          {ColumnKind::ComponentHRef, pattern(QStringLiteral("^\\s*Component\\s*h?refs?\\s*$"))},
      },
      // Compiled once here rather than for every record they test.
      m_devicePattern(pattern(QStringLiteral("^/device/\\d+"))),
      m_buttonPattern(pattern(QStringLiteral("^/button/\\d+")))
{
}

QString ReportParser::pathSeparator()
{
    // Both characters are needed to split a path, so a lone backslash stays part of a name.
    return QStringLiteral("\\\u200E");
}

QString ReportParser::joinPath(const KorvIntegration::HPath& path)
{
    QStringList names;
    names.reserve(qsizetype(path.names.size()));
    for (const QString& name : path.names)
        names.append(name);
    return names.join(pathSeparator());
}

void ReportParser::clear()
{
    m_entries.clear();
    m_errors.clear();
    m_errorCount = 0;
    m_currentDevice.reset();
}

void ReportParser::addError(const char* text, int row, int column, const QString& argument)
{
    // Counted before the cap is tested, so parseStream still reports failure when the list is
    // full.
    ++m_errorCount;
    if (m_errors.size() >= maximumListedErrors)
        return;
    QString message = tr(text);
    // The default argument is a null string, which marks a message without %1; an empty but
    // non-null argument is still filled in.
    if (!argument.isNull())
        message = message.arg(argument);
    m_errors.push_back(Error{message, row, column});
}

QByteArray ReportParser::readBounded(QIODevice& device, qint64 limit)
{
    // Pieces as large as what the device says it holds, so that a small file
    // takes a small buffer; a file that grew meanwhile, or a device that
    // tells no size, is read on in pieces of a fixed size. The buffer grows
    // by doubling but never past one byte over the limit.
    constexpr qint64 piece = 64 * 1024;
    // One byte over the limit tells the caller that there was more. With a limit of 10 and a
    // device of 20 bytes, the first read asks for min(11, 20) = 11 bytes and the loop ends with 11
    // held.
    const qint64 bound = limit + 1;
    QByteArray bytes;
    while (bytes.size() < bound && !device.atEnd()) {
        const qint64 held = bytes.size();
        const qint64 available = device.bytesAvailable();
        const qint64 wanted = std::min(bound - held, available > 0 ? available : piece);
        // For example, a capacity of 131072 with 196608 bytes needed grows to 262144, unless the
        // bound is lower.
        if (bytes.capacity() < held + wanted)
            bytes.reserve(qsizetype(std::min(bound, std::max(held + wanted, 2 * qint64(bytes.capacity())))));
        bytes.resize(qsizetype(held + wanted));
        const qint64 got = device.read(bytes.data() + held, wanted);
        // Cuts off the part of the buffer that the read did not fill; a failed read returns -1 and
        // counts as 0 bytes.
        bytes.resize(qsizetype(held + std::max<qint64>(got, 0)));
        // Without this, a device that yields nothing yet does not report its end would keep the
        // loop running.
        if (got <= 0)
            break;
    }
    return bytes;
}

bool ReportParser::parse(const QString& fileName)
{
    clear();
    const QFileInfo info(fileName);
    // Only a regular file has an end: a device or a pipe could be read for
    // ever or block the program.
    QString problem;
    // A path that does not exist passes both tests and fails at open, which supplies the system's
    // own message.
    if (info.exists() && !info.isFile())
        problem = tr("The path is not a regular file");
    else if (info.size() > maximumFileSize)
        problem = tr("The file is larger than %1 MiB").arg(maximumFileSize / (1024 * 1024));
    QByteArray bytes;
    if (problem.isEmpty()) {
        QFile file(fileName);
        // Cleared so that a code left by an earlier call is not taken for the cause. If open fails
        // without setting errno, the text comes from the QFile error instead.
        errno = 0;
        if (!file.open(QIODevice::ReadOnly)) {
            const int error = errno;
            problem = error != 0 ? Pellin::getSystemErrorString(error) : Pellin::getFileErrorString(file.error());
            // The message closes the sentence itself.
            if (problem.endsWith(QLatin1Char('.')))
                problem.chop(1);
        } else {
            // Read no further than the cap even when the file grew meanwhile.
            bytes = readBounded(file, maximumFileSize);
            if (bytes.size() > maximumFileSize)
                problem = tr("The file is larger than %1 MiB").arg(maximumFileSize / (1024 * 1024));
        }
    }
    // Failures before parsing meet here and become a single error tied to no row or column.
    if (!problem.isEmpty()) {
        addError(QT_TR_NOOP("Failed to open report. Error: %1."), -1, -1, problem);
        return false;
    }
    QTextStream stream(bytes);
    return parseStream(stream);
}

bool ReportParser::parseStream(QTextStream& stream)
{
    CsvRowReader reader(QLatin1Char(','), QLatin1Char('"'));
    std::optional<Section> section;
    // Three states: no section (the next non-blank row is a header), a section with a collection
    // (rows become entries), and a section with collection 0, whose rows are skipped up to the
    // next blank row.
    for (int row = 0; !stream.atEnd(); ++row) {
        const QStringList cells = reader.readRow(stream);
        // The row is still handled below with the cells that were read.
        if (reader.wasTruncated())
            addError(QT_TR_NOOP("The row holds more than %1 columns; the rest of it was not read."), row, -1,
                     QString::number(CsvRowReader::maximumFields));
        if (isBlank(cells)) {
            // Keeps component rows of a later device section from being attached to the last
            // device of this one.
            if (section && section->collection == 3)
                m_currentDevice.reset();
            section.reset();
        } else if (!section) {
            Section header;
            header.columns = parseHeader(cells, row);
            header.collection = sectionCollection(header.columns, row);
            section = std::move(header);
        } else if (section->collection == 3) {
            parseDeviceRow(cells, row, *section);
        } else if (section->collection != 0) {
            parseEntryRow(cells, row, *section);
        }
        // Tested once per row, and a device row can add two entries, the device and its button, so
        // the list ends at 1000000 or 1000001 when it started empty.
        if (m_entries.size() >= maximumEntries) {
            addError(QT_TR_NOOP("The report holds more than %1 objects; reading stopped."), row, -1,
                     QString::number(maximumEntries));
            break;
        }
    }
    // Runs after an early stop too, so the entries kept still get their parents.
    linkParents();
    return m_errorCount == 0;
}

// Maps header cells to columns. Cells that match no pattern are ignored without an error, so a
// report may carry extra columns.
ReportParser::ColumnMap ReportParser::parseHeader(const QStringList& cells, int row)
{
    ColumnMap columns;
    for (int index = 0; index < cells.size(); ++index) {
        const QString& text = cells.at(index);
        if (text.isEmpty())
            continue;
        for (const auto& [kind, expression] : m_columnPatterns) {
            if (!expression.match(text).hasMatch())
                continue;
            // The first of two equal headers stays in use. The section is still read, but the
            // error makes the result false.
            if (columns.contains(kind))
                addError(QT_TR_NOOP("Duplicate column \"%1\" parsed."), row, index, text);
            else
                columns.insert(kind, index);
            break;
        }
    }
    return columns;
}

// Picks the collection from the one name column the header must have, or returns 0 to have the
// section skipped. A header with neither a name column nor a component column is skipped without
// an error.
int ReportParser::sectionCollection(const ColumnMap& columns, int row)
{
    std::optional<ColumnKind> name;
    int names = 0;
    for (const auto& [kind, index] : columns.columns()) {
        if (isNameColumn(kind)) {
            name = kind;
            ++names;
        }
    }
    if (names == 0) {
        if (const std::optional<int> component = columns.find(ColumnKind::Component))
            addError(QT_TR_NOOP("Component import requires associated device."), row, *component);
        return 0;
    }
    // For example, a header with both "Area" and "Zone" leaves open which of the two its rows
    // describe.
    if (names > 1) {
        addError(QT_TR_NOOP("Columns conflict on the type of the current section."), row, -1);
        return 0;
    }
    if (!columns.contains(ColumnKind::HRef)) {
        addError(QT_TR_NOOP("HRef section required for parsing a valid type."), row, -1);
        return 0;
    }
    // Exactly one name column was counted by now, so name holds a value.
    return collectionOfNameColumn(*name);
}

// Gives an empty string both when the header lacks the column, which is no error here, and when
// the row is too short, which is one.
QString ReportParser::cell(const QStringList& cells, const ColumnMap& columns, ColumnKind kind, int row)
{
    const std::optional<int> index = columns.find(kind);
    if (!index)
        return {};
    // With HRef at column 2, a row of two cells is recorded here, and parseEntryRow then adds its
    // own error for the empty href.
    if (*index >= cells.size()) {
        addError(QT_TR_NOOP("Expected csv column missing for row."), row, *index);
        return {};
    }
    return cells.at(*index).trimmed();
}

// Returns true exactly when one entry was appended; parseDeviceRow relies on that to find it at
// the back of m_entries.
bool ReportParser::parseEntryRow(const QStringList& cells, int row, const Section& section)
{
    // The dereference requires collection 1, 3, 6 or 7; parseStream does not pass on sections with
    // 0.
    const ColumnKind nameColumn = *nameColumnOf(section.collection);
    const QString href = cell(cells, section.columns, ColumnKind::HRef, row);
    if (href.isEmpty()) {
        addError(QT_TR_NOOP("A valid href is required for the object."), row,
                 section.columns.find(ColumnKind::HRef).value_or(-1));
        return false;
    }
    // In a device section, rows with another kind of href are passed over without an error.
    if (section.collection == 3 && !m_devicePattern.match(href).hasMatch())
        return false;
    const QString name = cell(cells, section.columns, nameColumn, row);
    if (name.isEmpty()) {
        addError(QT_TR_NOOP("A valid name/path is required for the object."), row,
                 section.columns.find(nameColumn).value_or(-1));
        return false;
    }
    // Empty names between separators are kept and count towards the depth.
    const QStringList names = name.split(pathSeparator(), Qt::KeepEmptyParts, Qt::CaseSensitive);
    if (std::size_t(names.size()) > maximumPathDepth) {
        addError(QT_TR_NOOP("The path holds more than %1 names."), row, section.columns.find(nameColumn).value_or(-1),
                 QString::number(maximumPathDepth));
        return false;
    }
    KorvIntegration::HPath path;
    // The names A, B, C give a device the path A, "B - C", so its parent is looked up as A. With
    // just two names the path has one name and the device is placed at the top. A single name is
    // passed over without an error.
    if (section.collection == 3) {
        // Station and device: the last two names become one.
        if (names.size() < 2)
            return false;
        path.names.assign(names.begin(), names.end() - 2);
        path.names.push_back(names.at(names.size() - 2) + QLatin1String(" - ") + names.last());
    } else {
        path.names.assign(names.begin(), names.end());
    }
    // The parent stays unset until linkParents, when the areas are known.
    m_entries.push_back(
        KorvIntegration::Entry{section.collection, KorvIntegration::HRef{href.toLower()}, std::move(path), std::nullopt});
    return true;
}

void ReportParser::parseDeviceRow(const QStringList& cells, int row, const Section& section)
{
    // Reads without reporting: a short row is normal for a row that only continues a device, while
    // cell would record an error for it.
    const auto raw = [&](ColumnKind kind) {
        const std::optional<int> index = section.columns.find(kind);
        return index && *index < cells.size() ? cells.at(*index) : QString();
    };
    // Text in either column starts a new device; otherwise the row belongs to the current one.
    if (hasText(raw(ColumnKind::Device)) || hasText(raw(ColumnKind::HRef))) {
        // Keeps a copy, since later additions to m_entries can move its elements. On failure the
        // old device is dropped, so that the components below are not credited to it.
        if (parseEntryRow(cells, row, section))
            m_currentDevice = m_entries.back();
        else
            m_currentDevice.reset();
    }
    if (section.columns.contains(ColumnKind::Component))
        parseComponentRow(cells, row, section.columns);
}

void ReportParser::parseComponentRow(const QStringList& cells, int row, const ColumnMap& columns)
{
    // Components below a rejected device are skipped without further errors.
    if (!m_currentDevice)
        return;
    const QString href = cell(cells, columns, ColumnKind::ComponentHRef, row);
    // An empty href passes, so that a name without an href is reported below.
    if (!href.isEmpty() && !m_buttonPattern.match(href).hasMatch())
        return;
    const QString name = cell(cells, columns, ColumnKind::Component, row);
    // A component "Up" of the device A, "B - C" gets the path A, "B - C", "Up". Its parent is set
    // here, as linkParents looks only among areas.
    if (!href.isEmpty() && !name.isEmpty()) {
        KorvIntegration::HPath path = m_currentDevice->path;
        path.names.push_back(name);
        m_entries.push_back(KorvIntegration::Entry{5, KorvIntegration::HRef{href.toLower()}, std::move(path),
                                                   m_currentDevice->href});
    } else if (!href.isEmpty()) {
        addError(QT_TR_NOOP("Device component name not specified."), row,
                 columns.find(ColumnKind::Component).value_or(-1));
    } else if (!name.isEmpty()) {
        addError(QT_TR_NOOP("Device component href not specified."), row,
                 columns.find(ColumnKind::ComponentHRef).value_or(-1));
    }
}

// Finds parents by binary search over the areas. As a side effect, entries() lists areas first,
// then the rest, both groups ordered by path instead of by report row.
void ReportParser::linkParents()
{
    using KorvIntegration::Entry;
    const auto byPath = [](const Entry& a, const Entry& b) { return a.path < b.path; };
    // Stable, so of two areas with the same path the one reported first comes first and is the one
    // found as parent.
    std::stable_sort(m_entries.begin(), m_entries.end(), byPath);
    // Must be stable as well: the areas have to stay sorted by path for lower_bound.
    const auto areasEnd =
        std::stable_partition(m_entries.begin(), m_entries.end(), [](const Entry& entry) { return entry.collection == 1; });
    for (Entry& entry : m_entries) {
        // Buttons already have their device as parent.
        if (entry.parent || entry.path.names.empty())
            continue;
        KorvIntegration::HPath parentPath{{entry.path.names.begin(), entry.path.names.end() - 1}};
        if (parentPath.names.empty()) {
            // An empty href marks an object at the top, unlike an unset parent, which means that
            // no area with the parent path was found.
            entry.parent = KorvIntegration::HRef{};
            continue;
        }
        const auto area = std::lower_bound(m_entries.begin(), areasEnd, parentPath,
                                           [](const Entry& candidate, const KorvIntegration::HPath& wanted) {
                                               return candidate.path < wanted;
                                           });
        if (area != areasEnd && area->path == parentPath)
            entry.parent = area->href;
    }
}
