#include "model/programming/text_properties.h"

#include "archive/stream.h"

namespace {

template <class T>
void mergeField(T& mine, const T& other, T marker)
{
    if (mine != other)
        mine = marker;
}

template <class T>
void applyField(T& mine, const T& edited, T marker)
{
    if (edited != marker && edited != mine)
        mine = edited;
}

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
    out << static_cast<quint32>(fontId) << static_cast<quint8>(setting1) << static_cast<quint8>(setting2)
        << static_cast<quint8>(setting3) << static_cast<quint8>(setting4) << static_cast<quint8>(setting5)
        << static_cast<quint8>(setting6) << static_cast<qint32>(setting7) << static_cast<quint8>(setting8)
        << static_cast<quint16>(setting9);
}

void TextProperties::mergeSelection(const TextProperties& other)
{
    mergeField(fontId, other.fontId, MixedFont);
    mergeField(setting1, other.setting1, MixedSetting1);
    mergeField(setting2, other.setting2, MixedFlag);
    mergeField(setting3, other.setting3, MixedSetting3);
    mergeField(setting4, other.setting4, MixedSetting4);
    mergeField(setting5, other.setting5, MixedFlag);
    mergeField(setting6, other.setting6, MixedFlag);
    mergeField(setting7, other.setting7, MixedSetting7);
    mergeField(setting8, other.setting8, MixedSetting8);
    mergeField(setting9, other.setting9, MixedSetting9);
}

void TextProperties::applySelection(const TextProperties& edited)
{
    applyField(fontId, edited.fontId, MixedFont);
    applyField(setting1, edited.setting1, MixedSetting1);
    applyField(setting2, edited.setting2, MixedFlag);
    applyField(setting3, edited.setting3, MixedSetting3);
    applyField(setting4, edited.setting4, MixedSetting4);
    applyField(setting5, edited.setting5, MixedFlag);
    applyField(setting6, edited.setting6, MixedFlag);
    applyField(setting7, edited.setting7, MixedSetting7);
    applyField(setting8, edited.setting8, MixedSetting8);
    applyField(setting9, edited.setting9, MixedSetting9);
}
