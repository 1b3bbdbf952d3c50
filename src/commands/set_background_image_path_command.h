#pragma once

// Gives a background element another image file ("Set Background Image"):
// the resource key, or for a null key the file of the path added to the
// project's resources; an empty path takes the image away. The former image
// loses its reference and the new one gains one. Redo and undo exchange the
// held image with the element's. A file that cannot be read changes nothing.

#include "pellin_widgets/app/archive_command.h"

#include <QString>
#include <QUuid>

#include <cstdint>

class SetBackgroundImagePathCommand : public ArchiveCommand
{
public:
    SetBackgroundImagePathCommand(std::uint32_t elementId, const QUuid& key, const QString& path,
                                  QUndoCommand* parent = nullptr);

protected:
    void doRedo() override { swap(); }
    void doUndo() override { swap(); }

private:
    void swap();

    std::uint32_t m_elementId;
    QUuid m_key;
    QString m_path;
};
