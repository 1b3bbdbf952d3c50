#pragma once

// Small archived classes for the archive's own tests, registered under codes
// far above the project model's.

#include "archive/object_base.h"
#include "archive/stream.h"

#include <QString>

#include <atomic>

namespace TestObjects {

class Lamp : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(30001)
    void load(Archive::InStream& in) override { in >> level >> name; }
    void save(Archive::OutStream& out) const override { out << level << name; }
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<Lamp>(*this); }

    qint32 level = 0;
    QString name;
};

class DimmableLamp : public Lamp
{
public:
    ARCHIVE_TYPE_CODE(30002)
    void load(Archive::InStream& in) override
    {
        Lamp::load(in);
        in >> curve;
    }
    void save(Archive::OutStream& out) const override
    {
        Lamp::save(out);
        out << curve;
    }
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<DimmableLamp>(*this); }

    quint8 curve = 0;
};

// Counts its constructions, so that a test can tell whether a stored code
// made one where it had no business.
class Switch : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(30003)
    Switch() { ++constructed; }
    Switch(const Switch& other) : Archive::ObjectBase(other) { ++constructed; }
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<Switch>(*this); }

    static inline std::atomic<int> constructed{0};
};

// A plain record of its own family, like the model's nested records; counts
// its constructions like Switch.
struct Colour
{
    using ArchiveRoot = Colour;
    Colour() { ++constructed; }
    static inline std::atomic<int> constructed{0};
    static constexpr std::uint32_t _getClassTag() { return 30004; }
    std::uint32_t getInstanceTag() const { return 30004; }
    void load(Archive::InStream& in) { in >> rgb; }
    void save(Archive::OutStream& out) const { out << rgb; }
    quint32 rgb = 0;
};

// Registers the classes above once.
void registerAll();

} // namespace TestObjects
