#pragma once

// The pictures of gobos and the named colours of the library roots, for the
// plan's moving-light feedback and the editors: gobo pictures by name (with
// rotating-gobo pictures composed on demand), the open-beam picture tinted
// with a colour, colour texts as display texts, and the pictures of the gobos
// a project uses written into an archive.

#include "model/core/rgb_data.h"

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>

class FileArchive;

class SlotManager
{
public:
    enum ArrowType : int { ArrowForward = 1, ArrowReverse = 2, ArrowBoth = 3 };

    // The pictures are all this size once loaded.
    static constexpr int GoboSize = 128;
    static constexpr int BeamSize = 30;

    // Empty: no folders, colours or pictures beyond the built-in ones.
    SlotManager();
    // Loads the colours and gobos of the first, then the third, then the second folder.
    SlotManager(const QString& first, const QString& second, const QString& third);

    // Root + "/fixtures/colours.txt"; false when it cannot be read.
    bool loadColours(const QString& root);
    // The PNG files of root + "/gobos"; false when that folder is missing.
    // A file too large, of another kind, stating too large a size or
    // damaged is left out, and why is logged and kept in goboProblems().
    bool loadGobos(const QString& root);
    // Why gobo files were left out since the gobos were last reloaded, in words.
    const QStringList& goboProblems() const { return m_goboProblems; }
    // Empties the gobos and loads those of the three folders and the extra one.
    void reloadGobos(const QString& extraFolder);
    bool loadFirstColours() { return loadColours(m_first); }
    bool loadSecondColours() { return loadColours(m_second); }
    bool loadThirdColours() { return loadColours(m_third); }
    bool loadFirstGobos() { return loadGobos(m_first); }
    bool loadSecondGobos() { return loadGobos(m_second); }
    bool loadThirdGobos() { return loadGobos(m_third); }

    // The picture, a rotating gobo ("Star <>", "Star >>", "Star <<") composed
    // and kept, or the null pixmap.
    const QPixmap& getGobo(const QString& name) const;
    void addRotateArrow(QPixmap& pixmap, int arrowType) const;
    QPixmap getTintedBeam(const QColor& colour, bool half) const;
    QColor getColour(const QString& text) const;
    QString getColourDescription(const QString& text) const;
    QString getColourLabel(const RGBData& colour) const;
    bool hasGobo(const QString& name) const { return m_gobos.count(name) != 0; }

    // Writes the PNG of every gobo the open project uses (elements' slot
    // names and its models' gobo ranges) as folder + "/" + name + ".png".
    void exportUsedGobos(FileArchive& archive, const QString& folder, std::uint32_t databaseId = 0) const;

private:
    void loadBuiltInPictures();
    void tellGoboProblem(const QString& text);

    QString m_first;
    QString m_second;
    QString m_third;
    std::map<QString, QColor> m_colours;
    std::map<RGBData, QString> m_colourNames;
    mutable std::map<QString, QPixmap> m_gobos;
    QStringList m_goboProblems;
    QImage m_open;
    QImage m_rotateBoth;
    QImage m_rotateForward;
    QImage m_rotateReverse;
};
