/*
 * Reads a text list of power-supply types into rows of a flat Qt list model and keeps two maps
 * beside them, one from serial id and one from normalised name to row number. The load method
 * fills all three and marks where the built-in rows end. Types taken from the open project are
 * appended behind that mark and indexed by name alone, so removing them means cutting the rows at
 * the mark and pruning the name map. Row numbers in the maps stay valid because rows are only
 * added or removed at the end. A proxy model presents the rows in natural name order.
 */
#include "kinet/kinet_power_supply_library.h"

#include "archive/typed_access.h"
#include "model/output/kinet_power_supply.h"
#include "pellin_core/natural_ordering.h"

#include <QFile>
#include <QRegularExpression>

#include <boost/tokenizer.hpp>

#include <set>
#include <string>

namespace {

// A type line is short; a longer one is no type line.
constexpr qint64 LineLimit = 4096;

// Decimal text as an unsigned 32-bit number; 0 for anything else.
std::uint32_t decimal(const std::string& field)
{
    bool ok = false;
    const qulonglong value = QString::fromStdString(field).toULongLong(&ok, 10);
    return ok && value <= 0xFFFFFFFFull ? static_cast<std::uint32_t>(value) : 0;
}

// Only the first match in the field counts. A single id adds itself, and a range adds both ends
// and all between: "0x0010-0x0012" gives 16, 17 and 18. A range whose end lies below its start
// adds nothing.
void collectSerials(const std::string& field, std::set<std::uint16_t>& serials)
{
    static const QRegularExpression pattern(
        QStringLiteral("0x([0-9a-fA-F]{4,4})(?:-0x([0-9a-fA-F]{4,4}))?"));
    const QRegularExpressionMatch match = pattern.match(QString::fromStdString(field));
    if (!match.hasMatch())
        return;
    const std::uint32_t first = match.captured(1).toUInt(nullptr, 16);
    const std::uint32_t last = match.hasCaptured(2) ? match.captured(2).toUInt(nullptr, 16) : first;
    // The counter is 32 bits wide so that a range ending at 0xFFFF can finish; a 16-bit one would
    // wrap to 0 and never pass the end.
    for (std::uint32_t id = first; id <= last; ++id)
        serials.insert(static_cast<std::uint16_t>(id));
}

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    // For " ab " the first kept character is at 1 and the last at 2, so the length is 2 - 1 + 1 =
    // 2.
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

} // namespace

KinetPowerSupplyLibrary::KinetPowerSupplyLibrary(const QString& file, QObject* parent) : QAbstractListModel(parent)
{
    QFile source(file);
    if (source.open(QIODevice::ReadOnly))
        load(source);
}

KinetPowerSupplyLibrary::~KinetPowerSupplyLibrary() = default;

void KinetPowerSupplyLibrary::load(QIODevice& source)
{
    beginResetModel();
    m_rows.clear();
    m_serialIndex.clear();
    m_nameIndex.clear();
    using Tokenizer = boost::tokenizer<boost::escaped_list_separator<char>>;
    while (!source.atEnd()) {
        const QByteArray raw = source.readLine(LineLimit);
        if (raw.size() == LineLimit - 1 && !raw.endsWith('\n')) {
            // Too long for a type line: drop all of it, not only its head,
            // so that its rest is not read as a line of its own.
            while (!source.atEnd() && !source.readLine(LineLimit).endsWith('\n')) {
            }
            continue;
        }
        const std::string line = trimmed(raw.toStdString());
        if (line.empty() || line.starts_with("//"))
            continue;
        std::vector<std::string> fields;
        try {
            // Quotes keep a comma inside a field. The separator leaves blanks around fields, hence
            // the second trim of each token.
            const Tokenizer tokens(line, boost::escaped_list_separator<char>('\\', ',', '"'));
            for (const std::string& token : tokens)
                fields.push_back(trimmed(token));
        } catch (const boost::escaped_list_error&) {
            continue; // a malformed escape: the line is no type
        }
        if (fields.size() < 4)
            continue;
        KinetPowerSupplyType type;
        type.name = QString::fromStdString(fields[0]);
        type.portCount = decimal(fields[1]);
        type.protocolVersion = static_cast<std::uint8_t>(decimal(fields[2]));
        type.chromasic = decimal(fields[3]) != 0;
        std::set<std::uint16_t> serials;
        for (std::size_t i = 4; i < fields.size(); ++i)
            collectSerials(fields[i], serials);
        // The name is checked before anything is stored, so a dropped repeat leaves its serial ids
        // out of the index too.
        const QString key = normaliseName(type.name);
        if (m_nameIndex.count(key))
            continue;
        const int row = static_cast<int>(m_rows.size());
        m_rows.push_back(type);
        // When two types list the same serial id, the later row takes it.
        for (std::uint16_t id : serials)
            m_serialIndex[id] = row;
        m_nameIndex.emplace(key, row);
    }
    // Rows from this number on belong to the project.
    m_builtInCount = static_cast<int>(m_rows.size());
    endResetModel();
}

