#pragma once

// The application's project class: its files carry product kind 2 and the
// running edition, and another product's or edition's file is refused with
// the product names of both. The rest of the application project (its
// resources, upgrades and checks) builds on this.

#include "project_file/tarnel_editor_project.h"

class FlavourDefinition;

class VeskoProject : public TarnelEditorProject
{
public:
    VeskoProject(const FlavourDefinition& flavour, bool developerMode);
    ~VeskoProject() override;

    int readFileHeader(QIODevice& device, QString& error) override;
    bool saveContents(QIODevice& device, QString& error, ProgressHandler* progress) override;
    // The lock of another instance is never broken without the user.
    bool confirmBreakLock() override { return false; }
    bool clearCachedData(const QString& folder, QString& error) override;

private:
    const FlavourDefinition& m_flavour;
    bool m_developerMode;
};
