#pragma once
// The program's picture: window icon, about box and splash.
#include <QIcon>
#include <QPixmap>

namespace velt::ui {

// The installed theme icon "velt2008", else the picture drawn here.
QIcon IconePrograma();
QPixmap DesenhaIcone(int lado);

}  // namespace velt::ui
