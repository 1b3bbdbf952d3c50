#pragma once

// How the editors and panels were left, one object per kind in object array 35, and the records
// kept inside them.

#include "archive/object_base.h"
#include "archive/record_code.h"

// The single user-interface state object of older archives.
class UserInterfaceState : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(103)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<UserInterfaceState>(*this);
    }
};

// The colour palettes.
class ColourDataState : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(259)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<ColourDataState>(*this);
    }
};

// The browser tree: expanded paths and zoom.
class BrowserState : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(260)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<BrowserState>(*this);
    }
};

// The open layouts and their plan transforms.
class LayoutManagerState : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(261)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<LayoutManagerState>(*this);
    }
};

// The open touch interfaces and what new ones look like.
class InterfaceManagerState : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(262)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<InterfaceManagerState>(*this);
    }
};

// The report tables.
class ReportWidgetState : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(263)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<ReportWidgetState>(*this);
    }
};

// The selections of the export wizard.
class ExportWizardState : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(264)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<ExportWizardState>(*this);
    }
};

// The open pixel matrices and their plan transforms.
class PixelMatrixViewState : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(265)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<PixelMatrixViewState>(*this);
    }
};

// The open DALI interfaces.
class DaliViewState : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(266)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<DaliViewState>(*this);
    }
};

// The open timelines and their visible ranges.
class TimelineViewState : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(267)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<TimelineViewState>(*this);
    }
};

// The open triggers and script editors.
class TriggerViewState : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(268)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<TriggerViewState>(*this);
    }
};

// The open IO modules of older projects.
class IoMManagerState : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(330)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<IoMManagerState>(*this);
    }
};

// The column widths of the patch view.
class PatchViewState : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(334)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<PatchViewState>(*this);
    }
};

// The calendar view and its filters.
class ScheduleViewState : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(514)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<ScheduleViewState>(*this);
    }
};

// The kinds of plan item the user has hidden.
class PlanItemMaskState : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(520)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<PlanItemMaskState>(*this);
    }
};

// The zoom and position of one plan.
class PlanTransformData
{
public:
    ARCHIVE_RECORD_CODE(PlanTransformData, 165)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// The visible range of one timeline.
class TimelineTransformData
{
public:
    ARCHIVE_RECORD_CODE(TimelineTransformData, 192)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// The scroll position and cursor of one script editor.
class SourceCodeEditorData
{
public:
    ARCHIVE_RECORD_CODE(SourceCodeEditorData, 285)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};
