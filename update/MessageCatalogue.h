// The update messages: numbered texts in each of the 25 languages, kept as
// UTF-8 text files inside the program. Slots 0 to 30 are the catalogue's
// classic texts; 31 on are this program's own, for failures the upgrade run
// reports that the classic texts have no words for.
#pragma once
#include "update/UpdateLanguage.h"

#include <QString>

namespace MessageCatalogue {

constexpr int kClassicSlots = 31;
constexpr int kSlots = 34;

// The text as stored, carriage returns and line feeds included; empty for a
// slot outside 0..kSlots-1. Auto reads as English.
QString Text(UpdateLanguage language, int slot);

} // namespace MessageCatalogue
