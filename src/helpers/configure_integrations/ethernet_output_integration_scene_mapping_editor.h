#pragma once

// The rows of the Ethernet output scene mapping: every scene of the project
// when the editor was made, ordered by the place of its space in the space
// tree, then by user number. Reads each scene's message from the committed
// settings, reports a message that changed (messageChanged, after every
// committed change of the settings) and turns an edited message into an
// undo step. Scenes added or moved later keep the list as it was.

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QObject>

#include <cstdint>
#include <memory>
#include <vector>

class SpaceMetaData;
class UndoFramework;
namespace Archive {
class ObjectTransponder;
} // namespace Archive

class EthernetOutputIntegrationSceneMappingEditor : public QObject
{
    Q_OBJECT

public:
    using index_t = std::size_t;

    EthernetOutputIntegrationSceneMappingEditor(UndoFramework& undo, const SpaceMetaData& spaces,
                                                QObject* parent = nullptr);
    ~EthernetOutputIntegrationSceneMappingEditor() override;

    index_t rowCount() const { return m_sceneIds.size(); }
    // -1 for a row past the end.
    std::int64_t sceneId(index_t row) const;
    // Invalid for a row past the end or a scene that is gone.
    QColor spaceColour(index_t row) const;
    QList<QColor> ancestorColours(index_t row) const;
    QByteArray message(index_t row) const;
    // One step; refused (false) when the message is the stored one, or the
    // scene has none and the message is empty. An empty message removes the
    // scene's entry.
    bool setMessage(index_t row, const QByteArray& message);

    void refresh();

signals:
    void messageChanged(std::size_t index, const QByteArray& message);

private:
    void loadScenes();
    // The space of the row's scene; nothing for a scene that is gone.
    std::int64_t spaceOf(index_t row) const;

    UndoFramework& m_undo;
    const SpaceMetaData& m_spaces;
    std::unique_ptr<Archive::ObjectTransponder> m_transponder;
    std::vector<std::uint32_t> m_sceneIds;
    // The messages of the rows as last read, by row.
    std::vector<QByteArray> m_snapshot;
    bool m_read = false;
};
