#pragma once

// What hands the live parameter editor the look to edit: the scene editor
// while a scene is open. It tells the editor when its look was replaced from
// outside, and names the space whose scene it edits.

#include "editor/look_reference.h"

#include <QObject>

#include <memory>

class LookProvider : public QObject, public std::enable_shared_from_this<LookProvider>
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~LookProvider() override;

    virtual LookReference getLook() const = 0;
    // -1 when no scene is edited.
    virtual int getSpaceId() const = 0;

signals:
    void lookChanged();
};
