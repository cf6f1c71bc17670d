// The program's pictures (the SVG files under ":/icons/"), one icon per file for the whole program.
// An icon reads its file only when it is first drawn: a window starts with dozens of them, most in
// menus nobody has opened yet.
#pragma once

#include <QIcon>

namespace veldrin {

// name: the file's name under ":/icons/", "save.svg".
QIcon ProgramIcon(const char* name);

}  // namespace veldrin
