#pragma once

// The scene editor: the open scene, its custom colours and the indicator of
// timeline builds in progress. Held by a shared pointer so that its panels can
// keep it alive.

#include <QObject>
#include <cstdint>
#include <memory>
#include <vector>

class QAction;

class SceneEditor : public QObject, public std::enable_shared_from_this<SceneEditor>
{
    Q_OBJECT

public:
    explicit SceneEditor(QObject* parent = nullptr);
    ~SceneEditor() override;

    // Icons and colours follow the theme in use.
    void updateIcons();
    // Texts follow the language in use.
    void retranslate();

    // Follow the open project's edits.
    void onTimelineArrayChanged();

    // The indicator shown while timeline builds are queued.
    QAction* rebuildIndicator() const { return m_rebuildIndicator.get(); }
    void setRebuildQueued(bool queued);

    // The user's custom colours of the colour palette, each packed as
    // alpha, red, green, blue from the high byte down; loaded from the
    // project at activation, stored into it before every save.
    const std::vector<std::uint32_t>& customColours() const { return m_customColours; }
    void setCustomColours(std::vector<std::uint32_t> colours) { m_customColours = std::move(colours); }

private:
    std::unique_ptr<QAction> m_rebuildIndicator;
    std::vector<std::uint32_t> m_customColours;
};
