/*
 * Describes the archive layout of each two-dimensional element record as a constexpr field list,
 * and builds load, save, merge and apply from those lists. The order in a list is the order in the
 * archive, while the marker given with a field stands for a mixed value when several elements are
 * edited together. Records whose layout changed over time have a load of their own: it reads
 * through the lists, branches on the archive version and then converts old values in place. Such
 * conversions come after the read they depend on, and saving goes through the full list, so the
 * current layout is what gets written.
 */
#include "model/programming/bokeh_parameters.h"
#include "model/programming/bubbles_parameters.h"
#include "model/programming/burst_2d_parameters.h"
#include "model/programming/cells_parameters.h"
#include "model/programming/chase_2d_parameters.h"
#include "model/programming/custom_parameters.h"
#include "model/programming/fireflies_parameters.h"
#include "model/programming/gradient_2d_parameters.h"
#include "model/programming/gradient_mesh_parameters.h"
#include "model/programming/live_video_parameters.h"
#include "model/programming/media_parameters.h"
#include "model/programming/perlin_noise_parameters.h"
#include "model/programming/rainbow_2d_parameters.h"
#include "model/programming/ripple_parameters.h"
#include "model/programming/starfield_parameters.h"
#include "model/programming/text_parameters.h"
#include "model/programming/tiles_parameters.h"
#include "model/programming/wave_2d_parameters.h"

#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/programming/element_field_list.h"

#include <algorithm>
#include <cmath>
#include <utility>

using namespace ElementParameterFields;

namespace {

// Archives up to 88 kept a period in place of the rate they now store: the
// integer part of 3525 / period. A period that gives no finite rate in range
// gives 0.
std::uint32_t rateFromPeriod(float period)
{
    // The division is done in double, so a period of 10 gives 352.5 and then 352, while a period
    // of 4000 gives 0.88 and then 0.
    const double rate = 3525.0 / static_cast<double>(period);
    // The test has to precede the cast, because converting a double outside the range of the
    // 32-bit target is undefined behaviour. A period of 0 divides to infinity, a NaN stays NaN and
    // -5 gives -705; all three end here. The upper bound is 2 to the power 32, the first value
    // that no longer fits.
    if (!std::isfinite(rate) || rate < 0.0 || rate >= 4294967296.0)
        return 0;
    return static_cast<std::uint32_t>(rate);
}

} // namespace

// ---- type 200 "Media" ----

namespace {
using Md = MediaParameters;
// Kept apart from mediaTail because this part has one layout for every version, while the part
// after it was stored differently in archives 105 to 108. Start and end form a single range field,
// so the rule that start is not after end can be kept on both together.
constexpr auto mediaHead = fieldList(
    value(&Md::clipId), timing(&Md::timingFlag, &Md::timing), range(&Md::start, &Md::end),
    value(&Md::direction, std::uint8_t{3}), value(&Md::value1), value(&Md::reflectVertically, std::uint8_t{2}),
    value(&Md::reflectHorizontally, std::uint8_t{2}), valueSince<105>(&Md::value2, 0xFFFFFFFFu));
// Archives 105 to 108 stored these another way; older ones not at all.
constexpr auto mediaTail =
    fieldList(value(&Md::value3), value(&Md::value4), value(&Md::value5),
              valueSince<120>(&Md::value6, std::uint16_t{0xFFFF}), valueSince<183>(&Md::value7, std::uint8_t{255}));
// The joined list serves save, merge and apply; load uses the two halves separately. A field added
// to either half reaches all of them.
constexpr auto mediaFields = joined(mediaHead, mediaTail);
} // namespace

