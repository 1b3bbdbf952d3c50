#include "widgets/media_clip_context_menu.h"

#include "widgets/property_action_entries.h"

MediaClipContextMenu::MediaClipContextMenu(const AbstractPropertyModel& clips, bool selectActive, QWidget* parent)
    : TransientMenu(parent)
{
    // Action 0 of the media clip properties is "Delete".
    if (selectActive)
        PropertyActionEntries::add(*this, clips, {0});
}

MediaClipContextMenu::~MediaClipContextMenu() = default;
