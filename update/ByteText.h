// Bounds-safe pieces and numbers of untrusted bytes, for the parsers of
// outside input.
#pragma once
#include <QByteArrayView>

#include <algorithm>
#include <optional>

// Up to n bytes from pos (all the rest when n is negative); empty past the end.
inline QByteArrayView ByteSlice(QByteArrayView text, qsizetype pos, qsizetype n = -1)
{
    pos = std::clamp<qsizetype>(pos, 0, text.size());
    const qsizetype available = text.size() - pos;
    return text.sliced(pos, n < 0 ? available : std::min(n, available));
}

// The value of 1 to maxDigits ASCII digits (maxDigits at most 18); nothing for
// anything else, signs and blanks included.
inline std::optional<qint64> DigitsValue(QByteArrayView text, qsizetype maxDigits)
{
    if (text.isEmpty() || text.size() > std::min<qsizetype>(maxDigits, 18))
        return std::nullopt;
    qint64 value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}
