#pragma once

// Reads the partner firm's integration report, a CSV file of sections (a
// header row naming its columns, data rows, a blank row ending it), into
// the entries of the processor's configuration (areas, zones, area scenes,
// devices and their buttons) and a list of errors with the record and
// column where each was found. Reading never stops at an error. Files above
// a size cap are refused unread, and the errors listed, the objects kept and
// the depth of a path are bounded, so that no file can make the parser hold
// more than a fixed amount.

#include "partner_integration/korv_integration_entry.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

class QIODevice;
class QTextStream;

class ReportParser
{
    Q_DECLARE_TR_FUNCTIONS(ReportParser)

public:
    static constexpr qint64 maximumFileSize = qint64(64) * 1024 * 1024;
    static constexpr std::size_t maximumListedErrors = 1000;
    static constexpr std::size_t maximumEntries = 1000000;
    static constexpr std::size_t maximumPathDepth = 64;

    struct Error
    {
        QString message;
        // The zero-based record; -1 for none.
        int row = -1;
        // The zero-based column of the record; -1 for none.
        int column = -1;

        bool operator==(const Error&) const = default;
    };

    enum class ColumnKind : int
    {
        Device = 0,
        Zone = 1,
        Area = 2,
        AreaScene = 3,
        HRef = 4,
        Component = 5,
        ComponentHRef = 6,
        None = 8,
    };

    ReportParser();

    // True exactly when the file was read without an error.
    bool parse(const QString& fileName);
    // The same for text already open; the stream is read to its end.
    bool parseStream(QTextStream& stream);
    void clear();

    const std::vector<KorvIntegration::Entry>& entries() const { return m_entries; }
    // The first maximumListedErrors errors, in the order found.
    const std::vector<Error>& errors() const { return m_errors; }
    // Every error found, also those not listed.
    std::size_t errorCount() const { return m_errorCount; }

    // Backslash and left-to-right mark: the separator of a path's names.
    // What the device holds, but no more than limit + 1 bytes (so that more
    // than the limit shows), in a buffer never larger than that.
    static QByteArray readBounded(QIODevice& device, qint64 limit);
    static QString pathSeparator();
    static QString joinPath(const KorvIntegration::HPath& path);

private:
    // The columns of the current section's header, sorted by kind.
    class ColumnMap
    {
    public:
        std::optional<int> find(ColumnKind kind) const;
        bool contains(ColumnKind kind) const { return find(kind).has_value(); }
        void insert(ColumnKind kind, int column);
        const std::vector<std::pair<ColumnKind, int>>& columns() const { return m_columns; }

    private:
        std::vector<std::pair<ColumnKind, int>> m_columns;
    };

    struct Section
    {
        ColumnMap columns;
        // 1 area, 3 device, 6 area scene, 7 zone; 0 invalid.
        int collection = 0;
    };

    void addError(const char* text, int row, int column, const QString& argument = QString());
    ColumnMap parseHeader(const QStringList& cells, int row);
    int sectionCollection(const ColumnMap& columns, int row);
    QString cell(const QStringList& cells, const ColumnMap& columns, ColumnKind kind, int row);
    bool parseEntryRow(const QStringList& cells, int row, const Section& section);
    void parseDeviceRow(const QStringList& cells, int row, const Section& section);
    void parseComponentRow(const QStringList& cells, int row, const ColumnMap& columns);
    void linkParents();

    std::vector<KorvIntegration::Entry> m_entries;
    std::vector<Error> m_errors;
    std::size_t m_errorCount = 0;
    std::optional<KorvIntegration::Entry> m_currentDevice;
    std::vector<std::pair<ColumnKind, QRegularExpression>> m_columnPatterns;
    QRegularExpression m_devicePattern;
    QRegularExpression m_buttonPattern;
};
