#pragma once

// "Edit RDM UIDs": the one-page helper that lists the RDM UIDs a fixture
// carries and adds and removes them. Finish makes the edits one undo step
// "Edit RDM UIDs"; Cancel asks before it reverts them.

#include "helpers/helper_widget.h"

#include <cstdint>

class EditRdmUidsPage;
class UndoFramework;

class EditRdmUidsHelper : public HelperWidget
{
    Q_OBJECT

public:
    enum Page : HelperPageId { UidsPage = 0 };

    EditRdmUidsHelper(UndoFramework& undo, std::uint32_t fixtureId, QWidget* parent = nullptr);
    ~EditRdmUidsHelper() override;

    void retranslate() override;
    // Refuses a fixture that is gone.
    bool start() override;

    EditRdmUidsPage* uidsPage() const { return m_page; }

private:
    std::uint32_t m_fixtureId;
    EditRdmUidsPage* m_page = nullptr;
};
