#pragma once

// Gives a background image new settings ("Set Background"): image, path,
// scale, position, clip and flag at once. The former image loses a reference
// and the new one gains one (a path without a key is added to the project's
// resources first). Redo and undo exchange the held settings with the
// element's. Invalid when the settings equal the element's, positions and
// clips compared within the fuzzy tolerance.

#include "pellin_widgets/app/archive_command.h"

#include "model/core/background_element.h"

#include <cstdint>

class ReplaceBackgroundElementCommand : public ArchiveCommand
{
public:
    ReplaceBackgroundElementCommand(std::uint32_t elementId, const BackgroundElement& settings,
                                    QUndoCommand* parent = nullptr);

    bool isValid() const override;

protected:
    void doRedo() override { swap(); }
    void doUndo() override { swap(); }

private:
    void swap();

    std::uint32_t m_elementId;
    BackgroundElement m_settings;
};
