#pragma once

// The project's numbering of preset templates: every template a user can pick
// (library templates, static scenes, imported media clips) keeps a stable
// 16-bit number under its QUuid. The project singleton, object 18 of array 0.

#include "archive/object_base.h"

#include <QUuid>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

class PresetTemplateState : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(502)
    static constexpr Archive::ObjectId _getObjectId() { return 18; }

    // A QUuid read twice keeps the later number.
    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    const std::map<QUuid, std::uint16_t>& getTemplateNumbers() const { return templateNumbers; }
    std::optional<std::uint16_t> getNumber(const QUuid& uuid) const;

    // 0 for no templates, else one above the highest number. From 0xFFFE up
    // (0xFFFF means none) it is the lowest number below 0xFFFF that no
    // template holds, and none when all are held: a number in use, or none
    // itself, is never handed out.
    std::optional<std::uint16_t> nextNumber() const;
    // Gives the template the number unless it has one; whether it was added.
    // The number is taken as given (files are read this way): callers that
    // number new templates use the form below.
    bool numberTemplate(const QUuid& uuid, std::uint16_t number);
    // The template's number, giving it the next number first when it has
    // none; none when every number is held.
    std::optional<std::uint16_t> numberTemplate(const QUuid& uuid);
    // A state read from a file may hold a number twice or 0xFFFF (none):
    // every holder but the first of a number, and every holder of none, gets
    // the next free number (or leaves the map when none is free). The
    // preferred templates hold first, in their order. The renumbered ones.
    std::vector<QUuid> repairNumbers(const std::vector<QUuid>& preferred);
    // Whether there was an entry to remove.
    bool removeTemplate(const QUuid& uuid);

private:
    std::map<QUuid, std::uint16_t> templateNumbers;
};
