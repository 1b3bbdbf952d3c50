#pragma once

// Tells when an object was added to one object array of the current project:
// one objectAdded() per commit that adds anything to the array, however many
// objects it adds, and none for changes or removals. The walkthroughs use it
// to move on once the user has added what a step asked for. GUI thread.
// A receiver may delete the watcher from its slot: the archive is still
// delivering then, so the watcher's link to the array goes once the event
// loop is back.

#include <QObject>

#include <memory>

namespace Archive {
class ArrayChangeSignal;
class ArrayTransponder;
} // namespace Archive

class ObjectAddedTransponder : public QObject
{
    Q_OBJECT

public:
    // Watches the array of the current database; without an open project
    // there is nothing to watch and the signal never comes.
    explicit ObjectAddedTransponder(unsigned arrayId);
    ~ObjectAddedTransponder() override;

    // Whether the change set adds at least one object.
    static bool addsObject(const Archive::ArrayChangeSignal& change);

signals:
    void objectAdded();

private:
    struct Link;

    std::shared_ptr<Link> m_link;
    std::unique_ptr<Archive::ArrayTransponder> m_transponder;
};
