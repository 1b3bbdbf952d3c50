#pragma once

// The plan mode that draws spaces, giving each new space the next colour of
// the ten-entry cycle.

#include <QObject>


class SpacePainter : public QObject
{
    Q_OBJECT

public:
    explicit SpacePainter(QObject* parent = nullptr);
    ~SpacePainter() override;

    // Icons and colours follow the theme in use.
    void updateIcons();

private:
};
