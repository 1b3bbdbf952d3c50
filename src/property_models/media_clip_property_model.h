#pragma once

// The properties of the selected media clips; its action 0 is "Delete",
// which deletes the selected clips as one undoable step (clips in use stay,
// the user told or asked). Enabled while clips are selected.

#include "property_models/vesko_property_model.h"

#include <memory>

class QAction;
class VeskoServices;

class MediaClipPropertyModel : public VeskoPropertyModel
{
    Q_OBJECT

public:
    explicit MediaClipPropertyModel(VeskoServices& services, QObject* parent = nullptr);
    ~MediaClipPropertyModel() override;

    void retranslate() override;
    QAction* action(int index) const override;
    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected) override;
    void refreshSelection() override;

private:
    void deleteSelectedClips();

    std::unique_ptr<QAction> m_delete;
};
