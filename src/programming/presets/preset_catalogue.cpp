#include "programming/presets/preset_catalogue.h"

#include "programming/presets/acid_symmetry_preset_template.h"
#include "programming/presets/amorphous_preset_template.h"
#include "programming/presets/aurora_preset_template.h"
#include "programming/presets/barcode_preset_template.h"
#include "programming/presets/brimstone_preset_template.h"
#include "programming/presets/chase_preset_template.h"
#include "programming/presets/cold_water_preset_template.h"
#include "programming/presets/colour_blur_preset_template.h"
#include "programming/presets/colour_sample_preset_template.h"
#include "programming/presets/colour_sequence_chase_preset_template.h"
#include "programming/presets/colour_sequence_halo_preset_template.h"
#include "programming/presets/colour_sequence_preset_template.h"
#include "programming/presets/colour_sequence_wipe_preset_template.h"
#include "programming/presets/colour_storm_preset_template.h"
#include "programming/presets/curtains_in_the_breeze_preset_template.h"
#include "programming/presets/dotrelle_preset_template.h"
#include "programming/presets/dreaming_city_preset_template.h"
#include "programming/presets/escape_velocity_preset_template.h"
#include "programming/presets/flicker_preset_template.h"
#include "programming/presets/fluctuation_preset_template.h"
#include "programming/presets/follow_preset_template.h"
#include "programming/presets/gradient_preset_template.h"
#include "programming/presets/halo_preset_template.h"
#include "programming/presets/icon_drawn_on_first_use.h"
#include "programming/presets/magma_flow_preset_template.h"
#include "programming/presets/nebula_preset_template.h"
#include "programming/presets/neo_preset_template.h"
#include "programming/presets/oscillate_preset_template.h"
#include "programming/presets/outbreak_preset_template.h"
#include "programming/presets/plasma_web_preset_template.h"
#include "programming/presets/preset_library.h"
#include "programming/presets/radar_preset_template.h"
#include "programming/presets/radioactive_decay_preset_template.h"
#include "programming/presets/rainbow_chase_preset_template.h"
#include "programming/presets/rainbow_halo_preset_template.h"
#include "programming/presets/rainbow_preset_template.h"
#include "programming/presets/rainbow_wipe_preset_template.h"
#include "programming/presets/raindrops_preset_template.h"
#include "programming/presets/revolution_preset_template.h"
#include "programming/presets/shimmer_preset_template.h"
#include "programming/presets/show_the_way_preset_template.h"
#include "programming/presets/single_chase_preset_template.h"
#include "programming/presets/single_colour_preset_template.h"
#include "programming/presets/single_halo_preset_template.h"
#include "programming/presets/single_wipe_preset_template.h"
#include "programming/presets/steam_cloud_preset_template.h"
#include "programming/presets/stripes_preset_template.h"
#include "programming/presets/strobe_preset_template.h"
#include "programming/presets/sunshot_preset_template.h"
#include "programming/presets/vignette_preset_template.h"
#include "programming/presets/white_preset_template.h"
#include "programming/presets/wipe_preset_template.h"
#include "programming/presets/yin_yang_preset_template.h"

#include <QCoreApplication>
#include <QIcon>
#include <QMutex>
#include <QMutexLocker>
#include <QUuid>

#include <map>

