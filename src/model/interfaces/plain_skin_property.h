/*
 * Gives the property kinds that store nothing beyond key, label and value one shared class
 * template, whose load and save pass straight to the base class.
 */
#pragma once

// The kinds without fields of their own.

#include "model/interfaces/skin_property.h"
#include "model/interfaces/skin_property_kind.h"

#include <QString>
#include <QVariant>

#include <cstdint>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

// Code serves as both the static class tag and the instance tag, so the two cannot differ; Kind is
// the number that kind() reports.
template <int Kind, std::uint32_t Code>
class PlainSkinProperty : public SkinProperty
{
public:
    static constexpr std::uint32_t _getClassTag() { return Code; }

    PlainSkinProperty() = default;
    PlainSkinProperty(const QString& key, const QString& label, const QVariant& value)
        : SkinProperty(key, label, value)
    {
    }
    // The base class keeps its copy operations protected, so copying is public only here, on the
    // concrete type, where nothing can be sliced off.
    PlainSkinProperty(const PlainSkinProperty&) = default;
    PlainSkinProperty& operator=(const PlainSkinProperty&) = default;

    void load(Archive::InStream& in) override { loadBase(in); }
    void save(Archive::OutStream& out) const override { saveBase(out); }
    std::uint32_t getInstanceTag() const override { return Code; }
    int kind() const override { return Kind; }
};

using BoolSkinProperty = PlainSkinProperty<SkinPropertyKind::Bool, 154>;
using StringSkinProperty = PlainSkinProperty<SkinPropertyKind::String, 155>;
using ColourSkinProperty = PlainSkinProperty<SkinPropertyKind::Colour, 156>;
using ImageSkinProperty = PlainSkinProperty<SkinPropertyKind::Image, 157>;
