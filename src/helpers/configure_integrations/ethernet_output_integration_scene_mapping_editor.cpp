#include "helpers/configure_integrations/ethernet_output_integration_scene_mapping_editor.h"

#include "appengine/services/undo_framework.h"
#include "commands/set_ethernet_output_integration_message_command.h"
#include "archive/access.h"
#include "archive/transponders.h"
#include "archive/typed_access.h"
#include "model/core/ethernet_output_integration_settings.h"
#include "model/programming/scene.h"
#include "plan/geometry/space_meta_data.h"

#include <QCoreApplication>

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace {

constexpr Archive::ObjectId settingsId = 25;

Archive::ConstObjectPtr<EthernetOutputIntegrationSettings> committedSettings()
{
    return Archive::ConstObjectPtr<EthernetOutputIntegrationSettings>(Archive::get(0, settingsId));
}

} // namespace

EthernetOutputIntegrationSceneMappingEditor::EthernetOutputIntegrationSceneMappingEditor(
    UndoFramework& undo, const SpaceMetaData& spaces, QObject* parent)
    : QObject(parent), m_undo(undo), m_spaces(spaces),
      m_transponder(std::make_unique<Archive::ObjectTransponder>(0, settingsId, 0))
{
    m_transponder->callback = [this](const Archive::ObjectChangeSignal&) { refresh(); };
    loadScenes();
    refresh();
}

EthernetOutputIntegrationSceneMappingEditor::~EthernetOutputIntegrationSceneMappingEditor() = default;

void EthernetOutputIntegrationSceneMappingEditor::loadScenes()
{
    struct Row
    {
        std::uint32_t sortOrder;
        std::uint32_t userNumber;
        std::uint32_t sceneId;
    };
    std::vector<Row> rows;
    rows.reserve(Archive::getArrayObjectCount(Scene::_getArrayId(), 0));
    auto scenes = Archive::ObjectIterator<Scene>::begin();
    while (scenes.next()) {
        const std::uint32_t space = scenes->getLocation().spaceId;
        rows.push_back({std::uint32_t(m_spaces.sortOrder(space)), scenes->getUserNumber(),
                        std::uint32_t(scenes.getObjectId())});
    }
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        return std::pair(a.sortOrder, a.userNumber) < std::pair(b.sortOrder, b.userNumber);
    });
    m_sceneIds.clear();
    m_sceneIds.reserve(rows.size());
    for (const Row& row : rows)
        m_sceneIds.push_back(row.sceneId);
}

void EthernetOutputIntegrationSceneMappingEditor::refresh()
{
    const auto settings = committedSettings();
    // The messages by scene in one pass, so that a refresh costs one pass
    // over the rows and one over the messages, not a search of all messages
    // per row; a scene listed twice keeps its first message, as the
    // settings' own look-up answers.
    std::unordered_map<std::int32_t, const QByteArray*> messages;
    if (settings) {
        messages.reserve(settings->getSceneMessages().size());
        for (const EthernetOutputSceneMessage& entry : settings->getSceneMessages())
            messages.emplace(entry.sceneId, &entry.message);
    }
    std::vector<QByteArray> next;
    next.reserve(m_sceneIds.size());
    for (std::uint32_t sceneId : m_sceneIds) {
        const auto found = messages.find(std::int32_t(sceneId));
        next.push_back(found == messages.end() ? QByteArray() : *found->second);
    }
    const bool first = !m_read;
    m_read = true;
    std::swap(m_snapshot, next);
    for (index_t row = 0; row < m_snapshot.size(); ++row)
        if (first || m_snapshot[row] != next[row])
            emit messageChanged(row, m_snapshot[row]);
}

std::int64_t EthernetOutputIntegrationSceneMappingEditor::sceneId(index_t row) const
{
    return row < m_sceneIds.size() ? std::int64_t(m_sceneIds[row]) : -1;
}

std::int64_t EthernetOutputIntegrationSceneMappingEditor::spaceOf(index_t row) const
{
    if (row >= m_sceneIds.size())
        return -1;
    const auto scene = Archive::findObject<Scene>(Archive::ObjectId(m_sceneIds[row]));
    return scene ? std::int64_t(scene->getLocation().spaceId) : -1;
}

QColor EthernetOutputIntegrationSceneMappingEditor::spaceColour(index_t row) const
{
    const std::int64_t space = spaceOf(row);
    return space < 0 ? QColor() : m_spaces.colour(std::uint32_t(space));
}

QList<QColor> EthernetOutputIntegrationSceneMappingEditor::ancestorColours(index_t row) const
{
    const std::int64_t space = spaceOf(row);
    return space < 0 ? QList<QColor>() : m_spaces.ancestorColours(std::uint32_t(space));
}

QByteArray EthernetOutputIntegrationSceneMappingEditor::message(index_t row) const
{
    return row < m_snapshot.size() ? m_snapshot[row] : QByteArray();
}

bool EthernetOutputIntegrationSceneMappingEditor::setMessage(index_t row, const QByteArray& message)
{
    if (row >= m_sceneIds.size())
        return false;
    auto command = std::make_unique<SetEthernetOutputIntegrationMessageCommand>(m_sceneIds[row], message);
    if (!command->isValid())
        return false;
    return m_undo.push(command);
}
