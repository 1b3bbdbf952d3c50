#pragma once

// One short programming task the home page proposes: a fixed UUID (stored
// in project files and settings), texts, whether the open project already
// has it done (watched from the project data) and the walkthrough that
// teaches it.

#include <QObject>
#include <QString>
#include <QUuid>

class Suggestion : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual const QUuid& uuid() const = 0;
    virtual QString title() const = 0;
    virtual QString description() const = 0;
    virtual bool isComplete() const = 0;
    // Null when no walkthrough goes with it.
    virtual QUuid walkthroughId() const { return {}; }

signals:
    void completeChanged(bool complete);
};
