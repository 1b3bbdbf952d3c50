#pragma once

// The registered record of a cue macro's DALI command frame: the registry
// knows code 403 by this class, whose stream form is empty; the command itself
// is read and written by the cue macro.

#include "archive/record_code.h"

// A DALI macro.
class DaliMacro
{
public:
    ARCHIVE_RECORD_CODE(DaliMacro, 403)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};
