// The text blocks' storage format: the part of RTF they use (a font table,
// paragraphs aligned left, centred or right, font, size and bold, text in code
// page bytes, \'hh escapes and \u characters). Everything else in a file is
// skipped.
#pragma once
#include "gridsvc/print/RichText.h"

#include <QByteArray>

class QIODevice;

namespace RtfFormat {
// Reads RTF; any text that does not start with "{\rtf" is taken as plain text
// (UTF-8). RTF that does not parse throws AppError "Failed to Load Stream".
RichText Read(const QByteArray &bytes);
// RTF in the given code page (text the code page lacks is written as \u).
QByteArray Write(const RichText &text, int codePage = 1252);
// Writes to a device; a device that fails throws AppError "Failed to Save Stream".
void Save(const RichText &text, QIODevice &device, int codePage = 1252);

inline const QString kLoadFailed = QStringLiteral("Failed to Load Stream");
inline const QString kSaveFailed = QStringLiteral("Failed to Save Stream");
} // namespace RtfFormat