int KinetPowerSupplyLibrary::rowCount(const QModelIndex& parent) const
{
    // A valid parent has no children, which keeps the list flat.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant KinetPowerSupplyLibrary::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount())
        return {};
    const KinetPowerSupplyType& row = m_rows[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return row.name;
    case PortCountRole:
        return static_cast<uint>(row.portCount);
    case ProtocolVersionRole:
        return static_cast<int>(row.protocolVersion);
    case ChromasicRole:
        return row.chromasic;
    default:
        return {};
    }
}

QModelIndex KinetPowerSupplyLibrary::indexOfSerial(std::uint16_t serialId) const
{
    const auto it = m_serialIndex.find(serialId);
    return it == m_serialIndex.end() ? QModelIndex() : index(it->second, 0);
}

QModelIndex KinetPowerSupplyLibrary::indexOfName(const QString& name) const
{
    const auto it = m_nameIndex.find(normaliseName(name));
    return it == m_nameIndex.end() ? QModelIndex() : index(it->second, 0);
}

void KinetPowerSupplyLibrary::addType(const KinetPowerSupplyType& type)
{
    if (indexOfName(type.name).isValid())
        return;
    // The size before the append is the new row's number; the views must be told of it before the
    // vector grows.
    const int row = static_cast<int>(m_rows.size());
    beginInsertRows(QModelIndex(), row, row);
    m_rows.push_back(type);
    m_nameIndex.emplace(normaliseName(type.name), row);
    endInsertRows();
}

void KinetPowerSupplyLibrary::addProjectTypes()
{
    auto supplies = Archive::ObjectIterator<KinetPowerSupply>::begin();
    while (supplies.next()) {
        KinetPowerSupplyType type;
        type.name = supplies->getTypeName();
        type.portCount = supplies->getPortCount();
        type.protocolVersion = supplies->getProtocolVersion();
        type.chromasic = supplies->isChromasic();
        // Supplies of one type share a row, since a name already known is passed over.
        addType(type);
    }
}

void KinetPowerSupplyLibrary::removeProjectTypes()
{
    const int count = static_cast<int>(m_rows.size());
    if (count <= m_builtInCount)
        return;
    // With 10 built-in rows and 13 in all, rows 10 to 12 go. The serial index needs no pruning, as
    // only the load writes to it.
    beginRemoveRows(QModelIndex(), m_builtInCount, count - 1);
    m_rows.resize(static_cast<std::size_t>(m_builtInCount));
    std::erase_if(m_nameIndex, [this](const auto& entry) { return entry.second >= m_builtInCount; });
    endRemoveRows();
}

void KinetPowerSupplyLibrary::clear()
{
    beginResetModel();
    m_rows.clear();
    m_serialIndex.clear();
    m_nameIndex.clear();
    m_builtInCount = 0;
    endResetModel();
}

QString KinetPowerSupplyLibrary::normaliseName(const QString& name)
{
    static const QRegularExpression other(QStringLiteral("[^a-z0-9]"));
    // Lowering the case comes first, because the pattern would otherwise strip capitals: "Type
    // A-12" becomes "typea12".
    return name.toLower().remove(other);
}

KinetPowerSupplyLibrarySortProxy::KinetPowerSupplyLibrarySortProxy(QObject* parent) : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(true);
    // A proxy keeps the source's order until it is asked to sort; from then on the dynamic setting
    // keeps added rows in place.
    sort(0, Qt::AscendingOrder);
}

bool KinetPowerSupplyLibrarySortProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    return Pellin::naturalOrdering(left.data(Qt::DisplayRole).toString(), right.data(Qt::DisplayRole).toString()) < 0;
}
