#pragma once

// The vocabulary of fixture-model definition text: UTF-8 lines of a keyword,
// " = " and a value, "//" starting a comment. The keyword table with its fixed
// indexes, the word tables of the values, the line writer and the range syntax.
// The fixture library reads and writes the files; the validators of the model
// records (Parameter::validate, FixtureModelElement::validate,
// FixtureModel::validate) give the messages of a model that is not usable.

#include "model/programming/range_mode_words.h"

#include <QString>

#include <cstdint>

class ParamRange;
class QIODevice;

enum FixtureModelKeyword : int {
    KeywordComment = 0,
    KeywordVersion = 1,
    KeywordCount = 2,
    KeywordFixture = 3,
    KeywordManuId = 4,
    KeywordModelId = 5,
    KeywordModeId = 6,
    KeywordEstaId = 7,
    KeywordRdmModelId = 8,
    KeywordRdmModeId = 9,
    KeywordRdmKey = 10,
    KeywordAliasId = 11,
    KeywordUuid = 12,
    KeywordClass = 13,
    KeywordStandard = 14,
    KeywordElement = 15,
    KeywordHidden = 16,
    KeywordDimensions = 17,
    KeywordElementCount = 18,
    KeywordDimmerCurve = 19,
    KeywordOutput = 20,
    KeywordPatchGroup = 21,
    KeywordParameter = 22,
    KeywordMovement = 23,
    KeywordDeflection = 24,
    KeywordOffset = 25,
    KeywordDefault = 26,
    KeywordHighlight = 27,
    KeywordCrossfade = 28,
    KeywordType = 29,
    KeywordRange = 30,
    KeywordGeometry = 31,
    KeywordPatchMap = 32,
    KeywordConstant = 33,
    KeywordShape = 34,
    KeywordInvertIntensity = 35,
    KeywordWhiteMode = 36,
    KeywordPersonality = 37,
    KeywordGenerator = 38,
    KeywordHueParams = 39,
    KeywordHueTable = 40,
    KeywordHueWhite = 41,
    KeywordDuplicate = 42,
    KeywordName = 43,
    KeywordYoke = 44,
    KeywordPatchDirection = 45,
};
constexpr int MaxFixtureModelKeyword = 45;

// The keyword of an index 0 to 45; empty for any other index.
QString getFixtureModelKeyword(int index);
// The index of the keyword equal to the text (exact, case-sensitive); -1 when none is.
int getFixtureModelKeywordIndex(const QString& keyword);
// Writes keyword, " = ", value and a line feed as one UTF-8 block. True when
// the device took at least one byte; an index above 45 writes nothing.
bool writeFixtureModelLine(QIODevice* device, int keywordIndex, const QString& value);
// Splits a line at its first "=" and trims both sides; the keyword's index,
// -1 for a line without "=" or with an empty keyword.
int splitFixtureModelLine(const QString& line, QString& keyword, QString& value);

// Word tables: parsing a word gives its index, or the table's "none" index
// for any other word; a keyword of an index outside the table is empty.
int parseModelClass(const QString& word); // 12 for none
QString getModelClassKeyword(int index);
int parseChannelMode(const QString& word); // 4 for none
QString getChannelModeKeyword(int index);
int parseDimmerCurve(const QString& word); // 8 for none
QString getDimmerCurveKeyword(int index);
int parseElementShape(const QString& word); // 2 for none
QString getElementShapeKeyword(int index);

QString getRangeModifierKeyword(int index);
// 0 "linear" and 1 "snap", stored as crossfade 1 and 2.
QString getCrossfadeKeyword(int index);
// 0 "intensity" (patch point 0), 1 "fixture" (patch point 1).
QString getPatchGroupKeyword(int index);
// The letters of the function categories in the library's function table file.
inline const char* const FunctionCategoryLetters = "ipcbsmla";
QString getFunctionCategoryLetter(int index);

// The name of a row of the built-in function table; empty beyond it.
QString getFunctionNameByIndex(int index);

// Reads the value of a "range" line: "v, name", "low, high, name" or "low,
// high, name, modifier". False, with the range unchanged, for any other value.
bool parseParamRange(const QString& value, ParamRange& range);
