/*
 * Connects the swatch to the selection's colour in one editor and to the palette held by the
 * other. Either editor may be null: its part then does nothing, and palette() returns null.
 */
#include "widgets/colour/static_scene_colour_swatch_data_provider.h"

#include "editors/icmy_editor.h"
#include "editors/scene_editor.h"

StaticSceneColourSwatchDataProvider::StaticSceneColourSwatchDataProvider(IcmyEditor* icmy, SceneEditor* scenes,
                                                                         QObject* parent)
    : ColourSwatchDataProvider(parent)
    , m_icmy(icmy)
    , m_scenes(scenes)
{
    // Passes the editor's change signal straight on, so setColour emits nothing itself.
    if (m_icmy)
        connect(m_icmy, &IcmyEditor::valuesChanged, this, &ColourSwatchDataProvider::colourChanged);
}

StaticSceneColourSwatchDataProvider::~StaticSceneColourSwatchDataProvider() = default;

ColourPalette* StaticSceneColourSwatchDataProvider::palette() const
{
    return m_scenes ? &m_scenes->palette() : nullptr;
}

void StaticSceneColourSwatchDataProvider::setColour(const RGBData& colour)
{
    if (m_icmy)
        m_icmy->setColour(colour);
}

bool StaticSceneColourSwatchDataProvider::canSaveColour() const
{
    // No colour, or several differing ones, leaves no single colour to save.
    return m_icmy && m_icmy->colours().size() == 1;
}

void StaticSceneColourSwatchDataProvider::saveColour()
{
    // Checked again here because front() needs a non-empty list.
    if (!canSaveColour() || !m_scenes)
        return;
    const RGBData colour = m_icmy->colours().front();
    m_scenes->addPaletteColour(colour);
    emit colourSavedToPalette(colour);
}

void StaticSceneColourSwatchDataProvider::deleteColour(const RGBData& colour)
{
    if (m_scenes)
        m_scenes->removePaletteColour(colour);
}
