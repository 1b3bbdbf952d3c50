#pragma once

// The base of the application's property models: the engine they read the
// open project through, and the three things the engine asks of every one of
// them (follow the theme, follow the selection, read the selection again
// after an edit). A model that shows none of these leaves them empty.

#include "pellin_widgets/property/abstract_property_model.h"

#include <QSize>

class IdChangeSet;
class VeskoAppEngine;

class VeskoPropertyModel : public AbstractPropertyModel
{
    Q_OBJECT

public:
    explicit VeskoPropertyModel(VeskoAppEngine& engine, QObject* parent = nullptr);
    ~VeskoPropertyModel() override;

    // Icons and colours follow the theme in use.
    virtual void updateIcons();
    // Each model decides whether a selection change concerns it.
    virtual void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected);
    // Reads the selected objects again (after an edit of their array).
    virtual void refreshSelection();

protected:
    VeskoAppEngine& engine() const { return m_engine; }
    // The size of the current database's layout 0; (-1, -1) without one.
    static QSize projectLayoutSize();

private:
    VeskoAppEngine& m_engine;
};
