// The 32 x 32 pictures above the toolbar captions, drawn in one style: a dark
// outline, light paper and one strong accent colour each.
#pragma once
#include <QIcon>

namespace ToolBarPictures {
enum class Picture { NewSheet, DeleteSheet, Printer, ExportSheet, Settings, Support };
QIcon Make(Picture picture);
} // namespace ToolBarPictures
