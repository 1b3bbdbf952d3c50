/*
 * Fills a preset library with the built-in templates, one call per class in a fixed order, and
 * puts the drawing of their icons off. For each class it builds an entry, looks in the shared
 * store for an icon under the entry's QUuid, and failing that makes one that is drawn when first
 * needed. The late drawing builds an empty library of its own, so it needs nothing from the
 * library being filled. The entry is handed over last, because addTemplate takes over its factory
 * and draws at once when the icon is still null.
 */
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
#include "programming/presets/drawn_icons.h"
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
#include <QUuid>

namespace PresetTemplates {
namespace {

// A library of its own for drawing a catalogue icon, which depends on the
// template's defaults alone: the icon outlives the library that first took it.
class IconLibrary : public Library
{
public:
    // The base class leaves this pure, so a body is needed before a scratch library can be
    // created. drawIcon does not ask for it, and the scratch library has no entries, so the null
    // QUuid names no template.
    QUuid defaultTemplateUuid() const override { return QUuid(); }
};

// Registers class T, which has to offer staticUuid and getName because catalogueEntry reads both.
// The library and the store are used during the call only: the function placed in the icon
// captures neither of them.
template <class T>
void addCatalogueTemplate(Library& library, DrawnIcons& icons)
{
    // The entry starts with NoId. Until setIds gives it a number, libraryIdOf answers 0xffff for
    // this template.
    Library::Entry entry = catalogueEntry<T>();
    const QUuid uuid = entry.uuid;
    // A hit reuses the icon kept earlier under the same QUuid, perhaps for another library, so
    // nothing is drawn again. The test below takes a null icon as a miss.
    entry.icon = icons.find(uuid);
    if (entry.icon.isNull()) {
        // Drawn when first shown: the catalogue's fifty drawings held up
        // the program's start, although none is on its first page.
        const QSize size = library.iconSize();
        // The size is captured by value because the function can run long after this call, when
        // the library may be gone. With an icon size of 64 by 64 the later drawing is 64 by 64 as
        // well. The entry made inside the function is a temporary that lives until drawIcon has
        // returned, which keeps the factory it owns valid for the whole drawing.
        entry.icon = IconDrawnOnFirstUse::make(size, [size] {
            const IconLibrary scratch;
            return scratch.drawIcon(*catalogueEntry<T>().factory, size);
        });
        // Without an application object the store is left alone and the icon belongs to this entry
        // only, so the next library filled has to make its own.
        if (QCoreApplication::instance())
            icons.keep(uuid, entry.icon);
    }
    // The move is required, since the factory sits in a unique_ptr and an entry cannot be copied;
    // entry must not be read afterwards. If the library already has the QUuid, addTemplate drops
    // the entry, while an icon put in the store stays there.
    library.addTemplate(std::move(entry));
}

} // namespace

// Each call appends one row, so in a library that starts empty AcidSymmetry takes row 0, Amorphous
// row 1 and PlasmaWeb row 28. A second run on the same library adds nothing, because addTemplate
// finds each QUuid present. A new class needs its include above and a line here; placed in the
// middle, it moves each later row down by one.
void addCatalogueTemplates(Library& library, DrawnIcons& icons)
{
    addCatalogueTemplate<AcidSymmetryPresetTemplate>(library, icons);
    addCatalogueTemplate<AmorphousPresetTemplate>(library, icons);
    addCatalogueTemplate<AuroraPresetTemplate>(library, icons);
    addCatalogueTemplate<BarcodePresetTemplate>(library, icons);
    addCatalogueTemplate<BrimstonePresetTemplate>(library, icons);
    addCatalogueTemplate<ChasePresetTemplate>(library, icons);
    addCatalogueTemplate<ColdWaterPresetTemplate>(library, icons);
    addCatalogueTemplate<ColourBlurPresetTemplate>(library, icons);
    addCatalogueTemplate<ColourSamplePresetTemplate>(library, icons);
    addCatalogueTemplate<ColourSequenceChasePresetTemplate>(library, icons);
    addCatalogueTemplate<ColourSequenceHaloPresetTemplate>(library, icons);
    addCatalogueTemplate<ColourSequencePresetTemplate>(library, icons);
    addCatalogueTemplate<ColourSequenceWipePresetTemplate>(library, icons);
    addCatalogueTemplate<ColourStormPresetTemplate>(library, icons);
    addCatalogueTemplate<CurtainsInTheBreezePresetTemplate>(library, icons);
    addCatalogueTemplate<DreamingCityPresetTemplate>(library, icons);
    addCatalogueTemplate<EscapeVelocityPresetTemplate>(library, icons);
    addCatalogueTemplate<FlickerPresetTemplate>(library, icons);
    addCatalogueTemplate<FluctuationPresetTemplate>(library, icons);
    addCatalogueTemplate<FollowPresetTemplate>(library, icons);
    addCatalogueTemplate<GradientPresetTemplate>(library, icons);
    addCatalogueTemplate<HaloPresetTemplate>(library, icons);
    // Dotrelle comes after Halo, not among the classes with D. Sorting it in before DreamingCity
    // would give it row 15 instead of 22 and push DreamingCity to Halo from rows 15 to 21 down to
    // 16 to 22.
    addCatalogueTemplate<DotrellePresetTemplate>(library, icons);
    addCatalogueTemplate<MagmaFlowPresetTemplate>(library, icons);
    addCatalogueTemplate<NebulaPresetTemplate>(library, icons);
    addCatalogueTemplate<NeoPresetTemplate>(library, icons);
    addCatalogueTemplate<OscillatePresetTemplate>(library, icons);
    addCatalogueTemplate<OutbreakPresetTemplate>(library, icons);
    addCatalogueTemplate<PlasmaWebPresetTemplate>(library, icons);
    addCatalogueTemplate<RadarPresetTemplate>(library, icons);
    addCatalogueTemplate<RadioactiveDecayPresetTemplate>(library, icons);
    addCatalogueTemplate<RainbowChasePresetTemplate>(library, icons);
    addCatalogueTemplate<RainbowHaloPresetTemplate>(library, icons);
    addCatalogueTemplate<RainbowPresetTemplate>(library, icons);
    addCatalogueTemplate<RainbowWipePresetTemplate>(library, icons);
    addCatalogueTemplate<RaindropsPresetTemplate>(library, icons);
    addCatalogueTemplate<RevolutionPresetTemplate>(library, icons);
    addCatalogueTemplate<ShimmerPresetTemplate>(library, icons);
    addCatalogueTemplate<ShowTheWayPresetTemplate>(library, icons);
    addCatalogueTemplate<SingleChasePresetTemplate>(library, icons);
    addCatalogueTemplate<SingleColourPresetTemplate>(library, icons);
    addCatalogueTemplate<SingleHaloPresetTemplate>(library, icons);
    addCatalogueTemplate<SingleWipePresetTemplate>(library, icons);
    addCatalogueTemplate<SteamCloudPresetTemplate>(library, icons);
    addCatalogueTemplate<StripesPresetTemplate>(library, icons);
    addCatalogueTemplate<StrobePresetTemplate>(library, icons);
    addCatalogueTemplate<SunshotPresetTemplate>(library, icons);
    addCatalogueTemplate<VignettePresetTemplate>(library, icons);
    addCatalogueTemplate<WhitePresetTemplate>(library, icons);
    addCatalogueTemplate<WipePresetTemplate>(library, icons);
    // A class added after this line leaves the rows of the others as they are.
    addCatalogueTemplate<YinYangPresetTemplate>(library, icons);
}

} // namespace PresetTemplates
