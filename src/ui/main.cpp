// velt2008: the Qt application.
#include "interacao_qt.hpp"
#include "shell/abre_arquivo.hpp"
#include "shell/ambiente_qt.hpp"
#include "shell/aplicacao.hpp"
#include "shell/inicializacao.hpp"
#include "shell/icone.hpp"
#include "shell/janela_abertura.hpp"
#include "shell/janela_principal.hpp"
#include "base/fim_programa.hpp"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

#include <csignal>
#include <memory>

using namespace velt;

// Reads the command line, shows the opening window, and only inside that window's callback loads
// the program and builds the main window. The exit code is the one FimDoPrograma carried when
// start-up ended early, else the event loop's.
int main(int argc, char** argv) {
    // A file at the size limit fails its write (EFBIG), reported like a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    ui::ConfiguraAplicacao(app);
    ui::CarregaTraducoesQt(app);

    QApplication::setApplicationVersion(VELT_VERSAO);
    QCommandLineParser opcoes;
    opcoes.setApplicationDescription("VELT 2008 - Declaração Simplificada da Pessoa Jurídica - Simples");
    opcoes.addHelpOption();
    opcoes.addVersionOption();
    // --pasta DIR sets the folder in OpcoesInicio; without it the field keeps its default.
    QCommandLineOption pasta("pasta", "Pasta do programa (onde fica o VELT2008.mdb).", "DIR");
    opcoes.addOption(pasta);
    opcoes.addPositionalArgument("arquivo",
                                 "Arquivo de declaração (.DEC), conferido, ou cópia de segurança (.DBK), oferecida "
                                 "para recuperação.",
                                 "[arquivo]");
    // process() itself answers --help and --version and exits for them.
    opcoes.process(app);
    const QStringList arquivos = opcoes.positionalArguments();

    OpcoesInicio inicio;
    if (opcoes.isSet(pasta)) inicio.pasta = opcoes.value(pasta).toStdString();
    inicio.executavel = QCoreApplication::applicationFilePath().toStdString();

    ui::InteracaoQt interacao;
    ui::AmbienteQt ambiente;
    std::unique_ptr<Programa> programa;
    std::unique_ptr<ui::JanelaPrincipal> principal;
    int codigo = 0;

    // Declared before the assignment so the callback can capture it by reference and call
    // AnimaAbertura and close on the window.
    ui::JanelaAbertura* abertura = nullptr;
    abertura = new ui::JanelaAbertura([&] {
        try {
            programa = IniciaPrograma(inicio, interacao, ambiente);
        } catch (const FimDoPrograma& e) {
            codigo = e.codigo();
            QApplication::exit(codigo);
            return;
        }
        abertura->AnimaAbertura();
        principal = std::make_unique<ui::JanelaPrincipal>(*programa, &interacao);
        // Dialogs raised through interacao are parented to the main window from here on.
        interacao.defineJanelaPai(principal.get());
        principal->showMaximized();
        abertura->close();
        if (!arquivos.isEmpty())
            QTimer::singleShot(0, principal.get(), [&, arquivo = arquivos.front().toStdString()] {
                ui::AbreArquivo(*principal, *programa, interacao, arquivo);
            });
    });
    // The opening window deletes itself on close, so abertura is not touched after close().
    abertura->setAttribute(Qt::WA_DeleteOnClose);
    abertura->show();
    const int r = QApplication::exec();
    return codigo != 0 ? codigo : r;
}
