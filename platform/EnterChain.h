// Enter in a field moves the focus on to the next control (and does nothing else),
// the way the program's forms are filled in from the keyboard.
#pragma once

class QWidget;

namespace EnterChain {
// Enter or Return pressed in `from` puts the focus on `to`.
void Link(QWidget *from, QWidget *to);
}
