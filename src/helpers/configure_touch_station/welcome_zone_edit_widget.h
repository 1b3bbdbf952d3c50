#pragma once

// The editor of one zone of a touch station's welcome page: what the zone
// shows (nothing, a text, a text with the time, a picture, the scene
// controls of a space or the tag controls of a tag set) and its parameter.
// The zone's setting is always read back from the editors. A picture that
// cannot be used is refused at once with its reason, so the zone never holds
// a file the project could not carry. A picture the project already holds
// is shown by its file name, never by the path it was once chosen from
// (which may be on another computer), and is kept as it is until the user
// chooses another.

#include "model/stations/welcome_page_zone_settings.h"
#include "pellin_widgets/translatable_widget.h"

#include <QWidget>

#include <map>

class DialogService;
class FilePathWidget;
class PageModelCoordinator;
class QComboBox;
class QLabel;
class QLineEdit;
class QStackedWidget;

class WelcomeZoneEditWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    // The value of each mode item.
    static constexpr int ModeRole = Qt::UserRole;
    static constexpr int SpaceIdRole = Qt::UserRole + 1;
    static constexpr int TagSetIdRole = Qt::UserRole;

    WelcomeZoneEditWidget(PageModelCoordinator& pages, DialogService& dialogs, QWidget* parent = nullptr);
    ~WelcomeZoneEditWidget() override;

    WelcomePageZoneSettings zoneSettings() const;
    // Nothing happens, and nothing is reported, when the zone already shows it.
    void setZoneSettings(const WelcomePageZoneSettings& settings);
    // A station that cannot show the time: a zone showing a text and the
    // time shows the text alone.
    void removeTextAndTimeMode();

    void retranslate() override;

    QComboBox* modeBox() const { return m_mode; }
    QLineEdit* textField() const { return m_text; }
    FilePathWidget* filePath() const { return m_file; }
    QLabel* imageError() const { return m_imageError; }
    QComboBox* spaceBox() const { return m_spaces; }
    QComboBox* tagSetBox() const { return m_tagSets; }
    QStackedWidget* editors() const { return m_stack; }

signals:
    void zoneSettingsChanged();

private:
    void buildModes(bool withTagSets);
    QWidget* buildFileEditor();
    QWidget* rowWith(QWidget* first, QWidget* second = nullptr);
    void showEditorOf(Touch::WelcomePageZoneMode mode);
    void onFilePathChanged();
    // What is wrong with the typed or chosen picture; empty when it may be used.
    QString imageProblem() const;
    // The picture's path when it may be used; empty otherwise.
    QString usableImagePath() const;
    // The field still shows the picture the zone held when it was set.
    bool showsHeldPicture() const;

    QComboBox* m_mode;
    QStackedWidget* m_stack;
    QLineEdit* m_text;
    FilePathWidget* m_file;
    QLabel* m_imageError;
    QComboBox* m_spaces;
    QLabel* m_forSpace;
    QComboBox* m_tagSets;
    std::map<int, QWidget*> m_editors;
    // The zone's picture as it was set (the path it was chosen from), and
    // the name the field shows for it.
    QString m_heldPicture;
    QString m_heldPictureName;
    mutable QString m_checkedPath;
    mutable QString m_checkedProblem;
};