// Reads the common head, then picks the tail by version. Below 105 neither branch runs, so value3
// to value7 keep what the record held before the call, which is the defaults in a fresh record.
void MediaParameters::load(Archive::InStream& in)
{
    const quint16 v = in.version;
    mediaHead.load(in, *this);
    // The tail list covers 109 and later, and within it value6 and value7 still depend on their
    // own first versions, 120 and 183.
    if (v > 108) {
        mediaTail.load(in, *this);
    } else if (v >= 105) {
        // Of the three values stored here only the first has a member to go to. The other two must
        // still be read, or whatever follows in the stream would be taken from the wrong position.
        quint32 dropped = 0;
        in >> value4 >> dropped >> dropped;
        // These two have no counterpart in this layout, so they are set explicitly rather than
        // left at whatever the record held.
        value3 = 0;
        value5 = 0;
    }
    // In archives 183 to 198 a stored 2 is turned into 0; from 199 on a 2 is kept. The lower bound
    // matches the first version that stores value7, and the test must follow the tail load that
    // fills it.
    if (v >= 183 && v <= 198 && value7 == 2)
        value7 = 0;
}

// Load is written by hand above, so the other three are requested one by one. Records without
// special loading use the single macro that covers all four.
ELEMENT_PARAMETERS_SAVE_FROM_FIELDS(MediaParameters, mediaFields)
ELEMENT_PARAMETERS_MERGE_FROM_FIELDS(MediaParameters, mediaFields)
ELEMENT_PARAMETERS_APPLY_FROM_FIELDS(MediaParameters, mediaFields)

bool MediaParameters::needsRebuild(const MediaParameters& o) const
{
    // A narrower test than operator==: a change in the timing, direction, value1 or value7 alone
    // returns false. A new member has to be added here by hand if it should cause a rebuild.
    return clipId != o.clipId || start != o.start || end != o.end || reflectVertically != o.reflectVertically
        || reflectHorizontally != o.reflectHorizontally || value2 != o.value2 || value3 != o.value3
        || value4 != o.value4 || value5 != o.value5 || value6 != o.value6;
}

// ---- type 203 "Starfield" ----

namespace {
using Sf = StarfieldParameters;
// In valueSince the template number is the first version that stores the field, the next argument
// is the mixed marker, and the last, where given, is the value for older archives. An archive of
// version 85 therefore gets the seed 12345.
constexpr auto starfieldFields =
    fieldList(colour(&Sf::colourA, 0), colour(&Sf::colourB, 1), value(&Sf::speed), value(&Sf::count),
              valueSince<86>(&Sf::seed, std::uint16_t{0xFFFF}, std::uint16_t{12345}),
              valueSince<90>(&Sf::option, std::uint8_t{2}), valueSince<90>(&Sf::value, FloatMax));
} // namespace

// Loads the list, then for versions up to 89 moves option and value out of the colours, since the
// list does not read those two fields before version 90.
void StarfieldParameters::load(Archive::InStream& in)
{
    // Both colours must be in place before the conversion below, which takes its input from them.
    starfieldFields.load(in, *this);
    if (in.version > 89)
        return;
    // Old archives kept the option and the value in the alpha components.
    option = colourA.alpha < 128 ? 1 : 0;
    // The old alpha has been used up as data and must not act as transparency, so it becomes 255.
    // This has to come after option is derived, or the test against 128 would see 255 and give 0
    // every time.
    colourA.alpha = 255;
    // Bit 0x08 of the mask belongs to the alpha component, so it is set whenever alpha is assigned
    // by hand.
    colourA.mask = static_cast<std::uint8_t>(colourA.mask | 0x08);
    // Dividing by 255.0 avoids integer division: an alpha of 51 becomes 0.2, where whole numbers
    // would give 0.
    value = static_cast<float>(colourB.alpha / 255.0);
    colourB.alpha = 255;
    colourB.mask = static_cast<std::uint8_t>(colourB.mask | 0x08);
}

ELEMENT_PARAMETERS_SAVE_FROM_FIELDS(StarfieldParameters, starfieldFields)
ELEMENT_PARAMETERS_MERGE_FROM_FIELDS(StarfieldParameters, starfieldFields)
ELEMENT_PARAMETERS_APPLY_FROM_FIELDS(StarfieldParameters, starfieldFields)

