/*
 * Copies an existing interface or page into plain template records, resolving each referenced id
 * through a typed lookup. The configuration function calls the page function for every page it
 * finds, and the page function looks back at the configuration for the home flag and at the page
 * switcher for two settings. An id that finds no object is no error: the page is skipped, or the
 * fields that depend on it keep their defaults or take a fallback.
 */
#include "model/interfaces/new_interface_templates.h"

#include "archive/typed_access.h"
#include "model/interfaces/interface_configuration.h"
#include "model/interfaces/interface_font.h"
#include "model/interfaces/interface_page.h"
#include "model/interfaces/interface_page_switcher.h"

NewInterfaceData newInterfaceDataFromConfiguration(std::uint32_t configurationId)
{
    NewInterfaceData data;
    const auto configuration = Archive::findObject<InterfaceConfiguration>(configurationId);
    if (!configuration)
        return data;
    const InterfaceConfigurationHeader& header = configuration->getHeader();
    data.name = header.name;
    data.settingByte = static_cast<std::uint8_t>(header.orientation);
    data.firstValue = header.nativeLongSide;
    data.secondValue = header.nativeShortSide;

    // Drops any pages a default record starts with, so that the result holds only copied ones.
    data.pages.clear();
    for (const std::uint32_t pageId : configuration->getPageIds()) {
        // A missing page leaves no gap: ids 5, 6 and 7 with 6 missing give two records, so a
        // record's index need not match its place in the configuration's id list.
        if (const auto page = Archive::findObject<InterfacePage>(pageId))
            data.pages.push_back(newInterfacePageDataFromPage(*page));
    }
    data.ids = configuration->getPageSwitcherIds();

    // The check must come first, because begin() of an empty container cannot be dereferenced.
    if (!header.fontIds.empty()) {
        if (const auto font = Archive::findObject<InterfaceFont>(header.fontIds.begin()->second)) {
            data.firstText = font->getName();
            data.secondText = font->getFilePath();
        }
    }
    return data;
}

NewInterfacePageData newInterfacePageDataFromPage(const InterfacePage& page)
{
    NewInterfacePageData data;
    data.name = page.getUserName();
    data.firstNumber = page.getSecondLinkedObjectId();
    data.secondNumber = page.getFirstLinkedObjectId();
    data.thirdNumber = page.getBackgroundGradientSetting();
    data.smallValue = static_cast<std::uint8_t>(page.getByteSetting());
    data.secondText = page.getTextSetting();

    if (const auto configuration = Archive::findObject<InterfaceConfiguration>(page.getConfigurationId()))
        data.homePage = configuration->getHomePageId() == page.getObjectId();

    data.gradient = page.getBackgroundGradient();
    if (data.gradient.stops().empty())
        data.backgroundText = page.getBackgroundColour();

    const NavigationButtons& buttons = page.getNavigationButtons();
    for (const std::uint8_t kind : buttons.entries)
        data.navigationButtons.emplace_back(kind, 0);

    data.pageSwitcher = page.getPageSwitcherId();
    // No switcher and a switcher id that finds nothing both end as a null pointer here, so in
    // either case the page's own navigation settings are used below, while the id itself stays in
    // the record.
    const auto switcher = data.pageSwitcher == NewInterfacePageData::None
        ? Archive::ConstObjectPtr<InterfacePageSwitcher>()
        : Archive::findObject<InterfacePageSwitcher>(data.pageSwitcher);
    if (switcher) {
        data.firstSmallValue = static_cast<std::uint8_t>(switcher->getFirstSetting());
        data.secondSmallValue = static_cast<std::uint8_t>(switcher->getSecondSetting());
    } else {
        data.firstSmallValue = static_cast<std::uint8_t>(buttons.firstSetting);
        data.secondSmallValue = static_cast<std::uint8_t>(buttons.secondSetting);
    }
    data.ids = page.getControlIds();
    return data;
}
