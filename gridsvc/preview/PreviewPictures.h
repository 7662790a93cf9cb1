// The 32 x 32 pictures of the preview's toolbar buttons.
#pragma once
#include <QIcon>

namespace PreviewPictures {
enum class Picture { Print, PrinterSetup, Scale, PreviousPage, NextPage, Stop, Close };
QIcon Make(Picture picture);
} // namespace PreviewPictures
