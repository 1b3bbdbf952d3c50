#pragma once

// The live parameter editor: edits the parameters of the selected fixtures
// while the engine plays them. One exists for the process; the application
// engine installs it and it lives until the next one is installed or the
// process ends.

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>

namespace Archive {
class ArrayChangeSignal;
class ObjectChangeSignal;
} // namespace Archive
class IdChangeSet;
class SelectionManager;

class Editor : public QObject
{
    Q_OBJECT

public:
    // From a fixture element's id to the order number of its fixture,
    // 0xFFFFFFFF when the element or its fixture does not exist.
    using FixtureOrderLookup = std::function<std::uint32_t(std::uint32_t elementId)>;

    Editor(SelectionManager& selection, FixtureOrderLookup fixtureOrder);
    ~Editor() override;

    // Replaces the process's editor with a new one and returns it.
    static Editor& install(SelectionManager& selection, FixtureOrderLookup fixtureOrder);
    // Null before the first install.
    static Editor* instance();

    std::uint32_t fixtureOrder(std::uint32_t elementId) const;
    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected);

    // Follow the open project's edits.
    void onFixtureArrayChanged(const Archive::ArrayChangeSignal& signal);
    void onFixtureElementArrayChanged(const Archive::ArrayChangeSignal& signal);

private:
    SelectionManager& m_selection;
    FixtureOrderLookup m_fixtureOrder;
};
