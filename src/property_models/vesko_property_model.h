#pragma once

// The base of the application's property models: the three things the
// application engine asks of every one of them (follow the theme, follow the
// selection, read the selection again after an edit). A model that shows none
// of these leaves them empty. Each model takes the services it uses itself.

#include "pellin_widgets/property/abstract_property_model.h"

#include <QSize>

class IdChangeSet;

class VeskoPropertyModel : public AbstractPropertyModel
{
    Q_OBJECT

public:
    explicit VeskoPropertyModel(QObject* parent = nullptr);
    ~VeskoPropertyModel() override;

    // Icons and colours follow the theme in use.
    virtual void updateIcons();
    // Each model decides whether a selection change concerns it.
    virtual void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected);
    // Reads the selected objects again (after an edit of their array).
    virtual void refreshSelection();

protected:
    // The size of the current database's layout 0; (-1, -1) without one.
    static QSize projectLayoutSize();
};