namespace PresetTemplates {
namespace {

// The catalogue's icons never change: every library of a process (the tests
// make one per engine, hundreds a run) takes the icons the first one drew.
// The icons go with the application object, before Qt's pixmap support.
class DrawnIcons
{
public:
    static DrawnIcons& instance()
    {
        static DrawnIcons icons;
        return icons;
    }
    QIcon find(const QUuid& uuid)
    {
        QMutexLocker lock(&m_mutex);
        const auto found = m_icons.find(uuid);
        return found == m_icons.end() ? QIcon() : found->second;
    }
    void keep(const QUuid& uuid, const QIcon& icon)
    {
        QMutexLocker lock(&m_mutex);
        if (m_icons.empty())
            qAddPostRoutine([] { instance().clear(); });
        m_icons.emplace(uuid, icon);
    }

private:
    void clear()
    {
        QMutexLocker lock(&m_mutex);
        m_icons.clear();
    }
    QMutex m_mutex;
    std::map<QUuid, QIcon> m_icons;
};

// A library of its own for drawing a catalogue icon, which depends on the
// template's defaults alone: the icon outlives the library that first took it.
class IconLibrary : public Library
{
public:
    QUuid defaultTemplateUuid() const override { return QUuid(); }
};

template <class T>
void addCatalogueTemplate(Library& library)
{
    Library::Entry entry = catalogueEntry<T>();
    const QUuid uuid = entry.uuid;
    entry.icon = DrawnIcons::instance().find(uuid);
    if (entry.icon.isNull()) {
        // Drawn when first shown: the catalogue's fifty drawings held up
        // the program's start, although none is on its first page.
        const QSize size = library.iconSize();
        entry.icon = IconDrawnOnFirstUse::make(size, [size] {
            const IconLibrary scratch;
            return scratch.drawIcon(*catalogueEntry<T>().factory, size);
        });
        if (QCoreApplication::instance())
            DrawnIcons::instance().keep(uuid, entry.icon);
    }
    library.addTemplate(std::move(entry));
}

} // namespace

void addCatalogueTemplates(Library& library)
{
    addCatalogueTemplate<AcidSymmetryPresetTemplate>(library);
    addCatalogueTemplate<AmorphousPresetTemplate>(library);
    addCatalogueTemplate<AuroraPresetTemplate>(library);
    addCatalogueTemplate<BarcodePresetTemplate>(library);
    addCatalogueTemplate<BrimstonePresetTemplate>(library);
    addCatalogueTemplate<ChasePresetTemplate>(library);
    addCatalogueTemplate<ColdWaterPresetTemplate>(library);
    addCatalogueTemplate<ColourBlurPresetTemplate>(library);
    addCatalogueTemplate<ColourSamplePresetTemplate>(library);
    addCatalogueTemplate<ColourSequenceChasePresetTemplate>(library);
    addCatalogueTemplate<ColourSequenceHaloPresetTemplate>(library);
    addCatalogueTemplate<ColourSequencePresetTemplate>(library);
    addCatalogueTemplate<ColourSequenceWipePresetTemplate>(library);
    addCatalogueTemplate<ColourStormPresetTemplate>(library);
    addCatalogueTemplate<CurtainsInTheBreezePresetTemplate>(library);
    addCatalogueTemplate<DreamingCityPresetTemplate>(library);
    addCatalogueTemplate<EscapeVelocityPresetTemplate>(library);
    addCatalogueTemplate<FlickerPresetTemplate>(library);
    addCatalogueTemplate<FluctuationPresetTemplate>(library);
    addCatalogueTemplate<FollowPresetTemplate>(library);
    addCatalogueTemplate<GradientPresetTemplate>(library);
    addCatalogueTemplate<HaloPresetTemplate>(library);
    addCatalogueTemplate<DotrellePresetTemplate>(library);
    addCatalogueTemplate<MagmaFlowPresetTemplate>(library);
    addCatalogueTemplate<NebulaPresetTemplate>(library);
    addCatalogueTemplate<NeoPresetTemplate>(library);
    addCatalogueTemplate<OscillatePresetTemplate>(library);
    addCatalogueTemplate<OutbreakPresetTemplate>(library);
    addCatalogueTemplate<PlasmaWebPresetTemplate>(library);
    addCatalogueTemplate<RadarPresetTemplate>(library);
    addCatalogueTemplate<RadioactiveDecayPresetTemplate>(library);
    addCatalogueTemplate<RainbowChasePresetTemplate>(library);
    addCatalogueTemplate<RainbowHaloPresetTemplate>(library);
    addCatalogueTemplate<RainbowPresetTemplate>(library);
    addCatalogueTemplate<RainbowWipePresetTemplate>(library);
    addCatalogueTemplate<RaindropsPresetTemplate>(library);
    addCatalogueTemplate<RevolutionPresetTemplate>(library);
    addCatalogueTemplate<ShimmerPresetTemplate>(library);
    addCatalogueTemplate<ShowTheWayPresetTemplate>(library);
    addCatalogueTemplate<SingleChasePresetTemplate>(library);
    addCatalogueTemplate<SingleColourPresetTemplate>(library);
    addCatalogueTemplate<SingleHaloPresetTemplate>(library);
    addCatalogueTemplate<SingleWipePresetTemplate>(library);
    addCatalogueTemplate<SteamCloudPresetTemplate>(library);
    addCatalogueTemplate<StripesPresetTemplate>(library);
    addCatalogueTemplate<StrobePresetTemplate>(library);
    addCatalogueTemplate<SunshotPresetTemplate>(library);
    addCatalogueTemplate<VignettePresetTemplate>(library);
    addCatalogueTemplate<WhitePresetTemplate>(library);
    addCatalogueTemplate<WipePresetTemplate>(library);
    addCatalogueTemplate<YinYangPresetTemplate>(library);
}

} // namespace PresetTemplates
