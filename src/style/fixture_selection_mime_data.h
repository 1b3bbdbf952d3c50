#pragma once

// The drag data of the selected fixtures. It carries no ids: the receiver
// takes the dragged fixtures from the fixture painter, which copied the
// selection when the drag began.

#include <QMimeData>

class FixtureSelectionMimeData : public QMimeData
{
    Q_OBJECT

public:
    FixtureSelectionMimeData() = default;

    bool hasFormat(const QString& format) const override;
};
