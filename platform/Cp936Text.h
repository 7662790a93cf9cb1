// Text in code page 936 (GBK), the encoding Chinese spreadsheet files of the
// worksheet format expect, converted through the C library's iconv.
#pragma once
#include <QString>

#include <string>

class Cp936Encoder {
public:
    Cp936Encoder();
    ~Cp936Encoder();
    Cp936Encoder(const Cp936Encoder &) = delete;
    Cp936Encoder &operator=(const Cp936Encoder &) = delete;

    // Appends the text's bytes to `out`. A character the code page lacks becomes
    // "?", so the text keeps its length in characters and the output stays valid.
    void append(const QString &text, std::string &out);

    // The longest prefix of `bytes` of at most `limit` bytes that ends on a whole
    // character (GBK lead bytes are 0x81..0xFE, each followed by one more byte).
    static size_t wholeCharacters(const char *bytes, size_t size, size_t limit);

private:
    void appendConverted(const QChar *text, size_t length, std::string &out);

    void *m_converter;
};
