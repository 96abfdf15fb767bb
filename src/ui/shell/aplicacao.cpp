/*
 * Sets the Qt application's name and icon, and installs Portuguese texts for Qt's own widgets,
 * with a small translator for the file-type names that Qt's own translation leaves out.
 */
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

namespace {

// Texts of Qt that its Portuguese file leaves in English (the file types of the
// file dialog).
class TraducoesComplementares : public QTranslator {
public:
    using QTranslator::QTranslator;
    // Not empty, so Qt consults this translator even though it holds no loaded file.
    bool isEmpty() const override { return false; }
    QString translate(const char* contexto, const char* fonte, const char* desambiguacao, int n) const override {
        (void)desambiguacao;
        (void)n;
        // An empty string means "no translation here", so Qt moves on to its other translators and
        // then to the source text.
        if (qstrcmp(contexto, "QAbstractFileIconProvider") != 0) return {};
        if (qstrcmp(fonte, "Folder") == 0) return QStringLiteral("Pasta");
        if (qstrcmp(fonte, "Drive") == 0) return QStringLiteral("Unidade");
        if (qstrcmp(fonte, "File") == 0) return QStringLiteral("Arquivo");
        if (qstrcmp(fonte, "%1 File") == 0) return QStringLiteral("Arquivo %1");
        return {};
    }
};

}  // namespace

bool CarregaTraducoesQt(QApplication& app) {
    // Installed first. Qt searches the most recently installed translator first, so qtbase answers
    // ahead of this one, and this one fills in what qtbase leaves out.
    QApplication::installTranslator(new TraducoesComplementares(&app));
    auto* t = new QTranslator(&app);
    if (!t->load(QLocale(QLocale::Portuguese, QLocale::Brazil), "qtbase", "_",
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // On failure, only this translator is dropped; the complementary one stays installed.
        delete t;
        return false;
    }
    return QApplication::installTranslator(t);
}

}  // namespace velt::ui
