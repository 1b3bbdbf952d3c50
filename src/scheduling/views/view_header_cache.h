#pragma once

// The builder and header of each band of a view (orientation 1 above the
// content, 2 beside it). Replacing a builder tells the owner through its
// hooks, so that it can disconnect the old header and feed the new builder.

#include <QSize>

#include <array>
#include <memory>

namespace Scheduling {

class ViewHeader;
class ViewHeaderBuilder;

class ViewHeaderCache
{
public:
    // Both bands start with a null builder and its invisible header.
    ViewHeaderCache();
    virtual ~ViewHeaderCache();
    ViewHeaderCache(const ViewHeaderCache&) = delete;
    ViewHeaderCache& operator=(const ViewHeaderCache&) = delete;

    // Installs the builder in the band of the header it makes; the argument
    // receives the builder that was there. Throws std::out_of_range for a
    // header of another orientation (the builder stays with the caller).
    void setBuilder(std::unique_ptr<ViewHeaderBuilder>& builder);
    void resetBuilder(int orientation);
    ViewHeader* header(int orientation) const;
    ViewHeaderBuilder* builder(int orientation) const;
    // Width of the visible vertical header, height of the visible horizontal one.
    QSize headerSizes() const;

protected:
    virtual void headerAdded(int orientation) { (void)orientation; }
    virtual void headerRemoved(int orientation) { (void)orientation; }

private:
    struct Entry
    {
        std::unique_ptr<ViewHeaderBuilder> builder;
        std::shared_ptr<ViewHeader> header;
    };

    const Entry& entry(int orientation) const;

    std::array<Entry, 2> m_entries;
};

} // namespace Scheduling