// ---- type 205 "Live Video" ----

namespace {
using Lv = LiveVideoParameters;
// value7 comes last although it was introduced before value3 to value6. An archive of version 121
// thus holds value1, value2 and value7 with nothing between them; sorting the list by version
// would break the layout.
constexpr auto liveVideoFields =
    fieldList(value(&Lv::value1), value(&Lv::value2), valueSince<123>(&Lv::value3, 0xFFFFFFFFu),
              valueSince<123>(&Lv::value4, 0xFFFFFFFFu), valueSince<123>(&Lv::value5, 0xFFFFFFFFu),
              valueSince<123>(&Lv::value6, 0xFFFFFFFFu), valueSince<120>(&Lv::value7, std::uint16_t{0xFFFF}));
} // namespace

ELEMENT_PARAMETERS_FROM_FIELDS(LiveVideoParameters, liveVideoFields)

// ---- types 211 "Fireflies" and 212 "Nebula" ----

namespace {
// Shared by the field lists and the load methods, so that the versions in which the rate is not
// read are exactly those in which it is computed.
constexpr bool rateStored(quint16 version)
{
    return version > 88;
}

using Ff = FirefliesParameters;
// value3 is the rate: archives without it get 0 from the list, and load then replaces that 0. The
// colour indices run 1, 2, 0 rather than in member order.
constexpr auto firefliesFields = fieldList(
    colour(&Ff::colourA, 1), colour(&Ff::colourB, 2), colour(&Ff::colourC, 0), timing(&Ff::timingFlag, &Ff::timing),
    value(&Ff::density), value(&Ff::value1, FloatMax), value(&Ff::value2, FloatMax),
    valueIf(&Ff::value3, 0xFFFFFFFFu, &rateStored, 0u), value(&Ff::option, std::uint8_t{2}), value(&Ff::value4));

using Bb = BubblesParameters;
// Follows the same scheme as the list above, with value4 as the stored rate and value3 as the
// period it is derived from.
constexpr auto bubblesFields = fieldList(colour(&Bb::colour, 0), timing(&Bb::timingFlag, &Bb::timing),
                                         value(&Bb::value1), value(&Bb::value2, FloatMax), value(&Bb::value3, FloatMax),
                                         valueIf(&Bb::value4, 0xFFFFFFFFu, &rateStored, 0u),
                                         value(&Bb::option, std::uint8_t{2}), value(&Bb::value5));
} // namespace

void FirefliesParameters::load(Archive::InStream& in)
{
    // value2 has to be read before the rate can be derived from it. For an archive of version 88
    // with a value2 of 2, value3 becomes 1762.
    firefliesFields.load(in, *this);
    if (!rateStored(in.version))
        value3 = rateFromPeriod(value2);
}

ELEMENT_PARAMETERS_SAVE_FROM_FIELDS(FirefliesParameters, firefliesFields)
ELEMENT_PARAMETERS_MERGE_FROM_FIELDS(FirefliesParameters, firefliesFields)
ELEMENT_PARAMETERS_APPLY_FROM_FIELDS(FirefliesParameters, firefliesFields)

// ---- type 213 "Bubbles" ----

void BubblesParameters::load(Archive::InStream& in)
{
    bubblesFields.load(in, *this);
    // With a value3 of 100 an old archive gives 35.25, stored as 35. Later archives keep the rate
    // they were saved with, even if it does not match value3.
    if (!rateStored(in.version))
        value4 = rateFromPeriod(value3);
}

ELEMENT_PARAMETERS_SAVE_FROM_FIELDS(BubblesParameters, bubblesFields)
ELEMENT_PARAMETERS_MERGE_FROM_FIELDS(BubblesParameters, bubblesFields)
ELEMENT_PARAMETERS_APPLY_FROM_FIELDS(BubblesParameters, bubblesFields)

// ---- type 219 "Gradient Mesh" ----

