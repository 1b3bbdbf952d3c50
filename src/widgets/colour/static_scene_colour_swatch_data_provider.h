#pragma once

// The swatch of the static-scene row: the current colour is the selected
// fixtures' colour in the ICMY editor, which may be saved only while the
// selection has exactly one; a stored colour clicked becomes the selection's
// colour. Saving and deleting go through the scene editor's palette, which
// marks the project modified.

#include "widgets/colour/colour_swatch_data_provider.h"

#include <QPointer>

class IcmyEditor;
class SceneEditor;

class StaticSceneColourSwatchDataProvider : public ColourSwatchDataProvider
{
    Q_OBJECT

public:
    // Neither is owned; both outlive the provider.
    StaticSceneColourSwatchDataProvider(IcmyEditor* icmy, SceneEditor* scenes, QObject* parent = nullptr);
    ~StaticSceneColourSwatchDataProvider() override;

    ColourPalette* palette() const override;
    void setColour(const RGBData& colour) override;
    bool canSaveColour() const override;
    void saveColour() override;
    void deleteColour(const RGBData& colour) override;

private:
    QPointer<IcmyEditor> m_icmy;
    SceneEditor* m_scenes;
};
