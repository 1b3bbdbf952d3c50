#pragma once

#include <QString>

#include <cstdint>
#include <stdexcept>

namespace Archive {

using ObjectId = std::uint32_t;
using ArrayId = std::uint32_t;
using DatabaseId = std::uint32_t;

constexpr ObjectId INVALID_OBJECT = 0xFFFFFFFFu;
constexpr std::uint32_t NO_ID = 0xFFFFFFFFu;

enum Error : std::int32_t {
    InternalError = 0,
    CommitFailure = 1,
    DatabaseAlreadyPresent = 2,
    DatabaseNotPresent = 3,
    DatabaseNotInitialised = 4,
    FileOpenError = 5,
    UnknownArray = 6,
    FileSaveError = 7,
    ArrayNotPresent = 8,
    ArrayLoadError = 9,
    RecoverIdFailed = 10,
    SwapError = 11,
    FindError = 12,
    EditTransactionAlreadyStarted = 13,
    EditTransactionNotStarted = 14,
    EditTransactionCallingTransponders = 15,
    IdAllocationFailedOnAdd = 16,
    AddedObjectAlreadyExists = 17,
    SequenceMismatchOnAdd = 18,
    RemovedInvalidObject = 19,
    SequenceMismatchOnRemove = 20,
    RestoredObjectHasPendingEdits = 21,
    RestoredObjectAlreadyExists = 22,
    RestoredInvalidObject = 23,
    IdAllocationFailedOnRestore = 24,
    ReplacedObjectHasPendingEdits = 25,
    ReplacedInvalidObject = 26,
    SequenceMismatchOnReplace = 27,
    DirectoryNumberAlreadyUsed = 28,
    DirectoryRestoredInvalidObject = 29,
    DirectoryNumberAlreadyUsed2 = 30,
    DirectoryNumberNotUsed = 31,
    ArchiveObjectNotAlreadyPresent = 32,
    NotRecordingEdits = 33,
};

// The one error of the object database: a code from the table above and the
// database, array and object it concerns (NO_ID where none applies).
class archive_exception : public std::runtime_error
{
public:
    archive_exception(Error code, ObjectId objectId = NO_ID, ArrayId arrayId = NO_ID,
                      DatabaseId databaseId = NO_ID);

    // "Archive error %d (ObjId %u, ArrayId %u, dbId %u)"
    const char* what() const noexcept override;

    Error code() const { return m_code; }
    DatabaseId databaseId() const { return m_databaseId; }
    ArrayId arrayId() const { return m_arrayId; }
    ObjectId objectId() const { return m_objectId; }

private:
    Error m_code;
    DatabaseId m_databaseId;
    ArrayId m_arrayId;
    ObjectId m_objectId;
    mutable char m_text[128] = {};
};

// The translated text of an error code; "Unknown error" for a code without one.
QString getErrorString(std::int32_t code);

} // namespace Archive
