/*
 * Keeps one displayed value, the open scene's fade time in milliseconds, in step with the live
 * editor's value in hundredths of a second. setScene() picks the scene and moves the signal
 * connection; the signal, like a scene change, ends in publish(), which recomputes the value and
 * notifies on a difference. A write goes the other way, into the editor, and leaves m_fadeTime
 * alone: the shown value changes when publish() next runs.
 */
#include "property_models/scene_transition_property_model.h"

#include "archive/typed_access.h"
#include "editor/editor.h"
#include "editor/timeline_el_editor.h"
#include "model/programming/scene.h"
#include "property_models/millisecond_value.h"

#include <limits>

SceneTransitionPropertyModel::SceneTransitionPropertyModel(std::function<Editor*()> liveEditor,
                                                           TimelineElEditor* elements, QObject* parent)
    : AbstractPropertyModel(parent), m_liveEditor(std::move(liveEditor)), m_elements(elements)
{
}

SceneTransitionPropertyModel::~SceneTransitionPropertyModel()
{
    disconnectEditor();
}

QVariant SceneTransitionPropertyModel::value(unsigned propertyId) const
{
    return propertyId == FadeTime ? QVariant::fromValue(m_fadeTime) : QVariant();
}

AbstractPropertyModel::Flags SceneTransitionPropertyModel::flags(unsigned) const
{
    return Flags(Enabled | Visible);
}

std::vector<unsigned> SceneTransitionPropertyModel::propertyIds() const
{
    return {FadeTime};
}

// An id that is negative, not found or of another scene kind falls back to -1 and NoType. Opening
// the same scene again refreshes m_kind, which may have turned from static to dynamic, and keeps
// the connection.
void SceneTransitionPropertyModel::setScene(int sceneId)
{
    const int previous = m_sceneId;
    std::uint8_t kind = Scene::NoType;
    if (sceneId >= 0) {
        if (const auto scene = Archive::findObject<Scene>(static_cast<Archive::ObjectId>(sceneId)))
            kind = scene->getType();
    }
    if (kind == Scene::Static || kind == Scene::Dynamic) {
        m_kind = kind;
        m_sceneId = sceneId;
        if (sceneId == previous)
            return;
        disconnectEditor();
        if (Editor* editor = m_liveEditor ? m_liveEditor() : nullptr)
            m_connection = connect(editor, &Editor::fadeTimeChanged, this, [this] { onFadeTimeChanged(); });
    } else {
        m_kind = Scene::NoType;
        m_sceneId = -1;
        if (previous == -1)
            return;
        disconnectEditor();
    }
    publish();
}

void SceneTransitionPropertyModel::onFadeTimeChanged()
{
    publish();
}

// The widening to 64 bits comes before the multiplication by 10, so a large fade time can't
// overflow on the way to milliseconds.
void SceneTransitionPropertyModel::publish()
{
    Editor* editor = m_liveEditor ? m_liveEditor() : nullptr;
    std::chrono::milliseconds next{0};
    // An edit without a fade time of its own shows none.
    if (m_sceneId >= 0 && editor && editor->fadeTime() != Editor::NoFadeTime)
        next = std::chrono::milliseconds(std::int64_t(editor->fadeTime()) * 10);
    if (next == m_fadeTime)
        return;
    m_fadeTime = next;
    notifyValueChanged(FadeTime);
    notifyFlagsChanged(FadeTime);
}

bool SceneTransitionPropertyModel::setValue(unsigned propertyId, const QVariant& value)
{
    if (propertyId != FadeTime)
        return false;
    const std::optional<std::chrono::milliseconds> fade = PropertyValues::toMilliseconds(value);
    // Nothing open that has a transition: the write is ignored, and says so.
    if (m_kind != Scene::Static && m_kind != Scene::Dynamic)
        return false;
    // The limit is tested in the editor's unit: 1230 ms counts as 123, and a result equal to
    // NoFadeTime is refused because publish() would read it as no fade time.
    if (!fade || fade->count() < 0 || fade->count() / 10 >= Editor::NoFadeTime)
        return false;
    // The value it has already: nothing to do, and nothing done.
    if (*fade == m_fadeTime)
        return false;
    Editor* editor = m_liveEditor ? m_liveEditor() : nullptr;
    if (!editor)
        return false;
    editor->setFadeTime(centisecs(fade->count() / 10));
    // The elements of a dynamic scene's timeline fade as the scene does.
    if (m_kind == Scene::Dynamic && m_elements && fade->count() <= std::numeric_limits<int>::max())
        m_elements->setSelectedFadeTime(fade->count());
    return true;
}

// Clearing the handle makes a second call harmless.
void SceneTransitionPropertyModel::disconnectEditor()
{
    if (m_connection)
        disconnect(m_connection);
    m_connection = {};
}
