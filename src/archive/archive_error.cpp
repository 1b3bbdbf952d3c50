/*
 * Gives an archive error its two readable forms. The exception carries the code and the ids it
 * concerns, and formats them into one untranslated line when what() is called. getErrorString
 * needs just the code, which is the index into the table of texts, so the order of that table must
 * follow the Error enumeration.
 */
#include "archive/archive_error.h"

#include <QCoreApplication>

#include <cstdio>

namespace Archive {

// The ids come in as object, array, database, while the members are declared database first. All
// three are the same integer type, so arguments given in the wrong order still compile. The base
// class gets an empty text because what() builds its own.
archive_exception::archive_exception(Error code, ObjectId objectId, ArrayId arrayId, DatabaseId databaseId)
    : std::runtime_error(std::string())
    , m_code(code)
    , m_databaseId(databaseId)
    , m_arrayId(arrayId)
    , m_objectId(objectId)
{
}

const char* archive_exception::what() const noexcept
{
    // The text lives in the exception, so the returned pointer is good only as long as the
    // exception is. Three ids of ten digits and a two-digit code make 72 characters, which fits
    // the 128 of the buffer.
    std::snprintf(m_text, sizeof m_text, "Archive error %d (ObjId %u, ArrayId %u, dbId %u)",
                  static_cast<int>(m_code), m_objectId, m_arrayId, m_databaseId);
    return m_text;
}

namespace {

// Codes 29 and 30 reuse the texts of 23 and 28.
const char* const errorTexts[] = {
    QT_TRANSLATE_NOOP("QObject", "Internal error"),
    QT_TRANSLATE_NOOP("QObject", "Commit failure"),
    QT_TRANSLATE_NOOP("QObject", "Database already present"),
    QT_TRANSLATE_NOOP("QObject", "Database not present"),
    QT_TRANSLATE_NOOP("QObject", "Database not initialised"),
    QT_TRANSLATE_NOOP("QObject", "File open error"),
    QT_TRANSLATE_NOOP("QObject", "Unknown array"),
    QT_TRANSLATE_NOOP("QObject", "File save error"),
    QT_TRANSLATE_NOOP("QObject", "Array not present"),
    QT_TRANSLATE_NOOP("QObject", "Array load error"),
    QT_TRANSLATE_NOOP("QObject", "Recover ID failed"),
    QT_TRANSLATE_NOOP("QObject", "Swap error"),
    QT_TRANSLATE_NOOP("QObject", "Find error"),
    QT_TRANSLATE_NOOP("QObject", "Edit transaction already started"),
    QT_TRANSLATE_NOOP("QObject", "Edit transaction not started"),
    QT_TRANSLATE_NOOP("QObject", "Edit transaction calling transponders"),
    QT_TRANSLATE_NOOP("QObject", "ID allocation failed on add"),
    QT_TRANSLATE_NOOP("QObject", "Added object already exists"),
    QT_TRANSLATE_NOOP("QObject", "Sequence number mismatch on add"),
    QT_TRANSLATE_NOOP("QObject", "Removed invalid object"),
    QT_TRANSLATE_NOOP("QObject", "Sequence number mismatch on remove"),
    QT_TRANSLATE_NOOP("QObject", "Restored object has pending edits"),
    QT_TRANSLATE_NOOP("QObject", "Restored object already exists"),
    QT_TRANSLATE_NOOP("QObject", "Restored invalid object"),
    QT_TRANSLATE_NOOP("QObject", "ID allocation failed on restore"),
    QT_TRANSLATE_NOOP("QObject", "Replaced object has pending edits"),
    QT_TRANSLATE_NOOP("QObject", "Replaced invalid object"),
    QT_TRANSLATE_NOOP("QObject", "Sequence number mismatch on replace"),
    QT_TRANSLATE_NOOP("QObject", "Directory number already used"),
    QT_TRANSLATE_NOOP("QObject", "Restored invalid object"),
    QT_TRANSLATE_NOOP("QObject", "Directory number already used"),
    QT_TRANSLATE_NOOP("QObject", "Directory number not used"),
    QT_TRANSLATE_NOOP("QObject", "Archive object not already present"),
    QT_TRANSLATE_NOOP("QObject", "Not recording edits"),
};

} // namespace

QString getErrorString(std::int32_t code)
{
    constexpr std::int32_t count = static_cast<std::int32_t>(std::size(errorTexts));
    // The table has 34 texts, so codes 0 to 33 find one, while -1 and 34 end here.
    if (code < 0 || code >= count)
        return QCoreApplication::translate("QObject", "Unknown error");
    return QCoreApplication::translate("QObject", errorTexts[code]);
}

} // namespace Archive
