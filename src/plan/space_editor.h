#pragma once

// Edits the outline of the selected space on the plan.

#include <QObject>


class SpaceEditor : public QObject
{
    Q_OBJECT

public:
    explicit SpaceEditor(QObject* parent = nullptr);
    ~SpaceEditor() override;

private:
};