namespace {
using Gm = GradientMeshParameters;
// The two options name 2 as their marker because 0 and 1 are real choices; the plain fields rely
// on the default of all bits set.
constexpr auto gradientMeshFields =
    fieldList(colourList(&Gm::colours), timing(&Gm::timingFlag, &Gm::timing), value(&Gm::value1), value(&Gm::value2),
              value(&Gm::option1, std::uint8_t{2}), value(&Gm::value3), value(&Gm::value4), value(&Gm::value5),
              value(&Gm::option2, std::uint8_t{2}), value(&Gm::value6), value(&Gm::value7));
} // namespace

ELEMENT_PARAMETERS_FROM_FIELDS(GradientMeshParameters, gradientMeshFields)

// ---- type 201 "2D Rainbow" ----

namespace {
using R2 = Rainbow2DParameters;
constexpr auto rainbow2DFields = fieldList(colour(&R2::colour, 0), timing(&R2::timingFlag, &R2::timing),
                                           contour(&R2::contour), value(&R2::direction, std::uint8_t{3}));
} // namespace

void Rainbow2DParameters::load(Archive::InStream& in)
{
    rainbow2DFields.load(in, *this);
    // The contour must already be loaded, and the version is taken from the stream. The records
    // here that hold a contour all end their load with this call, so a new one with a contour
    // needs it too.
    turnOldContourAngle(in, contour);
}

ELEMENT_PARAMETERS_SAVE_FROM_FIELDS(Rainbow2DParameters, rainbow2DFields)
ELEMENT_PARAMETERS_MERGE_FROM_FIELDS(Rainbow2DParameters, rainbow2DFields)
ELEMENT_PARAMETERS_APPLY_FROM_FIELDS(Rainbow2DParameters, rainbow2DFields)

// ---- type 202 "2D Gradient" ----

namespace {
using G2 = Gradient2DParameters;
// The only list here without a timing field, as the record has no timing members.
constexpr auto gradient2DFields = fieldList(gradient(&G2::gradient), contour(&G2::contour));
} // namespace

void Gradient2DParameters::load(Archive::InStream& in)
{
    gradient2DFields.load(in, *this);
    // This belongs in load alone: save writes the contour as it stands in memory, already
    // converted.
    turnOldContourAngle(in, contour);
}

ELEMENT_PARAMETERS_SAVE_FROM_FIELDS(Gradient2DParameters, gradient2DFields)
ELEMENT_PARAMETERS_MERGE_FROM_FIELDS(Gradient2DParameters, gradient2DFields)
ELEMENT_PARAMETERS_APPLY_FROM_FIELDS(Gradient2DParameters, gradient2DFields)

// ---- type 204 "2D Wave" ----

namespace {
using W2 = Wave2DParameters;
constexpr auto wave2DFields =
    fieldList(colour(&W2::colourA, 0), colour(&W2::colourB, 1), timing(&W2::timingFlag, &W2::timing),
              value(&W2::value1), contour(&W2::contour), value(&W2::style, std::uint16_t{7}), value(&W2::density),
              value(&W2::direction, std::uint8_t{3}), value(&W2::option, std::uint8_t{2}));
} // namespace

void Wave2DParameters::load(Archive::InStream& in)
{
    wave2DFields.load(in, *this);
    // Applies to every version, not just old ones, so a stored 0 always reaches the program as
    // 100. The conversion is not repeated in apply.
    if (density == 0)
        density = 100;
    turnOldContourAngle(in, contour);
}

ELEMENT_PARAMETERS_SAVE_FROM_FIELDS(Wave2DParameters, wave2DFields)
ELEMENT_PARAMETERS_MERGE_FROM_FIELDS(Wave2DParameters, wave2DFields)
ELEMENT_PARAMETERS_APPLY_FROM_FIELDS(Wave2DParameters, wave2DFields)

// ---- type 206 "Custom" ----

