#pragma once

// The library's handle on one template class: its display name, category
// tags and element type, and new template objects bound to a library.
// Catalogue classes name themselves through their static getName; a media
// clip's or a scene's entry passes a callable that yields the clip's or the
// scene's name and a creator bound to what the template stands for.

#include "programming/presets/abstract_preset_template.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

namespace PresetTemplates {

class Library;

class FactoryInterface
{
public:
    virtual ~FactoryInterface() = default;
    virtual QString getName() const = 0;
    // Empty for media and static-scene templates.
    virtual QStringList getCategories() const = 0;
    virtual std::int32_t getElementType() const = 0;
    virtual std::unique_ptr<AbstractPresetTemplate> create(const Library& library) const = 0;
};

template <class T>
class ConcreteFactory final : public FactoryInterface
{
public:
    using NameFunction = std::function<QString()>;
    using InstanceCreator = std::function<std::unique_ptr<AbstractPresetTemplate>(const Library&)>;

    explicit ConcreteFactory(NameFunction name,
                             InstanceCreator creator = [](const Library& library) { return std::make_unique<T>(library); })
        : m_name(std::move(name))
        , m_creator(std::move(creator))
    {
    }

    QString getName() const override { return m_name ? m_name() : QString(); }
    QStringList getCategories() const override { return T::categories(); }
    std::int32_t getElementType() const override { return T::ElementType; }
    std::unique_ptr<AbstractPresetTemplate> create(const Library& library) const override
    {
        return m_creator(library);
    }

private:
    NameFunction m_name;
    InstanceCreator m_creator;
};

} // namespace PresetTemplates
