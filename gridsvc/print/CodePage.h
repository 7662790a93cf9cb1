// Text in the Windows code pages RTF files are written in (936 for Chinese,
// 1252 for western text), through the C library's iconv.
#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

namespace CodePage {
// The code page of an RTF font character set (134 GB2312, 0 western, ...); 0
// when the character set names none.
int OfCharset(int charset);
// Bytes of the code page as text; bytes that are no character become U+FFFD.
QString Decode(int codePage, const QByteArray &bytes);
// The text in the code page; nothing when a character is not in it.
std::optional<QByteArray> Encode(int codePage, const QString &text);
} // namespace CodePage
