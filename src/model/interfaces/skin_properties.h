#pragma once

// Skin properties: the typed, labelled values a skin of a touch-interface
// theme is made of, and the built-in tables that list every property of an
// item type with its default and range.

#include <QString>
#include <QVariant>

#include <cstdint>
#include <map>
#include <memory>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

// The kinds of object a skin can dress.
namespace SkinItemType {
enum Value : int { Button = 1, Slider = 2, ColourPicker = 3, Keypad = 4, PageSwitcher = 5, Label = 6, Clock = 7 };
} // namespace SkinItemType

// The kinds of skin property, written in front of every property of a skin.
namespace SkinPropertyKind {
enum Value : int { Int = 1, Double = 2, Bool = 3, String = 4, Colour = 5, Image = 6 };
} // namespace SkinPropertyKind

// A property: key, display label and value (an invalid value when empty).
// The stream form of a property by itself is key, label, value and the
// fields of its kind; inside a skin only the first three are stored.
class SkinProperty
{
public:
    using ArchiveRoot = SkinProperty;
    static constexpr std::uint32_t _getClassTag() { return 151; }

    SkinProperty() = default;
    SkinProperty(const QString& key, const QString& label, const QVariant& value);
    virtual ~SkinProperty() = default;

    virtual void load(Archive::InStream& in) = 0;
    virtual void save(Archive::OutStream& out) const = 0;
    virtual std::uint32_t getInstanceTag() const = 0;
    virtual int kind() const = 0;
    // Copies key, label and value; numbers of the same class also copy their range.
    virtual void assign(const SkinProperty& other);

    std::uint32_t typeCode() const { return getInstanceTag(); }

    const QString& getKey() const { return m_key; }
    void setKey(const QString& key) { m_key = key; }
    const QString& getLabel() const { return m_label; }
    void setLabel(const QString& label) { m_label = label; }
    const QVariant& getValue() const { return m_value; }
    void setValue(const QVariant& value) { m_value = value; }

    // The three fields a skin stores of each of its properties.
    void loadBase(Archive::InStream& in);
    void saveBase(Archive::OutStream& out) const;

protected:
    SkinProperty(const SkinProperty&) = default;
    SkinProperty& operator=(const SkinProperty&) = default;

private:
    QString m_key;
    QString m_label;
    QVariant m_value;
};

class IntSkinProperty : public SkinProperty
{
public:
    static constexpr std::uint32_t _getClassTag() { return 152; }

    IntSkinProperty() = default;
    IntSkinProperty(const QString& key, const QString& label, const QVariant& value, const QString& unit = {},
                    std::int32_t minimum = 0, std::int32_t maximum = 99, const QString& secondText = {});
    IntSkinProperty(const IntSkinProperty&) = default;
    IntSkinProperty& operator=(const IntSkinProperty&) = default;

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::uint32_t getInstanceTag() const override { return 152; }
    int kind() const override { return SkinPropertyKind::Int; }
    void assign(const SkinProperty& other) override;

    const QString& getUnit() const { return m_unit; }
    std::int32_t getMinimum() const { return m_minimum; }
    std::int32_t getMaximum() const { return m_maximum; }
    const QString& getSecondText() const { return m_secondText; }

private:
    QString m_unit;
    std::int32_t m_minimum = 0;
    std::int32_t m_maximum = 99;
    QString m_secondText;
};

class DoubleSkinProperty : public SkinProperty
{
public:
    static constexpr std::uint32_t _getClassTag() { return 153; }

    DoubleSkinProperty() = default;
    DoubleSkinProperty(const QString& key, const QString& label, const QVariant& value, const QString& unit = {},
                       double minimum = 0.0, double maximum = 99.0, double step = 1.0);
    DoubleSkinProperty(const DoubleSkinProperty&) = default;
    DoubleSkinProperty& operator=(const DoubleSkinProperty&) = default;

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::uint32_t getInstanceTag() const override { return 153; }
    int kind() const override { return SkinPropertyKind::Double; }
    void assign(const SkinProperty& other) override;

    const QString& getUnit() const { return m_unit; }
    double getMinimum() const { return m_minimum; }
    double getMaximum() const { return m_maximum; }
    double getStep() const { return m_step; }

private:
    QString m_unit;
    double m_minimum = 0.0;
    double m_maximum = 99.0;
    double m_step = 1.0;
};

// The kinds without fields of their own.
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

// A new empty property of a kind 1-6; null for any other number.
std::unique_ptr<SkinProperty> createSkinProperty(int kind);

// The built-in definitions of one item type. Every table registers itself
// under its item type while it lives; there is one table per item type.
class SkinProperties
{
public:
    using PropertyMap = std::map<QString, std::unique_ptr<SkinProperty>>;

    explicit SkinProperties(int itemType);
    ~SkinProperties();
    SkinProperties(const SkinProperties&) = delete;
    SkinProperties& operator=(const SkinProperties&) = delete;

    // Files the property under its key; a key already present keeps its first property.
    void add(std::unique_ptr<SkinProperty> property);

    int getItemType() const { return m_itemType; }
    const PropertyMap& getProperties() const { return m_properties; }
    const SkinProperty* property(const QString& key) const;

    // Every table by item type.
    static const std::map<int, const SkinProperties*>& getPropertiesByItemType();
    // The table of an item type, or null.
    static const SkinProperties* forItemType(int itemType);

private:
    int m_itemType;
    PropertyMap m_properties;
};
