#pragma once

// The context menu of media clips in the browser: the media clip
// properties' "Delete", acting on the selected clips, offered only in the
// "Select" mode; in any other mode the menu is empty and is not shown.

#include "pellin_widgets/transient_menu.h"

class AbstractPropertyModel;

class MediaClipContextMenu : public TransientMenu
{
    Q_OBJECT

public:
    MediaClipContextMenu(const AbstractPropertyModel& clips, bool selectActive, QWidget* parent = nullptr);
    ~MediaClipContextMenu() override;
};
