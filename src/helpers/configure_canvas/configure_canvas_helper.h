#pragma once

// The helper that sets up the canvas of the open project: length unit,
// canvas size and grid. Every change goes through the canvas property model
// while the helper's undo manager records, so Finish keeps the whole run as
// one undo step "Configure Canvas" (none when nothing changed) and Cancel
// reverts it after asking.

#include "helpers/helper_widget.h"

class CanvasPropertiesHelperPage;
class CanvasPropertyModel;
class UndoFramework;

class ConfigureCanvasHelper : public HelperWidget
{
    Q_OBJECT

public:
    enum Page : HelperPageId {
        PropertiesPage = 0,
    };

    ConfigureCanvasHelper(UndoFramework& undo, CanvasPropertyModel& canvas, QWidget* parent = nullptr);
    ~ConfigureCanvasHelper() override;

    void retranslate() override;
    CanvasPropertiesHelperPage* propertiesPage() const { return m_propertiesPage; }

private:
    CanvasPropertyModel& m_canvas;
    CanvasPropertiesHelperPage* m_propertiesPage = nullptr;
};
