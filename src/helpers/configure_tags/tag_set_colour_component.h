#pragma once

// The colour of a tag set, chosen on the colour button's popover; each
// chosen colour commits, and a run of choices is one undo step. The popover's
// palette view shows the palette model the component is given.

#include "helpers/configure_tags/form_component.h"

#include <cstdint>
#include <memory>

class ColourPaletteModel;
class ColourPopoverHandler;

class TagSetColourComponent : public FormComponent
{
    Q_OBJECT

public:
    // The palette model outlives the component.
    explicit TagSetColourComponent(ColourPaletteModel& palettes);
    ~TagSetColourComponent() override;

    // The ARGB value as unsigned int.
    QVariant value() const override;
    void retranslate() override;
    ColourPopoverHandler* handler() const { return m_handler.get(); }

protected:
    QWidget* createEditor() override;
    void showValue(const QVariant& value) override;

private:
    void commit(std::uint32_t argb);

    std::unique_ptr<ColourPopoverHandler> m_handler;
};
