// The update messages: 31 numbered texts in each of the 25 languages, kept as
// UTF-8 text files inside the program.
#pragma once
#include "update/UpdateLanguage.h"

#include <QString>

namespace MessageCatalogue {

constexpr int kSlots = 31;

// The text as stored, carriage returns and line feeds included; empty for a
// slot outside 0..30. Auto reads as English.
QString Text(UpdateLanguage language, int slot);

} // namespace MessageCatalogue
