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

namespace PresetTemplates {

void addCatalogueTemplates(Library& library)
{
    library.addTemplate(catalogueEntry<AcidSymmetryPresetTemplate>());
    library.addTemplate(catalogueEntry<AmorphousPresetTemplate>());
    library.addTemplate(catalogueEntry<AuroraPresetTemplate>());
    library.addTemplate(catalogueEntry<BarcodePresetTemplate>());
    library.addTemplate(catalogueEntry<BrimstonePresetTemplate>());
    library.addTemplate(catalogueEntry<ChasePresetTemplate>());
    library.addTemplate(catalogueEntry<ColdWaterPresetTemplate>());
    library.addTemplate(catalogueEntry<ColourBlurPresetTemplate>());
    library.addTemplate(catalogueEntry<ColourSamplePresetTemplate>());
    library.addTemplate(catalogueEntry<ColourSequenceChasePresetTemplate>());
    library.addTemplate(catalogueEntry<ColourSequenceHaloPresetTemplate>());
    library.addTemplate(catalogueEntry<ColourSequencePresetTemplate>());
    library.addTemplate(catalogueEntry<ColourSequenceWipePresetTemplate>());
    library.addTemplate(catalogueEntry<ColourStormPresetTemplate>());
    library.addTemplate(catalogueEntry<CurtainsInTheBreezePresetTemplate>());
    library.addTemplate(catalogueEntry<DreamingCityPresetTemplate>());
    library.addTemplate(catalogueEntry<EscapeVelocityPresetTemplate>());
    library.addTemplate(catalogueEntry<FlickerPresetTemplate>());
    library.addTemplate(catalogueEntry<FluctuationPresetTemplate>());
    library.addTemplate(catalogueEntry<FollowPresetTemplate>());
    library.addTemplate(catalogueEntry<GradientPresetTemplate>());
    library.addTemplate(catalogueEntry<HaloPresetTemplate>());
    library.addTemplate(catalogueEntry<DotrellePresetTemplate>());
    library.addTemplate(catalogueEntry<MagmaFlowPresetTemplate>());
    library.addTemplate(catalogueEntry<NebulaPresetTemplate>());
    library.addTemplate(catalogueEntry<NeoPresetTemplate>());
    library.addTemplate(catalogueEntry<OscillatePresetTemplate>());
    library.addTemplate(catalogueEntry<OutbreakPresetTemplate>());
    library.addTemplate(catalogueEntry<PlasmaWebPresetTemplate>());
    library.addTemplate(catalogueEntry<RadarPresetTemplate>());
    library.addTemplate(catalogueEntry<RadioactiveDecayPresetTemplate>());
    library.addTemplate(catalogueEntry<RainbowChasePresetTemplate>());
    library.addTemplate(catalogueEntry<RainbowHaloPresetTemplate>());
    library.addTemplate(catalogueEntry<RainbowPresetTemplate>());
    library.addTemplate(catalogueEntry<RainbowWipePresetTemplate>());
    library.addTemplate(catalogueEntry<RaindropsPresetTemplate>());
    library.addTemplate(catalogueEntry<RevolutionPresetTemplate>());
    library.addTemplate(catalogueEntry<ShimmerPresetTemplate>());
    library.addTemplate(catalogueEntry<ShowTheWayPresetTemplate>());
    library.addTemplate(catalogueEntry<SingleChasePresetTemplate>());
    library.addTemplate(catalogueEntry<SingleColourPresetTemplate>());
    library.addTemplate(catalogueEntry<SingleHaloPresetTemplate>());
    library.addTemplate(catalogueEntry<SingleWipePresetTemplate>());
    library.addTemplate(catalogueEntry<SteamCloudPresetTemplate>());
    library.addTemplate(catalogueEntry<StripesPresetTemplate>());
    library.addTemplate(catalogueEntry<StrobePresetTemplate>());
    library.addTemplate(catalogueEntry<SunshotPresetTemplate>());
    library.addTemplate(catalogueEntry<VignettePresetTemplate>());
    library.addTemplate(catalogueEntry<WhitePresetTemplate>());
    library.addTemplate(catalogueEntry<WipePresetTemplate>());
    library.addTemplate(catalogueEntry<YinYangPresetTemplate>());
}

} // namespace PresetTemplates
