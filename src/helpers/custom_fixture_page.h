#pragma once

// The page on which the user makes a fixture type of their own for the open
// project: a copy of a library type under a new name, or a definition file
// the user has (a site's own, one a maker sent) taken into the library under
// a name. The page holds the choice and shows why the library refused one;
// making the type is its module's. Create stays disabled, with the reason
// beside it, until a name and a base type or a file are given.

#include "helpers/helper_page.h"
#include "model/core/fixture_model_key.h"

#include <QList>

class DialogService;
class FilePathWidget;
class FixtureLibrary;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class VeskoTitleLabel;

class CustomFixturePage : public HelperPage
{
    Q_OBJECT

public:
    enum Origin : int { LibraryCopy = 0, DefinitionFile = 1 };

    // Without dialogs the file is typed only (no browse button).
    CustomFixturePage(HelperWidget& helper, FixtureLibrary& library, const QList<int>& allowedClasses,
                      DialogService* dialogs);

    void retranslate() override;
    bool isComplete() const override;
    QString incompleteReason() const override;
    // The library's types are listed afresh and any refusal shown before is cleared.
    void onActivated() override;

    Origin origin() const;
    FixtureModelKey baseKey() const;
    QString filePath() const;
    QString name() const;
    // The library's words for a refused type, shown until the choice changes.
    void showRefusal(const QString& text);
    // Once a type is made, its name and file are let go, so that the next
    // one is not offered under the same name; the way chosen and the base
    // type stay.
    void forgetMade();

    QRadioButton* copyButton() const { return m_copy; }
    QRadioButton* fileButton() const { return m_file; }
    QComboBox* baseBox() const { return m_base; }
    QLineEdit* fileField() const { return m_fileEdit; }
    QLineEdit* nameField() const { return m_name; }
    QLabel* refusalLabel() const { return m_refusal; }

private:
    void setupUi(DialogService* dialogs);
    void fillBaseTypes();
    void onChoiceChanged();

    FixtureLibrary& m_library;
    const QList<int>& m_allowedClasses;
    VeskoTitleLabel* m_title = nullptr;
    QRadioButton* m_copy = nullptr;
    QRadioButton* m_file = nullptr;
    QLabel* m_baseLabel = nullptr;
    QComboBox* m_base = nullptr;
    QLabel* m_fileLabel = nullptr;
    FilePathWidget* m_filePath = nullptr;
    QLineEdit* m_fileEdit = nullptr;
    QLabel* m_nameLabel = nullptr;
    QLineEdit* m_name = nullptr;
    QLabel* m_refusal = nullptr;
};
