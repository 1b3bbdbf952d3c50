/*
 * Stores the text settings as a fixed run of narrow fields and combines the records of several
 * selected elements. mergeSelection folds the selection into one record, and applySelection
 * carries the edited record back to each element, skipping the fields still at their markers. Both
 * must use the same marker for a field, or a disagreement would be written back as a value.
 */
#include "model/programming/text_properties.h"

#include "archive/stream.h"
#include "model/programming/element_parameter_fields.h"

namespace {

// Multi-selection editing merges and applies fields as the element parameter records do.
using ElementParameterFields::applyValue;
using ElementParameterFields::mergeValue;

// Settings held as int take a single byte in the stream, so they are read through a quint8 and
// widened.
int readByte(Archive::InStream& in)
{
    quint8 value = 0;
    in >> value;
    return value;
}

} // namespace

void TextProperties::load(Archive::InStream& in)
{
    in >> fontId;
    setting1 = readByte(in);
    in >> setting2;
    setting3 = readByte(in);
    setting4 = readByte(in);
    in >> setting5 >> setting6 >> setting7;
    setting8 = readByte(in);
    in >> setting9;
}

void TextProperties::save(Archive::OutStream& out) const
{
    // The casts fix the stored widths whatever the member types are; an int setting above 255
    // would keep only its low byte.
    out << static_cast<quint32>(fontId) << static_cast<quint8>(setting1) << static_cast<quint8>(setting2)
        << static_cast<quint8>(setting3) << static_cast<quint8>(setting4) << static_cast<quint8>(setting5)
        << static_cast<quint8>(setting6) << static_cast<qint32>(setting7) << static_cast<quint8>(setting8)
        << static_cast<quint16>(setting9);
}

void TextProperties::mergeSelection(const TextProperties& other)
{
    // NoFont differs from MixedFont, so "no font" is a value that can be merged and applied like a
    // real font.
    mergeValue(fontId, other.fontId, MixedFont);
    // Elements with 2 and 3 here merge to 5, which lies just outside the setting's range of 0-4.
    mergeValue(setting1, other.setting1, MixedSetting1);
    mergeValue(setting2, other.setting2, MixedFlag);
    mergeValue(setting3, other.setting3, MixedSetting3);
    mergeValue(setting4, other.setting4, MixedSetting4);
    mergeValue(setting5, other.setting5, MixedFlag);
    mergeValue(setting6, other.setting6, MixedFlag);
    mergeValue(setting7, other.setting7, MixedSetting7);
    mergeValue(setting8, other.setting8, MixedSetting8);
    mergeValue(setting9, other.setting9, MixedSetting9);
}

void TextProperties::applySelection(const TextProperties& edited)
{
    applyValue(fontId, edited.fontId, MixedFont);
    applyValue(setting1, edited.setting1, MixedSetting1);
    applyValue(setting2, edited.setting2, MixedFlag);
    applyValue(setting3, edited.setting3, MixedSetting3);
    applyValue(setting4, edited.setting4, MixedSetting4);
    applyValue(setting5, edited.setting5, MixedFlag);
    applyValue(setting6, edited.setting6, MixedFlag);
    applyValue(setting7, edited.setting7, MixedSetting7);
    applyValue(setting8, edited.setting8, MixedSetting8);
    applyValue(setting9, edited.setting9, MixedSetting9);
}
