#pragma once

// The base of the per-object undo records of the model operations: a removal
// fills its record with what it took away, the restoration puts back exactly
// that, and a swap exchanges a stored value with the record's, so applying it
// twice restores the first state.

namespace TarnelOperations {

class UndoData
{
public:
    virtual ~UndoData() = default;
};

} // namespace TarnelOperations
