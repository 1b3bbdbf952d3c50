#pragma once

// Asks for the image file of a new or replaced background image. The file
// dialog starts at the last image chosen, else in the user's pictures
// folder. Going on reads the file: one that cannot be read as an image (not
// an image, truncated, or larger than the program will hold) is refused
// with a message; a readable one goes to the property model and is
// remembered. Editing an image the project holds shows its file name only;
// going on with that name keeps the project's copy, which is checked instead
// of a file by that name.

#include "helpers/helper_file_browser_page.h"

class BackgroundElementPropertyModel;
class DialogService;
class VersionedSettings;

class BrowseForCanvasImageHelperPage : public HelperFileBrowserPage
{
    Q_OBJECT

public:
    static const char* const settingsKey;
    // Images beyond this many pixels are refused: their decoded form would
    // not fit the allocation limit.
    static constexpr qint64 maximumPixels = qint64(16384) * 16384;
    static constexpr int allocationLimitMb = 1024;

    // The last image chosen is remembered in settings.
    BrowseForCanvasImageHelperPage(DialogService& dialogs, HelperWidget& helper,
                                   BackgroundElementPropertyModel& properties, VersionedSettings& settings);

    void retranslate() override;
    void onActivated() override;
    bool isComplete() const override;
    bool canLeave(HelperLeaveReason reason) override;

    // Empty when the file can be used as a background image, else why not.
    static QString imageProblem(const QString& path);

private:
    // The field still shows the name of the loaded picture, readable as the project holds it.
    bool showsLoadedImage() const;

    BackgroundElementPropertyModel& m_properties;
    VersionedSettings& m_settings;
};
