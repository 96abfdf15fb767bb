/*
 * Maps each main-window command to a function that opens its dialog, and each form window
 * description to the widget that shows it. The functions that DialogoDoComando returns receive
 * their ContextoDialogo only when they are called, so one returned function can run many times
 * with fresh contexts. The local command functions run their dialog modally with exec() and report
 * at most the declaration the dialog opened. CriaJanelaFicha tries the registration forms, then
 * the grid, then four windows known by name, and falls back to a titled placeholder window.
 */
#include "shell/dialogos_menu.hpp"

#include "backup/janela_copia.hpp"
#include "compare/dialogo_comparar.hpp"
#include "decfile/comando_recibo.hpp"
#include "decfile/dialogo_declaracoes_gravadas.hpp"
#include "decfile/dialogo_gerar_decla.hpp"
#include "forms/fichas_cadastro.hpp"
#include "forms/janela_grade.hpp"
#include "forms/janela_bens_exterior.hpp"
#include "forms/janela_compensacoes.hpp"
#include "forms/janela_socios.hpp"
#include "forms/janela_suspensas.hpp"
#include "import/janela_importar.hpp"
#include "lifecycle/dialogo_nova.hpp"
#include "lifecycle/dialogos_declaracoes.hpp"
#include "print/dialogos_impressao.hpp"
#include "shell/janela_sobre.hpp"
#include "shell/transmissao_qt.hpp"
#include "store/programa.hpp"
#include "base/interacao.hpp"
#include "verify/verificar_pendencias.hpp"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velt::ui {

std::string TextoIndisponivel(const std::string& funcao) {
    return "A função \"" + funcao + "\" ainda não está disponível nesta versão do VELT 2008.";
}

// The lambda captures funcao by value, so the caller's string may go away before the call. Each
// call shows the message with an information OK button and returns an empty ResultadoDialogo,
// which hands no declaration back.
AbreDialogo DialogoIndisponivel(const std::string& funcao) {
    return [funcao](ContextoDialogo& c) {
        c.interacao.mostra(TextoIndisponivel(funcao), Botoes::OkInformacao, " VELT 2008");
        return ResultadoDialogo{};
    };
}

namespace {

// Connects a dialog's "&Ajuda" button to a help topic (the contents for dialogs without a topic of their own).
void ligaAjuda(QDialog& d, ContextoDialogo& c, int topico) {
    // The button is found by object name; a dialog without a child named "cmdAjuda" gets no
    // connection and nothing fails. The lambda holds the context by reference, so the context must
    // outlive the dialog; here the dialog is a local of the caller, which also holds the context.
    if (auto* b = d.findChild<QPushButton*>("cmdAjuda"))
        QObject::connect(b, &QPushButton::clicked, &d, [&c, topico] { c.ajuda(topico); });
}

// DialogoNova receives the help callback itself instead of through a "cmdAjuda" button; the result
// carries the declaration the dialog left open.
ResultadoDialogo nova(ContextoDialogo& c) {
    DialogoNova d(c.programa, c.pai);
    d.abreAjuda = c.ajuda;
    d.exec();
    return {d.declaracaoAberta()};
}

ResultadoDialogo abrir(ContextoDialogo& c) {
    DialogoAbrir d(c.programa, c.pai);
    ligaAjuda(d, c, kTopicoConteudo);
    d.exec();
    return {d.escolhida()};
}

// Import and delete return an empty result: they never hand an opened declaration back to the
// caller.
ResultadoDialogo importar(ContextoDialogo& c) {
    JanelaImportar j(c.pai, c.programa, c.interacao);
    ligaAjuda(j, c, kTopicoImportacao);
    j.exec();
    return {};
}

ResultadoDialogo excluir(ContextoDialogo& c) {
    DialogoExcluir d(c.programa, c.pai);
    ligaAjuda(d, c, kTopicoConteudo);
    d.exec();
    return {};
}

ResultadoDialogo gravar(ContextoDialogo& c) {
    // Only a write from the toolbar passes the open declaration's number; from the menu 0 is
    // passed.
    const std::int64_t aberta = c.pelaBarra ? c.programa.DeclaracaoAberta.In_Declaracao : 0;
    DialogoGerarDecla d(c.programa, c.interacao, aberta, c.pai);
    ligaAjuda(d, c, kTopicoConteudo);
    d.exec();
    return {};
}

}  // namespace

