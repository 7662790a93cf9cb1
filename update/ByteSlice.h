// A bounds-safe piece of a byte view, for parsers of untrusted text.
#pragma once
#include <QByteArrayView>

#include <algorithm>

// Up to n bytes from pos (all the rest when n is negative); empty past the end.
inline QByteArrayView ByteSlice(QByteArrayView text, qsizetype pos, qsizetype n = -1)
{
    pos = std::clamp<qsizetype>(pos, 0, text.size());
    const qsizetype available = text.size() - pos;
    return text.sliced(pos, n < 0 ? available : std::min(n, available));
}
