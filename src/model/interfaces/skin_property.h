#pragma once

// A property: key, display label and value (an invalid value when empty).
// The stream form of a property by itself is key, label, value and the
// fields of its kind; inside a skin only the first three are stored.

#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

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

// A new empty property of a kind 1-6; null for any other number.
std::unique_ptr<SkinProperty> createSkinProperty(int kind);
