#pragma once

// The drag data of the selected fixture instances on the plan. It also
// answers as a fixture selection, so that instances dragged off the plan can
// be dropped on the patch to address their fixtures.

#include "style/fixture_selection_mime_data.h"

class FixtureInstanceSelectionMimeData : public FixtureSelectionMimeData
{
    Q_OBJECT

public:
    FixtureInstanceSelectionMimeData() = default;

    bool hasFormat(const QString& format) const override;
};