namespace {
using Cu = CustomParameters;
// Only preset and timing follow the ordinary field rules in merge and apply. The values depend on
// the preset and are handled separately there.
constexpr auto customHead = fieldList(value(&Cu::presetId), timing(&Cu::timingFlag, &Cu::timing));
// Load and save treat the values as one more record after the head, so no special case is needed
// for them.
constexpr auto customFields = joined(customHead, fieldList(record(&Cu::values)));
} // namespace

ELEMENT_PARAMETERS_LOAD_FROM_FIELDS(CustomParameters, customFields)
ELEMENT_PARAMETERS_SAVE_FROM_FIELDS(CustomParameters, customFields)

void CustomParameters::merge(const CustomParameters& other)
{
    // The head must merge first, because the next test looks at its result: presets 4 and 7 leave
    // presetId at the marker, and the values are then cleared since they belong to different
    // presets.
    customHead.merge(*this, other);
    if (presetId == 0xFFFFFFFFu)
        values.values.clear();
    else
        values.mergeSelection(other.values);
}

void CustomParameters::apply(const CustomParameters& edit)
{
    // With a definite preset in the edit, the preset is written here before the values that go
    // with it.
    customHead.apply(*this, edit);
    // A summary of elements of different presets holds no values to write;
    // rebuilding from it would drop every element's own values.
    if (edit.presetId != 0xFFFFFFFFu)
        values.applySelection(edit.values);
}

bool CustomParameters::needsRebuild(const CustomParameters& other) const
{
    // Unlike in MediaParameters, a change of timing counts here. presetId is left out on purpose
    // of the test: two presets with equal values yield false.
    return timingFlag != other.timingFlag || timing != other.timing || values.differs(other.values);
}

// ---- type 207 "Perlin Noise" ----

namespace {
using Pn = PerlinNoiseParameters;
// The fields are split into three lists because only the middle part changed its layout at version
// 356; head and tail are read alike for all versions.
constexpr auto perlinHead =
    fieldList(gradient(&Pn::gradient), timing(&Pn::timingFlag, &Pn::timing), value(&Pn::value1));
// Archives before 356 stored the scales in 16 bits, the value between them.
constexpr auto perlinScales = fieldList(value(&Pn::scale1, PlusInf), value(&Pn::scale2, PlusInf),
                                        value(&Pn::scale3, PlusInf), value(&Pn::value2));
// value3 is stored from version 379 and is 0 for older archives, while 255 is its mixed marker.
constexpr auto perlinTail =
    fieldList(valueSince<379>(&Pn::value3, std::uint8_t{255}, std::uint8_t{0}), value(&Pn::value4));
constexpr auto perlinFields = joined(joined(perlinHead, perlinScales), perlinTail);
} // namespace

void PerlinNoiseParameters::load(Archive::InStream& in)
{
    const quint16 v = in.version;
    perlinHead.load(in, *this);
    // The old order is scale1, scale2, value2, scale3, whereas the current list puts value2 after
    // all three scales. Reading the old form through that list would mix up the fields.
    if (v < 356) {
        quint16 s1 = 0;
        quint16 s2 = 0;
        quint16 s3 = 0;
        in >> s1 >> s2 >> value2 >> s3;
        // Every 16-bit integer is exactly representable as a float, so a stored 300 becomes 300.0
        // without loss.
        scale1 = s1;
        scale2 = s2;
        scale3 = s3;
    } else {
        perlinScales.load(in, *this);
    }
    perlinTail.load(in, *this);
    // Limits value2 to 8 for archives up to 83: 12 becomes 8 and 5 stays. Both branches above have
    // filled value2 by now.
    if (v <= 83)
        value2 = std::min<std::uint16_t>(value2, 8);
}

ELEMENT_PARAMETERS_SAVE_FROM_FIELDS(PerlinNoiseParameters, perlinFields)
ELEMENT_PARAMETERS_MERGE_FROM_FIELDS(PerlinNoiseParameters, perlinFields)
ELEMENT_PARAMETERS_APPLY_FROM_FIELDS(PerlinNoiseParameters, perlinFields)

// ---- type 208 "Text" ----

