#include "property_models/media_clip_property_model.h"

#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/services/vesko_services.h"
#include "commands/delete_media_clips_command.h"
#include "model/core/media_clip.h"

#include <QAction>

#include <memory>

MediaClipPropertyModel::MediaClipPropertyModel(VeskoServices& services, QObject* parent)
    : VeskoPropertyModel(services, parent)
{
    m_delete = std::make_unique<QAction>();
    m_delete->setEnabled(false);
    connect(m_delete.get(), &QAction::triggered, this, &MediaClipPropertyModel::deleteSelectedClips);
    retranslate();
}

MediaClipPropertyModel::~MediaClipPropertyModel() = default;

QAction* MediaClipPropertyModel::action(int index) const
{
    return index == 0 ? m_delete.get() : nullptr;
}

void MediaClipPropertyModel::retranslate()
{
    m_delete->setText(tr("Delete"));
}

void MediaClipPropertyModel::onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected)
{
    (void)deselected;
    (void)selected;
    refreshSelection();
}

void MediaClipPropertyModel::refreshSelection()
{
    m_delete->setEnabled(services().selectionManager().selection(MediaClip::_getArrayId()).any());
}

void MediaClipPropertyModel::deleteSelectedClips()
{
    const Pellin::Bitvector clips = services().selectionManager().selection(MediaClip::_getArrayId());
    if (clips.none())
        return;
    auto command = std::make_unique<DeleteMediaClipsCommand>(clips, services().commandServices());
    services().undoFramework().push(command);
}
