/*
 * Draws an element's thumbnail by way of a table from element type to drawing function. The
 * functions in the table share one signature: each fetches the parameter record it expects from
 * the element and passes it to the preview of the matching preset class. Asking whether a preview
 * exists and drawing one go through the same table, so the two cannot disagree about a type.
 */
#include "programming/presets/preset_previews.h"

#include "model/programming/burst_2d_parameters.h"
#include "model/programming/burst_parameters.h"
#include "model/programming/chase_2d_parameters.h"
#include "model/programming/chase_parameters.h"
#include "model/programming/colour_parameters.h"
#include "model/programming/fireflies_parameters.h"
#include "model/programming/flicker_parameters.h"
#include "model/programming/gradient_2d_parameters.h"
#include "model/programming/gradient_mesh_parameters.h"
#include "model/programming/perlin_noise_parameters.h"
#include "model/programming/rainbow_2d_parameters.h"
#include "model/programming/rainbow_parameters.h"
#include "model/programming/random_parameters.h"
#include "model/programming/ripple_parameters.h"
#include "model/programming/sparkle_parameters.h"
#include "model/programming/starfield_parameters.h"
#include "model/programming/strobe_parameters.h"
#include "model/programming/tiles_parameters.h"
#include "model/programming/timeline_el.h"
#include "model/programming/wave_2d_parameters.h"
#include "model/programming/wave_parameters.h"
#include "programming/presets/burst_2d_preset.h"
#include "programming/presets/burst_preset.h"
#include "programming/presets/colour_on_colour_2d_preset.h"
#include "programming/presets/colour_on_colour_preset.h"
#include "programming/presets/colour_preset.h"
#include "programming/presets/colour_sequence_2d_preset.h"
#include "programming/presets/colour_sequence_preset.h"
#include "programming/presets/fireflies_preset.h"
#include "programming/presets/flicker_preset.h"
#include "programming/presets/gradient_2d_preset.h"
#include "programming/presets/gradient_mesh_preset.h"
#include "programming/presets/gradient_noise_preset.h"
#include "programming/presets/rainbow_2d_preset.h"
#include "programming/presets/rainbow_preset.h"
#include "programming/presets/random_preset.h"
#include "programming/presets/ripple_preset.h"
#include "programming/presets/sparkle_preset.h"
#include "programming/presets/starfield_preset.h"
#include "programming/presets/strobe_preset.h"
#include "programming/presets/tiles_preset.h"
#include "programming/presets/white_preset.h"

namespace PresetPreviews {

namespace {

using Draw = QPixmap (*)(const TimelineEl&, int, int);

// The preview of record P, null when the element holds another record.
template <class P, QPixmap (*Preview)(const P&, int, int)>
QPixmap drawAs(const TimelineEl& element, int width, int height)
{
    // The element is asked for its record as a P, and the result is tested before use: an element
    // whose type and record do not match gives a null pixmap instead of a null dereference.
    const P* parameters = element.parametersAs<P>();
    return parameters ? Preview(*parameters, width, height) : QPixmap();
}

// An adapter: this preview takes the size first and a gradient instead of the whole record, so it
// does not fit the signature that drawAs needs as its template argument.
QPixmap flicker(const FlickerParameters& parameters, int width, int height)
{
    return FlickerPreset::preview(width, height, parameters.gradient);
}

// The one place that ties a type to its record and its preview. A new type needs a case here, and
// the record named must be the one its elements hold, or drawAs returns a null pixmap each time.
Draw drawerOf(std::int32_t type)
{
    switch (type) {
    case TimelineElBurst:
        return &drawAs<BurstParameters, &BurstPreset::preview>;
    case TimelineElBurst2D:
        return &drawAs<Burst2DParameters, &Burst2DPreset::preview>;
    case TimelineElChase:
        return &drawAs<ChaseParameters, &ColourSequencePreset::preview>;
    case TimelineElChase2D:
        return &drawAs<Chase2DParameters, &ColourSequence2DPreset::preview>;
    case TimelineElWave:
        return &drawAs<WaveParameters, &ColourOnColourPreset::preview>;
    case TimelineElWave2D:
        return &drawAs<Wave2DParameters, &ColourOnColour2DPreset::preview>;
    case TimelineElGradient2D:
        return &drawAs<Gradient2DParameters, &Gradient2DPreset::preview>;
    case TimelineElFlicker:
        return &drawAs<FlickerParameters, &flicker>;
    case TimelineElRainbow:
        return &drawAs<RainbowParameters, &RainbowPreset::preview>;
    case TimelineElRainbow2D:
        return &drawAs<Rainbow2DParameters, &Rainbow2DPreset::preview>;
    case TimelineElRandom:
        return &drawAs<RandomParameters, &RandomPreset::preview>;
    case TimelineElSparkle:
        return &drawAs<SparkleParameters, &SparklePreset::preview>;
    case TimelineElStrobe:
        return &drawAs<StrobeParameters, &StrobePreset::preview>;
    case TimelineElTiles:
        return &drawAs<TilesParameters, &TilesPreset::preview>;
    case TimelineElColour:
        // Colour and white elements both hold ColourParameters, so the record alone could not tell
        // which preview to use; the element type decides.
        return &drawAs<ColourParameters, &ColourPreset::preview>;
    case TimelineElWhite:
        return &drawAs<ColourParameters, &WhitePreset::preview>;
    case TimelineElGradientMesh:
        return &drawAs<GradientMeshParameters, &GradientMeshPreset::previewPixmap>;
    // A noise element at 64 by 64 takes this path: drawAs fetches its PerlinNoiseParameters and
    // calls previewPixmap with the record, 64 and 64.
    case TimelineElPerlinNoise:
        return &drawAs<PerlinNoiseParameters, &GradientNoisePreset::previewPixmap>;
    case TimelineElRipple:
        return &drawAs<RippleParameters, &RipplePreset::previewPixmap>;
    case TimelineElFireflies:
        return &drawAs<FirefliesParameters, &FirefliesPreset::previewPixmap>;
    case TimelineElStarfield:
        return &drawAs<StarfieldParameters, &StarfieldPreset::previewPixmap>;
    // The null pointer is the mark for a type without a preview; both functions below test for it.
    default:
        return nullptr;
    }
}

} // namespace

bool hasPreview(std::int32_t type)
{
    // Only the type is looked at, so true does not promise a picture: forElement can still return
    // a null pixmap for an empty size or another record.
    return drawerOf(type) != nullptr;
}

QPixmap forElement(const TimelineEl& element, int width, int height)
{
    const Draw draw = drawerOf(element.getType());
    // Tested before the call, so the preview functions get a width and height of at least 1 from
    // here.
    if (!draw || width <= 0 || height <= 0)
        return QPixmap();
    return draw(element, width, height);
}

} // namespace PresetPreviews
