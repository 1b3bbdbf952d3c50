#pragma once

// The base of the tag-set and tag pages: each records its own edits, so
// that leaving it forward or with Commit makes them one undo step and
// leaving it back or with Cancel reverts them, and each is told when the tag
// set or tag of the tag model that it may show has changed.

#include "helpers/configure_tags/configure_tags_services.h"
#include "helpers/helper_page.h"

#include <cstdint>

class ConfigureTagOrTagSetPage : public HelperPage
{
    Q_OBJECT

public:
    ConfigureTagOrTagSetPage(HelperWidget& helper, const ConfigureTagsServices& services);

    // Edits recorded, or a name typed and not yet committed.
    bool hasUnsavedChanges() const;
    // With unsaved changes asks whether to discard them.
    bool confirmLeave();

protected:
    virtual bool hasTypingNotCommitted() const { return false; }
    virtual void tagSetChanged(std::uint32_t tagSetId) = 0;
    virtual void tagChanged(std::uint32_t tagId) = 0;

    ConfigureTagsServices m_services;

private:
    void dispatchModelChange(const QModelIndex& first);
};
