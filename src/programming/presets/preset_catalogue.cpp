#include "programming/presets/preset_catalogue.h"

#include "programming/presets/chase_preset_template.h"
#include "programming/presets/colour_sample_preset_template.h"
#include "programming/presets/follow_preset_template.h"
#include "programming/presets/oscillate_preset_template.h"
#include "programming/presets/preset_library.h"
#include "programming/presets/rainbow_chase_preset_template.h"
#include "programming/presets/rainbow_preset_template.h"
#include "programming/presets/single_chase_preset_template.h"
#include "programming/presets/single_colour_preset_template.h"
#include "programming/presets/white_preset_template.h"

namespace PresetTemplates {

void addCatalogueTemplates(Library& library)
{
    library.addTemplate(catalogueEntry<SingleColourPresetTemplate>());
    library.addTemplate(catalogueEntry<WhitePresetTemplate>());
    library.addTemplate(catalogueEntry<ColourSamplePresetTemplate>());
    library.addTemplate(catalogueEntry<ChasePresetTemplate>());
    library.addTemplate(catalogueEntry<FollowPresetTemplate>());
    library.addTemplate(catalogueEntry<OscillatePresetTemplate>());
    library.addTemplate(catalogueEntry<SingleChasePresetTemplate>());
    library.addTemplate(catalogueEntry<RainbowPresetTemplate>());
    library.addTemplate(catalogueEntry<RainbowChasePresetTemplate>());
}

} // namespace PresetTemplates
