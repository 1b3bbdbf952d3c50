#pragma once

// The options of the fixture tool tips: a saved view state of the editor.

#include "archive/object_base.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <set>

// What the fixture tool tips show: object 15 of object array 35.
class FixtureToolTipOptionsState : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(674)
    static constexpr Archive::ObjectId ObjectId = 15;

    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<FixtureToolTipOptionsState>(*this);
    }

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }

    const std::set<std::uint8_t>& getOptionCodes() const { return m_optionCodes; }
    void setOptionCodes(std::set<std::uint8_t> codes) { m_optionCodes = std::move(codes); }
    bool containsOptionCode(std::uint8_t code) const { return m_optionCodes.count(code) != 0; }
    void insertOptionCode(std::uint8_t code) { m_optionCodes.insert(code); }
    void removeOptionCode(std::uint8_t code) { m_optionCodes.erase(code); }

    const std::set<QString>& getTexts() const { return m_texts; }
    void setTexts(std::set<QString> texts) { m_texts = std::move(texts); }
    bool containsText(const QString& text) const { return m_texts.count(text) != 0; }
    void insertText(const QString& text) { m_texts.insert(text); }
    void removeText(const QString& text) { m_texts.erase(text); }

    // bool enabled; the texts as a set of strings; the codes as a set of uint8.
    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;

private:
    bool m_enabled = false;
    std::set<std::uint8_t> m_optionCodes;
    std::set<QString> m_texts;
};
