#pragma once

// "Configure the fixture library": the user chooses which fixture types the
// open project has. Finish adds and removes the project's fixture models in
// one undo step ("Configure Fixture Library") within the project's capacity;
// a refused step keeps the helper open with the choice intact. Custom types
// named only by their UUID cannot be added this way: they stay selected and
// the user is told. Custom fixtures made in the helper are removed from the
// library again when the helper is discarded. The helper needs an open project.

#include "helpers/fixture_model_helper_module.h"
#include "helpers/helper_widget.h"

class CommandServices;
class UndoFramework;

class FixtureModelHelper : public HelperWidget
{
    Q_OBJECT

public:
    struct Sources
    {
        FixtureModelHelperModule::Sources library;
        UndoFramework& undo;
        const CommandServices& commands;
    };

    explicit FixtureModelHelper(const Sources& sources, QWidget* parent = nullptr);
    ~FixtureModelHelper() override;

    void retranslate() override;
    // Refuses to start without an open project.
    bool start() override;
    bool canFinish() override;
    // Types chosen or taken away are asked about before Cancel drops them.
    bool canCancel() override;
    // Says that the custom fixtures made here go too.
    QString discardQuestionText() const override;

    FixtureModelHelperModule& module() const { return *m_module; }

private:
    UndoFramework& m_undo;
    const CommandServices& m_commands;
    FixtureModelHelperModule* m_module = nullptr;
};
