#pragma once

// Typed access to the usage records of the current database, by their fixed
// record ids in array 37. An object of another class counts as absent.
//
// Transactions: every write goes through editRecord, which registers the
// record with the calling thread's open edit transaction (an archive error,
// such as no open transaction, passes to the caller); the tracker never opens
// one itself, except for the GUI-feature counters called with none open.
// Queries read currentRecord (the calling thread's own pending edits
// included) unless they say they read the committed record.

#include "appengine/usage_tracker/usage_record.h"
#include "archive/access.h"

namespace UsageTracker {

template <class R>
Archive::ObjectPtr<R> editRecord()
{
    return Archive::ObjectPtr<R>(Archive::getMod(UsageRecords::UsageArrayId, R::RecordId));
}

template <class R>
Archive::ConstObjectPtr<R> currentRecord()
{
    return Archive::ConstObjectPtr<R>(Archive::getFromContext(UsageRecords::UsageArrayId, R::RecordId));
}

template <class R>
Archive::ConstObjectPtr<R> committedRecord()
{
    return Archive::ConstObjectPtr<R>(Archive::get(UsageRecords::UsageArrayId, R::RecordId));
}

} // namespace UsageTracker