namespace {
using Tx = TextParameters;
// Separate from the rest because archives up to 102 hold a flag at this place instead of the
// colours.
constexpr auto textColours = fieldList(colour(&Tx::colourA, 0), colour(&Tx::colourB, 1));
// The part of the record that merges and applies by the ordinary rules. The text slot, the text
// and its properties are left to the hand-written methods below.
constexpr auto textSelectionFields = joined(textColours, fieldList(timing(&Tx::timingFlag, &Tx::timing)));
constexpr auto textTail =
    fieldList(timing(&Tx::timingFlag, &Tx::timing), value(&Tx::textId), record(&Tx::text), record(&Tx::properties));
// Used for saving only. The timing comes in through textTail, so textSelectionFields must not be
// joined in as well or it would be written twice.
constexpr auto textFields = joined(textColours, textTail);
} // namespace

void TextParameters::load(Archive::InStream& in)
{
    const quint16 v = in.version;
    if (v <= 102) {
        // A flag stood in place of the colours: set, the text was drawn in
        // the element's colour on a clear ground; clear, on black.
        quint8 flag = 0;
        in >> flag;
        // Both cases start from the carried colour, so it is assigned before the flag is tested.
        colourA = carriedColour(in, 0);
        colourB = defaultColour();
        if (flag) {
            colourA.alpha = 0;
            colourA.mask = static_cast<std::uint8_t>(colourA.mask | 0x08);
            colourB = carriedColour(in, 0);
        } else {
            colourB.red = 0;
            colourB.green = 0;
            colourB.blue = 0;
            colourB.alpha = 0;
            // All four components have been assigned, so all four low bits are set; the other
            // branch assigns only alpha and sets only 0x08.
            colourB.mask = static_cast<std::uint8_t>(colourB.mask | 0x0F);
        }
    } else {
        textColours.load(in, *this);
    }
    // The flag or the colours have been consumed at this point, and what follows has the same
    // order in every version.
    textTail.load(in, *this);
}

ELEMENT_PARAMETERS_SAVE_FROM_FIELDS(TextParameters, textFields)

void TextParameters::merge(const TextParameters& other)
{
    // Folds another element into this summary. Colours and timing go field by field, the text is
    // compared as a whole, and the properties do their own merging.
    textSelectionFields.merge(*this, other);
    // Every element has a slot of its own.
    textId = 0xFFFF;
    if (!(text == other.text))
        text.markMixed();
    properties.mergeSelection(other.properties);
}

void TextParameters::apply(const TextParameters& edit)
{
    textSelectionFields.apply(*this, edit);
    // A merged summary carries 0xFFFF here, so applying it leaves each element in its own slot.
    applyValue<std::uint16_t>(textId, edit.textId, 0xFFFF);
    // A mixed text is no value to write, and an equal one needs no copy.
    if (!edit.text.isMixed() && !(edit.text == text))
        text = edit.text;
    properties.applySelection(edit.properties);
}

// ---- type 209 "2D Chase" ----

namespace {
using C2 = Chase2DParameters;
// stepTime is signed, so its marker is the largest int rather than -1. Archives before 100 get 0
// for option.
constexpr auto chase2DFields =
    fieldList(colourList(&C2::colours), timing(&C2::timingFlag, &C2::timing), value(&C2::value1),
              value(&C2::stepTime, IntMax), value(&C2::mode, std::uint8_t{3}), contour(&C2::contour),
              valueSince<100>(&C2::option, std::uint8_t{2}, std::uint8_t{0}));
} // namespace

void Chase2DParameters::load(Archive::InStream& in)
{
    chase2DFields.load(in, *this);
    // Needs the mode, the timing and the number of colours as loaded, so it cannot run before the
    // list has been read.
    convertChaseTiming(in.version, mode, timingFlag, timing, colours.size());
    turnOldContourAngle(in, contour);
}

