#pragma once

// The inbox's entries in their order, as its list model reads them: the
// model knows this much of the store that owns it and drives its rows.

struct AnnouncementEntry;

class AnnouncementRows
{
public:
    virtual ~AnnouncementRows() = default;

    virtual int count() const = 0;
    // Null outside 0 .. count() - 1.
    virtual const AnnouncementEntry* entry(int row) const = 0;
};