// GravarCopia and RecuperarCopia share DialogoCopia and differ only by mode. Any command without a
// case gets the placeholder, whose message names "Comando" rather than the command itself.
AbreDialogo DialogoDoComando(Comando c) {
    switch (c) {
        case Comando::Nova: return nova;
        case Comando::Abrir: return abrir;
        case Comando::Importar: return importar;
        case Comando::Excluir: return excluir;
        case Comando::VerificarPendencias: return VerificarPendencias;
        case Comando::Gravar: return gravar;
        case Comando::Transmitir: return TransmitirViaInternet;
        case Comando::ImprimirDeclaracao: return ImprimirDeclaracao;
        case Comando::ImprimirFicha: return ImprimirFichaCorrente;
        case Comando::ImprimirRecibo: return ImprimirRecibo;
        case Comando::GravarCopia: return DialogoCopia(ModoCopia::Gravar);
        case Comando::RecuperarCopia: return DialogoCopia(ModoCopia::Recuperar);
        case Comando::Comparar: return CompararDeclaracoes;
        case Comando::Sobre:
            // The about box reports nothing, so the lambda wraps MostraSobre and returns an empty
            // result.
            return [](ContextoDialogo& c) {
                MostraSobre(c.pai, c.programa);
                return ResultadoDialogo{};
            };
        default: return DialogoIndisponivel("Comando");
    }
}

namespace {

// A bold title two points above the default size, top-centred and wrapped, over a centred notice
// with stretch 1 that takes all spare height; the object names let the labels be found by name.
QWidget* janelaVazia(const std::string& titulo, QWidget* pai) {
    auto* w = new QWidget(pai);
    auto* l = new QVBoxLayout(w);
    auto* rotulo = new QLabel(QString::fromStdString(titulo), w);
    rotulo->setObjectName("lblTitulo");
    QFont f = rotulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    rotulo->setFont(f);
    rotulo->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    rotulo->setWordWrap(true);
    l->addWidget(rotulo);
    auto* aviso = new QLabel(
        QString::fromStdString("A janela da \"" + titulo + "\" ainda não está disponível nesta versão do VELT 2008."), w);
    aviso->setObjectName("lblIndisponivel");
    aviso->setAlignment(Qt::AlignCenter);
    aviso->setWordWrap(true);
    l->addWidget(aviso, 1);
    return w;
}

}  // namespace

// The order of attempts decides which window a form gets: a non-null widget from CriaFichaCadastro
// wins over the grid, the grid (as the dictionary decides through MostraFicha) wins over the four
// named windows, and anything else gets the placeholder.
QWidget* CriaJanelaFicha(const JanelaFicha& janela, const std::string& titulo, ContextoDialogo& ctx) {
    if (QWidget* w = CriaFichaCadastro(janela, titulo, ctx)) return w;
    if (JanelaGrade::MostraFicha(*ctx.programa.dicionario, janela.ficha))
        return new JanelaGrade(ctx.programa, janela.ficha, janela.janela, janela.topicoAjuda, ctx.pai);
    const std::string_view nome = janela.janela;
    if (nome == "frmBE_RelBensExterior") return new JanelaBensExterior(ctx.programa, ctx.pai);
    if (nome == "frmSocios") return new JanelaSocios(ctx.programa, ctx.pai);
    if (nome == "frmCompensacoes") return new JanelaCompensacoes(ctx.programa, ctx.pai);
    if (nome == "frmExigibilidadeSuspensa") return new JanelaSuspensas(ctx.programa, ctx.pai);
    return janelaVazia(titulo, ctx.pai);
}

}  // namespace velt::ui