ELEMENT_PARAMETERS_SAVE_FROM_FIELDS(Chase2DParameters, chase2DFields)
ELEMENT_PARAMETERS_MERGE_FROM_FIELDS(Chase2DParameters, chase2DFields)
ELEMENT_PARAMETERS_APPLY_FROM_FIELDS(Chase2DParameters, chase2DFields)

// ---- type 214 "Tiles" ----

namespace {
using Ti = TilesParameters;
// The fields between value1 and value5 are 8 bits wide, which makes 255 their marker and so not
// usable as an ordinary value in an edit.
constexpr auto tilesFields = fieldList(gradient(&Ti::gradient), timing(&Ti::timingFlag, &Ti::timing),
                                       value(&Ti::value1, IntMax), value(&Ti::value2), value(&Ti::value3),
                                       value(&Ti::width), value(&Ti::height), value(&Ti::value4), value(&Ti::value5));
} // namespace

ELEMENT_PARAMETERS_FROM_FIELDS(TilesParameters, tilesFields)

// ---- type 215 "Cells" ----

namespace {
using Ce = CellsParameters;
constexpr auto cellsFields = fieldList(gradient(&Ce::gradient), timing(&Ce::timingFlag, &Ce::timing),
                                       value(&Ce::value1), value(&Ce::value2), value(&Ce::value3), value(&Ce::value4));
} // namespace

ELEMENT_PARAMETERS_FROM_FIELDS(CellsParameters, cellsFields)

// ---- type 216 "Bokeh" ----

namespace {
using Bk = BokehParameters;
// wholeColour makes the colour one unit in merge and apply, where colour is used by the other
// lists.
constexpr auto bokehFields =
    fieldList(gradient(&Bk::gradient), wholeColour(&Bk::colour), timing(&Bk::timingFlag, &Bk::timing),
              value(&Bk::value1), value(&Bk::value2), value(&Bk::value3), value(&Bk::value4), value(&Bk::value5));
} // namespace

ELEMENT_PARAMETERS_FROM_FIELDS(BokehParameters, bokehFields)

// ---- type 217 "Ripple" ----

namespace {
using Rp = RippleParameters;
// The archive order here differs widely from the declaration order of the struct: value6 is stored
// first and value1 near the end. Rearranging this list to match the struct would make existing
// archives unreadable.
constexpr auto rippleFields =
    fieldList(timing(&Rp::timingFlag, &Rp::timing), colour(&Rp::colour, 0), gradient(&Rp::gradient), value(&Rp::value6),
              value(&Rp::value7), value(&Rp::value4), value(&Rp::value2, PlusInf), value(&Rp::value3),
              value(&Rp::value8), value(&Rp::value1, IntMax), value(&Rp::value5), value(&Rp::value9));
} // namespace

ELEMENT_PARAMETERS_FROM_FIELDS(RippleParameters, rippleFields)

// ---- type 218 "2D Burst" ----

namespace {
using B2 = Burst2DParameters;
// The three choice fields have markers just past their ranges in use: 3 for mode, 7 for style and
// 2 for option.
constexpr auto burst2DFields = fieldList(
    colour(&B2::colourA, 0), colour(&B2::colourB, 1), timing(&B2::timingFlag, &B2::timing), value(&B2::value1),
    contour(&B2::contour), value(&B2::mode, std::uint8_t{3}), value(&B2::style, std::uint16_t{7}),
    value(&B2::option, std::uint8_t{2}), value(&B2::value2), value(&B2::value3));
} // namespace

void Burst2DParameters::load(Archive::InStream& in)
{
    // The list covers every field in all versions; only the contour needs attention afterwards.
    burst2DFields.load(in, *this);
    turnOldContourAngle(in, contour);
}

ELEMENT_PARAMETERS_SAVE_FROM_FIELDS(Burst2DParameters, burst2DFields)
ELEMENT_PARAMETERS_MERGE_FROM_FIELDS(Burst2DParameters, burst2DFields)
ELEMENT_PARAMETERS_APPLY_FROM_FIELDS(Burst2DParameters, burst2DFields)
