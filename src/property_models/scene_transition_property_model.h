#pragma once

// The transition (fade) time of the scene open in the scene editor, for the
// editor's transition panel. It mirrors the live parameter editor, which
// holds the fade time of the edit in progress, and writes back into it; the
// scene editor carries the value into the scene when it commits. Static and
// dynamic scenes only: for a timeline or Off scene, and with no scene open,
// it shows 0 ms and refuses writes. On a dynamic scene a write also gives
// the selected elements of its timeline the new fade time.

#include "pellin_widgets/property/abstract_property_model.h"

#include <chrono>
#include <cstdint>
#include <functional>

class Editor;
class TimelineElEditor;

class SceneTransitionPropertyModel : public AbstractPropertyModel
{
    Q_OBJECT

public:
    enum Property : unsigned { FadeTime = 0 };

    // The live editor is asked for each time it is needed (the process may
    // replace it); the element editor may be null and outlives the model.
    SceneTransitionPropertyModel(std::function<Editor*()> liveEditor, TimelineElEditor* elements,
                                 QObject* parent = nullptr);
    ~SceneTransitionPropertyModel() override;

    QVariant value(unsigned propertyId) const override;
    // False for a write that is ignored (no static or dynamic scene open,
    // the value shown already) and for any other id; true once the live
    // editor took the value.
    bool setValue(unsigned propertyId, const QVariant& value) override;
    Flags flags(unsigned propertyId) const override;
    std::vector<unsigned> propertyIds() const override;

    // The scene the editor opened, -1 when it closed it.
    void setScene(int sceneId);
    int sceneId() const { return m_sceneId; }
    // The live editor's fade time changed.
    void onFadeTimeChanged();

private:
    void publish();
    void disconnectEditor();

    std::function<Editor*()> m_liveEditor;
    TimelineElEditor* m_elements;
    int m_sceneId = -1;
    std::uint8_t m_kind = 255;
    std::chrono::milliseconds m_fadeTime{0};
    QMetaObject::Connection m_connection;
};
