#pragma once

// The plan's per-space values: colour, the colours of the enclosing spaces,
// depth in the space tree, position in tree order and whether the space has
// spaces below it. Lists, delegates and the plan read them while painting
// instead of walking the tree; rebuilt from the project's spaces at
// activation and kept current through edits.

#include <QColor>
#include <QList>
#include <QObject>

#include <cstdint>
#include <map>

namespace Archive {
template <class T>
class ArrayChange;
} // namespace Archive
class Space;
class SpaceMetaData : public QObject
{
    Q_OBJECT

public:
    // One past the last of the 30 spaces: unknown ids sort last.
    static constexpr int UnknownSortOrder = 30;

    struct Entry
    {
        QColor colour;
        QList<QColor> ancestorColours; // the top space first, the parent last
        int sortOrder = -1;
        int depth = 0;
        int subSpaceCount = 0;
    };

    explicit SpaceMetaData(QObject* parent = nullptr);
    ~SpaceMetaData() override;

    // Icons and colours follow the theme in use.
    void updateIcons();

    // Answers for an id without entry too.
    QColor colour(std::uint32_t spaceId) const;
    int depth(std::uint32_t spaceId) const;
    int sortOrder(std::uint32_t spaceId) const;
    bool hasSubSpaces(std::uint32_t spaceId) const;
    const QList<QColor>& cachedAncestorColours(std::uint32_t spaceId) const;
    QList<QColor> ancestorColours(std::uint32_t spaceId) const;
    bool isEmpty() const { return m_entries.empty(); }

    void updateColour(const Space& space);
    void updateOrder();
    // From the spaces of the current database; entries are not cleared first.
    void rebuild();
    void refreshAncestorColours();
    void remove(std::uint32_t spaceId) { m_entries.erase(spaceId); }
    void clear() { m_entries.clear(); }

    // Follow the open project's edits.
    void handleSpaceChanges(const Archive::ArrayChange<Space>& changes);

signals:
    void coloursChanged();
    void orderChanged();

private:
    std::map<std::uint32_t, Entry> m_entries;
};
