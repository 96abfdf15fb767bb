/*
 * Answers font and screen questions through Qt, and falls back to the POSIX environment for fonts.
 */
#include "shell/ambiente_qt.hpp"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>

namespace velt::ui {

bool AmbienteQt::temFonte(const std::string& familia) {
    if (QFontDatabase::families().contains(QString::fromStdString(familia))) return true;
    return AmbienteSistemaPosix::temFonte(familia);
}

int AmbienteQt::larguraTelaPixels() {
    const QScreen* tela = QGuiApplication::primaryScreen();
    // Gives -1 when Qt has no primary screen.
    return tela ? tela->geometry().width() : -1;
}

}  // namespace velt::ui
