#include "shell/aplicacao.hpp"

#include "shell/icone.hpp"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace velt::ui {

void ConfiguraAplicacao(QApplication& app) {
    (void)app;
    QApplication::setApplicationName("VELT 2008");
    QApplication::setDesktopFileName("velt2008");
    QApplication::setWindowIcon(IconePrograma());
}

bool CarregaTraducoesQt(QApplication& app) {
    auto* t = new QTranslator(&app);
    if (!t->load(QLocale(QLocale::Portuguese, QLocale::Brazil), "qtbase", "_",
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    return QApplication::installTranslator(t);
}

}  // namespace velt::ui
